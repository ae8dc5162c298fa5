// The array calls of a format: labels of many frames (as strings, one
// text, or cells of one buffer), frames of many labels (strings or cells),
// frames of many times. The module loops over a chunk of the
// arena's arrays at a time (js/wasm/bindings.cpp), so that a million labels
// cost one crossing per chunk rather than per label.
//
// Each call takes load, which puts the format's record in the arena.

export function createArrays({raw, A, u8, i32, u32, f64, i64, CHUNK,
                              TEXTS_BYTES, NOT_INTEGER, TWO_32, NO_FRAME,
                              INT64_MIN, INT64_MAX, namedConstants, decoder,
                              codes, checkNumber, checkArrayLike, checkFrame,
                              putInt64, getInt64, roundingCode, readAscii,
                              putText, encoder, CKError, ParseError, fail,
                              frameRangeError, TIME_SCALE_MAX, putRate}) {
  // The labels of an array of frames: a BigInt64Array, any other typed
  // array of whole numbers, or an array of numbers or BigInts. Throws as
  // label() does for the first frame that fails, naming its index.
  function labelsOf(load, frames) {
    checkArrayLike(frames, 'frames');
    const out = new Array(frames.length);
    const ends = A.offsets >>> 2;
    eachChunk(load, frames, (start, done) => {
      // Each label read straight from the module's text, between the
      // ends the module recorded: no string but the labels is made.
      let from = 0;
      for (let j = 0; j < done; ++j) {
        const end = u32[ends + j];
        out[start + j] = readAscii(A.texts + from, end - 1 - from);
        from = end;
      }
    });
    return out;
  }

  // The labels of an array of frames as one text, each label followed by
  // a newline: the lines of a file, made without a string per label.
  function labelsTextOf(load, frames) {
    checkArrayLike(frames, 'frames');
    let text = '';
    eachChunk(load, frames, () => {
      text += decoder.decode(
          u8.subarray(A.texts, A.texts + u32[A.length >>> 2]));
    });
    return text;
  }

  // Labels frames chunk by chunk in the module, calling take(start, done)
  // once the arena holds each chunk's labels; throws for the first frame
  // that fails, after taking the labels before it.
  function eachChunk(load, frames, take) {
    const count = frames.length;
    load();
    for (let start = 0; start < count; start += CHUNK) {
      const n = Math.min(CHUNK, count - start);
      const fromValues = putFrames(frames, start, n);
      const done = raw.ckjs_text_many(n, fromValues);
      take(start, done);
      if (done < n) throw arrayError(start + done, frames[start + done]);
    }
  }

  // The frames of an array of labels. With errors 'raise' (the default)
  // the first label that does not read throws its ParseError, with row,
  // its index (a frame beyond 2^53 without { bigint: true } throws
  // RangeError, with row). With errors 'coerce' nothing throws for a
  // label: returns { frames, codes, offsets }, codes 0 where the label
  // read. A row that did not read has the frame NO_FRAME (-2^63) in a
  // BigInt64Array ({ bigint: true }), NaN in the Float64Array of numbers:
  // neither is a frame any label names. A label whose frame the
  // Float64Array cannot hold exactly (beyond 2^53) is coerced as the
  // library refuses a label whose frame its int64 cannot hold: code
  // ParseTooLarge at offset 0.
  function framesOfTexts(load, texts, {errors = 'raise', bigint = false}) {
    if (errors !== 'raise' && errors !== 'coerce') {
      throw new RangeError(`errors is 'raise' or 'coerce', not ${errors}`);
    }
    checkArrayLike(texts, 'texts');
    const count = texts.length;
    const frames = bigint ? new BigInt64Array(count) :
                            new Float64Array(count);
    const resultCodes = new Int32Array(count);
    const offsets = new Uint32Array(count);
    const raise = errors === 'raise';
    const missing = bigint ? NO_FRAME : NaN;
    load();
    let start = 0;
    while (start < count) {
      let n = putTexts(texts, start, Math.min(CHUNK, count - start));
      if (n === 0) {
        // texts[start] does not fit with its newline: read it alone, as
        // frame() would, or refuse it as too long.
        try {
          parseOne(texts[start], 0);
        } catch (error) {
          if (raise) {
            error.row = start;
            throw error;
          }
          resultCodes[start] = error.code;
          offsets[start] = error.offset;
          frames[start] = missing;
          ++start;
          continue;
        }
        n = 1;
      } else if (raw.ckjs_parse_many(n) !== n) {
        // A text holds a newline: read this chunk one text at a time.
        for (let j = 0; j < n; ++j) parseOne(texts[start + j], j);
      }
      takeRows(start, n, raise, bigint, frames, resultCodes, offsets,
               (row) => texts[row]);
      start += n;
    }
    return raise ? frames : {frames, codes: resultCodes, offsets};
  }

  // Takes rows [start, start + n) of a reading array call from the
  // arena's frames, codes and offsets into frames, resultCodes and
  // offsets, as framesOfTexts describes; textOf(row) is the row's text,
  // for its ParseError.
  function takeRows(start, n, raise, bigint, frames, resultCodes, offsets,
                    textOf) {
    const missing = bigint ? NO_FRAME : NaN;
    // The rows before the first that failed, or whose frame is beyond 2^53
    // for a Float64Array, are taken whole: code 0, their offsets, and their
    // frames (as doubles made in the module); the rest one at a time.
    const whole = raw.ckjs_rows_ok(n, bigint ? 0 : 1);
    if (whole > 0) {
      resultCodes.set(i32.subarray(A.codes >>> 2, (A.codes >>> 2) + whole),
                      start);
      offsets.set(u32.subarray(A.offsets >>> 2, (A.offsets >>> 2) + whole),
                  start);
      if (bigint) {
        frames.set(i64.subarray(A.frames >>> 3, (A.frames >>> 3) + whole),
                   start);
      } else {
        frames.set(f64.subarray(A.values >>> 3, (A.values >>> 3) + whole),
                   start);
      }
    }
    for (let j = whole; j < n; ++j) {
      const row = start + j;
      let code = i32[(A.codes >>> 2) + j];
      let offset = u32[(A.offsets >>> 2) + j];
      let frame = missing;
      if (code === 0 && bigint) {
        frame = i64[(A.frames >>> 3) + j];
      } else if (code === 0) {
        // As getInt64 reads it: exact below 2^53, at least 2^53 above.
        const p = (A.frames >>> 2) + 2 * j;
        frame = i32[p + 1] * TWO_32 + u32[p];
        if (!Number.isSafeInteger(frame)) {
          if (raise) {
            const error = new RangeError(`texts[${row}]: frame ${
                i64[(A.frames >>> 3) + j]} is beyond 2^53: pass ` +
                '{ bigint: true }');
            error.row = row;
            throw error;
          }
          code = codes.ParseTooLarge;
          offset = 0;
          frame = missing;
        }
      } else if (raise) {
        const error = new ParseError(code, textOf(row), offset);
        error.row = row;
        throw error;
      }
      resultCodes[row] = code;
      offsets[row] = offset;
      frames[row] = frame;
    }
  }

  // The labels of an array of frames (as labels() takes them) in cells of
  // one buffer: { cells, width }, label i in cells[i * width, (i + 1) *
  // width), followed by zero bytes to the end of its cell
  // (CK_TimecodeTextArray). width is one more than the longest label, so
  // that every cell ends with a zero. Throws as labels() does.
  function labelCellsOf(load, frames, wraps) {
    checkArrayLike(frames, 'frames');
    const count = frames.length;
    load();
    let width = widestLabel(frames, wraps) + 1;
    for (;;) {
      const cells = new Uint8Array(count * width);
      const wide = fillCells(frames, cells, width);
      if (!wide) return {cells, width};
      // A label longer than those the width was taken from: every label
      // fits the longest text.
      width = LABEL_MAX;
    }
  }

  const LABEL_MAX = namedConstants.TimecodeTextMax;

  // Labels frames into cells of width bytes; returns true when a label did
  // not fit (and width was not the longest), else throws for the first
  // frame that fails, or returns false.
  function fillCells(frames, cells, width) {
    const count = frames.length;
    const most = Math.min(CHUNK, Math.floor(TEXTS_BYTES / width));
    for (let start = 0; start < count; start += most) {
      const n = Math.min(most, count - start);
      const fromValues = putFrames(frames, start, n);
      const done = raw.ckjs_cells_many(n, fromValues, width);
      cells.set(u8.subarray(A.texts, A.texts + done * width), start * width);
      if (done < n) {
        if (i32[A.code >>> 2] === codes.BufferTooSmall && width < LABEL_MAX) {
          return true;
        }
        throw arrayError(start + done, frames[start + done]);
      }
    }
    return false;
  }

  // The length of the longest label of frames: on a 24-hour clock (wraps)
  // every label is as long as frame 0's; else the longer label of the
  // smallest and largest frames (labels grow with the hours' digits and a
  // sign). The longest text when one of these does not label. A label
  // longer than this is still written: labelCellsOf widens the cells.
  function widestLabel(frames, wraps) {
    let low = 0;
    let high = 0;
    let seen = false;
    const count = wraps ? 0 : frames.length;
    for (let i = 0; i < count; ++i) {
      const frame = frames[i];
      if (typeof frame !== 'number' && typeof frame !== 'bigint') continue;
      if (!seen) {
        low = high = frame;
        seen = true;
      } else if (frame < low) {
        low = frame;
      } else if (frame > high) {
        high = frame;
      }
    }
    let widest = 0;
    for (const frame of [low, high]) {
      const whole = typeof frame === 'number' ? Number.isSafeInteger(frame) :
                                                frame >= INT64_MIN &&
              frame <= INT64_MAX;
      if (!whole) return LABEL_MAX - 1;
      putInt64(A.frame, frame);
      if (raw.ckjs_text() !== 0) return LABEL_MAX - 1;
      widest = Math.max(widest, u32[A.length >>> 2]);
    }
    return widest;
  }

  // The frames of labels in cells of one buffer, as labelCells() gives
  // them: cells a Uint8Array of whole cells of width bytes, each label its
  // cell up to the first zero byte or the cell's end
  // (CK_TimecodeParseArray). Options and result as framesOfTexts.
  function framesOfCellsOf(load, cells, width,
                           {errors = 'raise', bigint = false} = {}) {
    if (errors !== 'raise' && errors !== 'coerce') {
      throw new RangeError(`errors is 'raise' or 'coerce', not ${errors}`);
    }
    if (!(cells instanceof Uint8Array)) {
      throw new TypeError('cells is a Uint8Array');
    }
    checkNumber(width, 'a cell width');
    if (!Number.isInteger(width) || width < 1 || width > TEXTS_BYTES) {
      throw new RangeError(`a cell width is from 1 to ${TEXTS_BYTES}, not ${
          width}`);
    }
    if (cells.length % width !== 0) {
      throw new RangeError(`${cells.length} bytes are not whole cells of ${
          width}`);
    }
    const count = cells.length / width;
    const frames = bigint ? new BigInt64Array(count) :
                            new Float64Array(count);
    const resultCodes = new Int32Array(count);
    const offsets = new Uint32Array(count);
    const raise = errors === 'raise';
    const most = Math.min(CHUNK, Math.floor(TEXTS_BYTES / width));
    const textOf = (row) => {
      const cell = cells.subarray(row * width, (row + 1) * width);
      const end = cell.indexOf(0);
      return decoder.decode(end < 0 ? cell : cell.subarray(0, end));
    };
    load();
    for (let start = 0; start < count; start += most) {
      const n = Math.min(most, count - start);
      u8.set(cells.subarray(start * width, (start + n) * width), A.texts);
      // Its code is the first row's that failed: each row has its own.
      raw.CK_TimecodeParseArray(A.format, A.texts, width, 0, n, A.frames,
                                A.codes, A.offsets);
      takeRows(start, n, raise, bigint, frames, resultCodes, offsets, textOf);
    }
    return raise ? frames : {frames, codes: resultCodes, offsets};
  }

  // The frames at rate of the times values[i] / scale, as frameOf rounds
  // them; values are 32-bit whole numbers.
  function framesOfValues(rate, values, scale, rounding) {
    checkArrayLike(values, 'values');
    checkNumber(scale, 'a time scale');
    if (!Number.isInteger(scale) || scale < 1 || scale > TIME_SCALE_MAX) {
      throw new RangeError(`time scale ${scale} is not from 1 to 2^32-1`);
    }
    const mode = roundingCode(rounding);
    const count = values.length;
    const out = new Float64Array(count);
    putRate(rate);
    for (let start = 0; start < count; start += CHUNK) {
      const n = Math.min(CHUNK, count - start);
      putValues(values, start, n);
      raw.ckjs_frames_of_many(n, scale, mode);
      for (let j = 0; j < n; ++j) {
        const code = i32[(A.codes >>> 2) + j];
        if (code === NOT_INTEGER) {
          throw new RangeError(`values[${start + j}] (${
              values[start + j]}) is not a 32-bit whole number`);
        }
        if (code !== 0) fail(code);
        out[start + j] = getInt64(A.frames + 8 * j, false);
      }
    }
    return out;
  }

  // Writes frames[start, start + n) to the arena: a BigInt64Array as it is,
  // other typed arrays as doubles, which the module checks are safe
  // integers, and plain arrays element by element. Returns fromValues for
  // ckjs_text_many.
  function putFrames(frames, start, n) {
    if (frames instanceof BigInt64Array) {
      i64.set(frames.subarray(start, start + n), A.frames >>> 3);
      return 0;
    }
    if (ArrayBuffer.isView(frames) && !(frames instanceof BigUint64Array)) {
      f64.set(frames.subarray(start, start + n), A.values >>> 3);
      return 1;
    }
    let j = 0;
    for (; j < n && typeof frames[start + j] === 'number'; ++j) {
      f64[(A.values >>> 3) + j] = frames[start + j];
    }
    if (j === n) return 1;
    for (j = 0; j < n; ++j) {
      const frame = frames[start + j];
      try {
        checkFrame(frame);
      } catch (error) {
        error.message = `frames[${start + j}]: ${error.message}`;
        error.row = start + j;
        throw error;
      }
      i64[(A.frames >>> 3) + j] =
          typeof frame === 'bigint' ? frame : BigInt(frame);
    }
    return 0;
  }

  function arrayError(index, frame) {
    const code = i32[A.code >>> 2];
    const error = code === NOT_INTEGER ?
        new RangeError(`frames[${index}] (${
            frame}) is not a safe integer: pass BigInts`) :
        code === codes.OutOfRange ?
        frameRangeError(code, `frames[${index}] (${frame})`) :
        new CKError(code);
    error.row = index;
    return error;
  }

  // Writes as many of texts[start, start + most) as fit, each followed by a
  // newline, to the arena's texts area; returns how many: at least one,
  // or 0 when texts[start] alone does not fit. A text has at least as
  // many UTF-8 bytes as UTF-16 units, so the texts tried are only those
  // whose units fit; when their bytes do not, encodeInto says how far it
  // got, and the texts wholly before that are written again. Each text is
  // encoded at most twice per chunk, however long the others are.
  function putTexts(texts, start, most) {
    let n = 0;
    let units = 0;
    for (; n < most; ++n) {
      const text = texts[start + n];
      if (typeof text !== 'string') {
        throw new TypeError(`texts[${start + n}] is not a string`);
      }
      if (units + text.length + 1 > TEXTS_BYTES) break;
      units += text.length + 1;
    }
    while (n > 0) {
      const joined =
          Array.prototype.slice.call(texts, start, start + n).join('\n') +
          '\n';
      const {read, written} = encoder.encodeInto(
          joined, u8.subarray(A.texts, A.texts + TEXTS_BYTES));
      if (read === joined.length) {
        u32[A.length >>> 2] = written;
        return n;
      }
      // The texts read whole, with their newlines, fit on their own.
      let whole = 0;
      for (let end = 0; whole < n; ++whole) {
        end += texts[start + whole].length + 1;
        if (end > read) break;
      }
      n = whole;
    }
    return 0;
  }

  // Reads one text as element j of a chunk (for a chunk whose texts hold
  // newlines), into the arena's arrays as ckjs_parse_many would.
  function parseOne(text, j) {
    const {pointer, length} = putText(text);
    const code =
        raw.CK_TimecodeParse(A.format, pointer, length, A.frame, A.offset);
    i32[(A.codes >>> 2) + j] = code;
    u32[(A.offsets >>> 2) + j] = u32[A.offset >>> 2];
    i64[(A.frames >>> 3) + j] = code === 0 ? i64[A.frame >>> 3] : NO_FRAME;
  }

  function putValues(values, start, n) {
    if (ArrayBuffer.isView(values) && !(values instanceof BigInt64Array) &&
        !(values instanceof BigUint64Array)) {
      f64.set(values.subarray(start, start + n), A.values >>> 3);
      return;
    }
    for (let j = 0; j < n; ++j) f64[(A.values >>> 3) + j] =
        Number(values[start + j]);
  }

  return {
    labelsOf, labelsTextOf, labelCellsOf, framesOfTexts, framesOfCellsOf,
    framesOfValues,
  };
}
