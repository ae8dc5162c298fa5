// Numbers and frames in and out: the checks every argument passes before
// the library is called, and 64-bit slots of the arena read and written.
//
// Frames are JavaScript numbers when they are safe integers, BigInt
// otherwise; a frame that only a BigInt can hold is returned as one only
// when asked ({ bigint: true }), and is never rounded into a number.

export function createValues({u32, i32, i64, roundings}) {
  const TWO_32 = 4294967296;
  const INT64_MIN = -(2n ** 63n);
  const INT64_MAX = 2n ** 63n - 1n;
  // The frame of a row that did not read, in a coerced array of frames: a
  // value no label names, as the frames are from -(2^63 - 1) to 2^63 - 1.
  const NO_FRAME = INT64_MIN;

  const inspect = Symbol.for('nodejs.util.inspect.custom');

  function checkNumber(value, what) {
    if (typeof value !== 'number') {
      throw new TypeError(`${what} is a number, not ${typeof value}`);
    }
  }

  // An array call's argument: an array or a typed array (any object with
  // a length), never a string or a number.
  function checkArrayLike(value, what) {
    if (value === null || typeof value !== 'object') {
      throw new TypeError(`${what} is an array, not ${
          value === null ? 'null' : typeof value}`);
    }
  }

  // A frame (or a foot): a safe integer, or a BigInt of 64-bit range.
  function checkFrame(frame, what = 'frame') {
    if (typeof frame === 'number') {
      if (!Number.isSafeInteger(frame)) {
        throw new RangeError(
            `${what} ${frame} is not a safe integer: pass a BigInt`);
      }
    } else if (typeof frame === 'bigint') {
      if (frame < INT64_MIN || frame > INT64_MAX) {
        throw new RangeError(`${what} ${frame} is beyond 64 bits`);
      }
    } else {
      throw new TypeError(`a ${what} is a number or a BigInt, not ${
          typeof frame}`);
    }
  }

  // A whole number from 0 to 2^32 - 1 (a word, its flags).
  function checkUint32(value, what) {
    checkNumber(value, what);
    if (!Number.isInteger(value) || value < 0 || value >= TWO_32) {
      throw new RangeError(`${what} ${value} is not from 0 to 2^32 - 1`);
    }
  }

  // Writes a checked frame to the 64-bit slot at pointer, as two words so
  // that a number needs no BigInt.
  function putInt64(pointer, frame) {
    if (typeof frame === 'number') {
      const high = Math.floor(frame / TWO_32);
      u32[pointer >>> 2] = frame - high * TWO_32;
      i32[(pointer >>> 2) + 1] = high;
    } else {
      i64[pointer >>> 3] = frame;
    }
  }

  // Reads the 64-bit slot at pointer: a BigInt when asked, else a number,
  // which must be safe. high * 2^32 + low is exact below 2^53 and at least
  // 2^53 in magnitude above, so an unsafe result is never mistaken.
  function getInt64(pointer, bigint, what = 'frame') {
    if (bigint) return i64[pointer >>> 3];
    const value = i32[(pointer >>> 2) + 1] * TWO_32 + u32[pointer >>> 2];
    if (!Number.isSafeInteger(value)) {
      throw new RangeError(`${what} ${
          i64[pointer >>> 3]} is beyond 2^53: pass { bigint: true }`);
    }
    return value;
  }

  // A whole number of 64-bit range as a BigInt, for an export's int64
  // parameter (which would wrap a BigInt beyond 64 bits). hint ends the
  // message for a number that is not whole.
  function toInt64Argument(n, what, hint = '') {
    if (typeof n === 'bigint') {
      if (n < INT64_MIN || n > INT64_MAX) {
        throw new RangeError(`${what} ${n} is beyond 64 bits`);
      }
      return n;
    }
    if (typeof n !== 'number') {
      throw new TypeError(`${what} is a number or a BigInt, not ${typeof n}`);
    }
    if (!Number.isSafeInteger(n)) {
      throw new RangeError(`${what} ${n} is not a whole number${hint}`);
    }
    return BigInt(n);
  }

  function roundingCode(rounding) {
    const code = roundings[rounding];
    if (code === undefined) {
      throw new RangeError(`rounding is one of ${
          Object.keys(roundings).join(', ')}, not ${rounding}`);
    }
    return code;
  }

  return {
    TWO_32, INT64_MIN, INT64_MAX, NO_FRAME, inspect, checkNumber,
    checkArrayLike, checkFrame, checkUint32, putInt64, getInt64,
    toInt64Argument, roundingCode,
  };
}
