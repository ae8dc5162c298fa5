// The package's errors: CKError for what the library refuses, ParseError
// for text that does not read, OverflowError for a result its fields
// cannot hold; RangeError, carrying the library's code, for an argument the
// library refused as out of range.

export function createErrors({raw, readCString, codes, codeNames,
                              checkNumber}) {
  const messages = new Map();

  // The library's message for a code; those of its own codes are kept.
  function codeMessage(code) {
    let text = messages.get(code);
    if (text === undefined) {
      text = readCString(raw.CK_TimecodeErrorText(code));
      if (codeNames.has(code)) messages.set(code, text);
    }
    return text;
  }

  // An error the library reported: its result code, the code's C name and
  // the library's message for it.
  class CKError extends Error {
    constructor(code, message = undefined) {
      checkNumber(code, 'a result code');
      super(message ?? codeMessage(code));
      this.name = 'CKError';
      this.code = code;
      this.codeName = codeNames.get(code) ?? `code 0x${code.toString(16)}`;
      this.reason = codeMessage(code);
    }
  }

  // Text that does not read: the code, the message and where. offset is
  // the byte offset, in the text's UTF-8, of the first offending byte (the
  // library's own); index is the same place as a string index. input is
  // the text. A reader with words of its own for a code (a rate's text)
  // passes them as reason, which then says where itself and is the
  // message.
  class ParseError extends CKError {
    constructor(code, input, offset, reason = undefined) {
      if (typeof input !== 'string') {
        throw new TypeError(`the input is a string, not ${typeof input}`);
      }
      checkNumber(offset, 'an offset');
      const index = stringIndexOfByte(input, offset);
      const shown = input.length > 80 ? `${input.slice(0, 77)}...` : input;
      super(code, reason ?? `${codeMessage(code)}: ${
                                 JSON.stringify(shown)} at offset ${offset}`);
      this.name = 'ParseError';
      if (reason !== undefined) this.reason = reason;
      this.input = input;
      this.offset = offset;
      this.index = index;
    }
  }

  // A result the library's fields cannot hold: a time beyond 32 bits, a
  // frame or a timestamp's ticks beyond 64.
  class OverflowError extends CKError {
    constructor(code, message) {
      super(code, message);
      this.name = 'OverflowError';
    }
  }

  // A result beyond what its fields hold (Overflow, OutOfRange; a
  // timestamp's ticks or a frame beyond 64 bits, TimestampRange) is an
  // OverflowError; any other code a CKError.
  function fail(code) {
    if (code === codes.Overflow || code === codes.OutOfRange ||
        code === codes.TimestampRange) {
      throw new OverflowError(code);
    }
    throw new CKError(code);
  }

  // An argument the library refused as out of range (OutOfRange for an
  // input, not a result): the package's error for an argument outside what
  // a call takes, RangeError, as for the arguments refused before the
  // library is called; it carries the library's code and its C name.
  function argumentError(code, what) {
    const error = new RangeError(`${what} (${codeMessage(code)})`);
    error.code = code;
    error.codeName = codeNames.get(code);
    return error;
  }

  // Throws for the code of a call given one frame: OutOfRange is the frame
  // itself, -2^63, which lies outside every format's frames, as 2^63 does.
  function failFrame(code, frame) {
    if (code === codes.OutOfRange) {
      throw frameRangeError(code, `frame ${frame}`);
    }
    fail(code);
  }

  // what: "frame -9223372036854775808", or the element of an array.
  function frameRangeError(code, what) {
    return argumentError(code, `${what} is beyond the frames a label ` +
                                   'names, ±(2^63 - 1)');
  }

  // The string index of the character at UTF-8 byte offset in text. A
  // lone surrogate counts as the three bytes of U+FFFD, which is how
  // TextEncoder writes it.
  function stringIndexOfByte(text, offset) {
    let bytes = 0;
    let i = 0;
    while (i < text.length && bytes < offset) {
      const unit = text.charCodeAt(i);
      if (unit < 0x80) {
        bytes += 1;
      } else if (unit < 0x800) {
        bytes += 2;
      } else if (unit >= 0xd800 && unit < 0xdc00 && i + 1 < text.length &&
                 (text.charCodeAt(i + 1) & 0xfc00) === 0xdc00) {
        bytes += 4;
        ++i;
      } else {
        bytes += 3;
      }
      ++i;
    }
    return i;
  }

  return {
    CKError, ParseError, OverflowError, codeMessage, fail, argumentError,
    failFrame, frameRangeError,
  };
}
