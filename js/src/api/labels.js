// The label record, CK_TimecodeLabel, in and out of the arena, as the
// parts of a label: { negative, hours, minutes, seconds, frames }.

export function createLabels({A, i32, u32, TWO_32, checkNumber, checkFrame,
                              putInt64}) {
  function readLabel() {
    const p = A.label >>> 2;
    return {
      negative: i32[p + 5] !== 0,
      hours: i32[p + 1] * TWO_32 + u32[p],
      minutes: i32[p + 2],
      seconds: i32[p + 3],
      frames: i32[p + 4],
    };
  }

  function putLabel(parts) {
    if (parts === null || typeof parts !== 'object') {
      throw new TypeError('parts is an object: { negative, hours, minutes, ' +
                          'seconds, frames }');
    }
    const {negative = false, hours = 0, minutes = 0, seconds = 0, frames = 0} =
        parts;
    for (const [name, value] of [['minutes', minutes], ['seconds', seconds],
                                 ['frames', frames]]) {
      checkNumber(value, name);
      if (!Number.isInteger(value) || value < -(2 ** 31) || value >= 2 ** 31) {
        throw new RangeError(`${name} ${value} is not a 32-bit integer`);
      }
    }
    checkFrame(hours);
    putInt64(A.label, hours);
    const p = A.label >>> 2;
    i32[p + 2] = minutes;
    i32[p + 3] = seconds;
    i32[p + 4] = frames;
    i32[p + 5] = negative ? 1 : 0;
  }

  return {readLabel, putLabel};
}
