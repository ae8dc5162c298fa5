// Every named thing of the library the package shows, in one place: the
// result codes and their C names, the format and word flags, the
// roundings, the named rates, gauges and timebases, and the constants. Each is read from the
// library's own table (CK_Names.h), walked once when the module starts, so
// that a name the library gains is the package's too. The rest of the
// package reads them from here only.
//
// The records, as wasm32 lays them out (4-byte pointers):
//   CK_NamedCode   20 bytes: code i32 at 0, cName at 8, name at 12,
//                  message at 16
//   CK_NamedValue  16 bytes: value i64 at 0, cName at 8, name at 12
//   CK_NamedRatio  16 bytes: num u32 at 0, den u32 at 4, cName at 8,
//                  name at 12
// Each table ends with a record whose cName is null.

export function createNames({raw, u32, i32, i64, readCString}) {
  // The records of a table whose first is at pointer, stride bytes apart,
  // up to the one with a null cName; read(record's byte address) makes each.
  function walk(pointer, stride, read) {
    const records = [];
    for (let at = pointer; u32[(at + 8) >>> 2] !== 0; at += stride) {
      records.push(read(at));
    }
    return records;
  }
  const text = (at) => readCString(u32[at >>> 2]);
  const codeRecord = (at) => ({
    value: i32[at >>> 2], cName: text(at + 8), name: text(at + 12),
  });
  // Every value of these tables is small: a flag's bits, a rounding.
  const valueRecord = (at) => ({
    value: Number(i64[at >>> 3]), cName: text(at + 8), name: text(at + 12),
  });
  const ratioRecord = (at) => ({
    num: u32[at >>> 2], den: u32[(at + 4) >>> 2], cName: text(at + 8),
    name: text(at + 12),
  });
  const codeTable = walk(raw.CK_ResultCodeTable(0), 20, codeRecord);
  const valueTable = (table) => walk(table(0), 16, valueRecord);
  const ratioTable = (table) => walk(table(0), 16, ratioRecord);
  const byName = (records) => Object.freeze(Object.fromEntries(
      records.map(({name, value}) => [name, value])));

  // The result codes of the C interface, by their C names without the
  // prefix (CK_ErrParseEmpty is ParseEmpty), and their C names by code
  // (FR_Err for the ratio services' codes, CK_Err for the rest).
  const codes = byName(codeTable);
  const codeNames = new Map(codeTable.map(({value, cName}) => [value, cName]));

  // CK_TimecodeFormatInit's flags (CK_Timecode_...), Duration among them.
  const formatFlags = byName(valueTable(raw.CK_TimecodeFlagTable));

  // The flags a time-address word carries beside its digits (CK_Word_...).
  const wordFlags = byName(valueTable(raw.CK_WordFlagTable));

  // The roundings of a time to a frame, by name, as the C interface
  // numbers them.
  const roundings = byName(valueTable(raw.CK_FrameRoundingTable));

  // How CK_RateFromDouble found a rate, as it numbers them.
  const rateMatches = Object.freeze(['exact', 'snapped', 'as-is']);

  // The named rates: the constant's name without its CK_ and the exact
  // rate.
  const withoutPrefix = (cName) => cName.replace(/^CK_/, '');
  const namedRates = Object.freeze(ratioTable(raw.CK_RateTable).map(
      ({cName, num, den}) => Object.freeze([withoutPrefix(cName), num, den])));

  // The named gauges: the constant's name without its CK_ and the gauge's
  // name, which the library reads (CK_GaugeParse gives each its frames and
  // feet).
  const namedGauges = Object.freeze(ratioTable(raw.CK_GaugeTable).map(
      ({cName, name}) => Object.freeze([withoutPrefix(cName), name])));

  // The named timebases: the constant's name without its CK_ and the
  // timebase's text, which the library reads.
  const namedTimebases = Object.freeze(ratioTable(raw.CK_TimebaseTable).map(
      ({cName, name}) => Object.freeze([withoutPrefix(cName), name])));

  // The constants of the C headers (CK_k...), by name without the prefix:
  // numbers, or BigInt for one beyond 2^53.
  const namedConstants = Object.freeze(Object.fromEntries(
      walk(raw.CK_ConstantTable(0), 16, (at) => {
        const value = i64[at >>> 3];
        const small = value >= BigInt(Number.MIN_SAFE_INTEGER) &&
            value <= BigInt(Number.MAX_SAFE_INTEGER);
        return [text(at + 12), small ? Number(value) : value];
      })));

  return {
    codes, codeNames, formatFlags, wordFlags, roundings, rateMatches,
    namedRates, namedGauges, namedTimebases, namedConstants,
  };
}
