// Text in and out of the arena: strings written as UTF-8 for the library's
// readers, and the ASCII texts its writers give back.

export function createText({u8, A, TEXT_BYTES, TEXTS_BYTES, codes,
                            ParseError}) {
  const encoder = new TextEncoder();

  // An ASCII text of the arena: labels and rates are ASCII. The lengths of
  // most labels (two-digit hours; two or three frame digits; a sign) are
  // read with one call of fixed arity, several times faster than apply.
  function readAscii(p, length) {
    const b = u8;
    switch (length) {
      case 11:
        return String.fromCharCode(
            b[p], b[p + 1], b[p + 2], b[p + 3], b[p + 4], b[p + 5], b[p + 6],
            b[p + 7], b[p + 8], b[p + 9], b[p + 10]);
      case 12:
        return String.fromCharCode(
            b[p], b[p + 1], b[p + 2], b[p + 3], b[p + 4], b[p + 5], b[p + 6],
            b[p + 7], b[p + 8], b[p + 9], b[p + 10], b[p + 11]);
      case 13:
        return String.fromCharCode(
            b[p], b[p + 1], b[p + 2], b[p + 3], b[p + 4], b[p + 5], b[p + 6],
            b[p + 7], b[p + 8], b[p + 9], b[p + 10], b[p + 11], b[p + 12]);
      default:
        return String.fromCharCode.apply(null, b.subarray(p, p + length));
    }
  }

  // Writes text as UTF-8 into the arena: the text area, or the larger
  // texts area for a long text. Returns where the bytes start and how many
  // there are. A text longer than the texts area is refused here, as too
  // large, at the first byte that does not fit: no reader sees a text cut
  // short.
  function putText(text) {
    if (typeof text !== 'string') {
      throw new TypeError(`expected a string, got ${typeof text}`);
    }
    // Three bytes per UTF-16 unit at most.
    const room = text.length * 3 <= TEXT_BYTES ? TEXT_BYTES : TEXTS_BYTES;
    const start = room === TEXT_BYTES ? A.text : A.texts;
    const {read, written} =
        encoder.encodeInto(text, u8.subarray(start, start + room));
    if (read !== text.length) throw tooLongError(text);
    return {pointer: start, length: written};
  }

  function tooLongError(text) {
    return new ParseError(
        codes.ParseTooLarge, text, TEXTS_BYTES,
        `a text is read up to ${TEXTS_BYTES} bytes; this one is longer ` +
            `(at byte ${TEXTS_BYTES})`);
  }

  return {encoder, readAscii, putText};
}
