// The time-address word: the 32-bit binary-coded-decimal label with its
// flags (CK_TimecodeWord.h), packed and unpacked under a format by the
// library, and written and read as text ("0x42000100").
//
// The calls of a format take load, which puts its record in the arena.

export function createWord({raw, A, u32, TEXT_BYTES, INT64_MIN, codes,
                            checkFrame, checkUint32, putInt64, getInt64,
                            putText, readAscii, readLabel, putLabel,
                            ParseError, fail, argumentError,
                            frameRangeError}) {
  // The word a label of 24 hours or more would need: refused by the
  // library as out of range, as an argument of the call.
  function hoursError(code, what) {
    return argumentError(code, `${what} is 24 hours or more, which no ` +
                                   'word holds (its hours run from 0 to 23)');
  }

  // The word of a frame's label, with flags (wordFlags bits). Throws
  // CKError: WordRate (above 60 fps), BadFlags, Negative (a negative frame
  // of a format whose hours run on, or one that shows no negatives);
  // RangeError (code OutOfRange) for a label of 24 hours or more.
  function packWord(load, frame, flags) {
    checkFrame(frame);
    checkUint32(flags, 'word flags');
    load();
    putInt64(A.frame, frame);
    const code = raw.ckjs_word_pack(flags);
    if (code === codes.OutOfRange) {
      if (BigInt(frame) === INT64_MIN) {
        throw frameRangeError(code, `frame ${frame}`);
      }
      throw hoursError(code, `the label of frame ${frame}`);
    }
    if (code !== 0) fail(code);
    return u32[A.word >>> 2];
  }

  // The word of a label given as parts, with flags; throws as packWord
  // does, and as frameOfParts does for a label the format does not have.
  function packWordParts(load, parts, flags) {
    checkUint32(flags, 'word flags');
    load();
    putLabel(parts);
    const code = raw.CK_TimecodeWordPackLabel(A.format, A.label, flags,
                                              A.word);
    if (code === codes.OutOfRange) throw hoursError(code, 'the label');
    if (code !== 0) fail(code);
    return u32[A.word >>> 2];
  }

  // What a word holds under the format: { frame, parts, flags }, frame
  // the frame of the day its label names. Throws CKError: WordRate,
  // WordDigit (a digit no label has), NoDropFrame (the drop-frame flag at
  // a rate without drop-frame), WordDropFlag (the flag disagreeing with
  // the format), ParseNoSuchLabel (a label drop-frame skips).
  function unpackWord(load, word) {
    checkUint32(word, 'a word');
    load();
    const code = raw.CK_TimecodeWordUnpack(A.format, word, A.label, A.frame,
                                           A.flags);
    if (code !== 0) fail(code);
    // A frame of one day at 60 fps at most: always a number.
    return {
      frame: getInt64(A.frame, false), parts: readLabel(),
      flags: u32[A.flags >>> 2],
    };
  }

  // "0x" and the word's eight hexadecimal digits, upper case.
  function wordText(word) {
    checkUint32(word, 'a word');
    const code = raw.CK_TimecodeWordText(word, A.text, TEXT_BYTES, A.length);
    if (code !== 0) fail(code);
    return readAscii(A.text, u32[A.length >>> 2]);
  }

  // The word a text writes: an optional "0x", then one to eight
  // hexadecimal digits. Throws ParseError: ParseEmpty, ParseMalformed,
  // ParseTooLarge (more than eight digits), with the offset, in words that
  // say what a word's text is.
  function parseWord(text) {
    const {pointer, length} = putText(text);
    const code = raw.CK_TimecodeWordParse(pointer, length, A.word, A.offset);
    if (code !== 0) throw wordParseError(code, text, u32[A.offset >>> 2]);
    return u32[A.word >>> 2];
  }

  function wordParseError(code, text, offset) {
    if (code === codes.ParseEmpty || code === codes.ParseMalformed) {
      return new ParseError(
          code, text, offset,
          `not a time-address word at byte ${offset}: write 0x and one to ` +
              'eight hexadecimal digits, 0x42000100');
    }
    if (code === codes.ParseTooLarge) {
      return new ParseError(
          code, text, offset,
          'a time-address word has at most eight hexadecimal digits (at ' +
              `byte ${offset})`);
    }
    return new ParseError(code, text, offset);
  }

  return {packWord, packWordParts, unpackWord, wordText, parseWord};
}
