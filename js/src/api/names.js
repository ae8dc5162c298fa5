// Every named thing of the library the package shows, in one place: the
// result codes and their C names, the format and word flags, the
// roundings, the named rates and the named gauges. The rest of the package
// reads them from here only, so that this one module is what changes when
// they are read from the library's own table rather than written out.

export function createNames() {
  // The result codes of the C interface, by their C names without the
  // prefix (CK_ErrParseEmpty is ParseEmpty).
  const codes = Object.freeze({
    None: 0,
    OutOfRange: 3,
    Overflow: 0x1102,
    ZeroDen: 0x1103,
    DivByZero: 0x1104,
    ZeroNewDen: 0x1105,
    BadMode: 0x1106,
    ParseEmpty: 0x1301,
    ParseMalformed: 0x1302,
    ParseFieldRange: 0x1303,
    ParseNoSuchLabel: 0x1304,
    ParseTooLarge: 0x1305,
    ParseNoTime: 0x1306,
    BadRate: 0x1401,
    NoDropFrame: 0x1402,
    BadFlags: 0x1403,
    BadFormat: 0x1404,
    Negative: 0x1405,
    BufferTooSmall: 0x1406,
    NullPointer: 0x1407,
    BadRounding: 0x1408,
    NotTimecode: 0x1409,
    BadGauge: 0x1410,
    WordDigit: 0x1411,
    WordRate: 0x1412,
    WordDropFlag: 0x1413,
  });
  // The C names: FR_ for the ratio services' codes, CK_Err for the rest.
  const codeNames = new Map(Object.entries(codes).map(([name, code]) => [
    code, (code >= 0x1100 && code < 0x1200 ? 'FR_Err' : 'CK_Err') + name,
  ]));

  // CK_TimecodeFormatInit's flags (CK_Timecode_...).
  const formatFlags = Object.freeze({
    DropFrame: 0x1,
    NonDrop: 0x2,
    RunOnHours: 0x4,
    AllowNegative: 0x8,
    AllSemicolons: 0x10,
  });

  // The flags a time-address word carries beside its digits (CK_Word_...).
  const wordFlags = Object.freeze({
    ColourFrame: 0x1,
    BinaryGroup0: 0x2,
    BinaryGroup1: 0x4,
    BinaryGroup2: 0x8,
    FieldMark: 0x10,
  });

  // The roundings of a time to a frame, by name, as the C interface
  // numbers them.
  const roundings = Object.freeze({
    'floor': 0, 'ceil': 1, 'nearest': 2, 'away-from-zero': 3,
    'toward-zero': 4,
  });

  // How CK_RateFromDouble found a rate, as it numbers them.
  const rateMatches = Object.freeze(['exact', 'snapped', 'as-is']);

  // The named rates: the constant's name and the exact rate.
  const namedRates = Object.freeze([
    ['RATE_23_976', 24000, 1001], ['RATE_24', 24, 1], ['RATE_25', 25, 1],
    ['RATE_29_97', 30000, 1001], ['RATE_30', 30, 1],
    ['RATE_47_952', 48000, 1001], ['RATE_48', 48, 1], ['RATE_50', 50, 1],
    ['RATE_59_94', 60000, 1001], ['RATE_60', 60, 1], ['RATE_72', 72, 1],
    ['RATE_95_904', 96000, 1001], ['RATE_96', 96, 1], ['RATE_100', 100, 1],
    ['RATE_119_88', 120000, 1001], ['RATE_120', 120, 1],
  ]);

  // The named gauges: the constant's name and the gauge's name, which the
  // library reads (CK_GaugeParse gives each its frames and feet).
  const namedGauges = Object.freeze([
    ['GAUGE_35MM_4PERF', '35mm-4perf'], ['GAUGE_35MM_3PERF', '35mm-3perf'],
    ['GAUGE_35MM_2PERF', '35mm-2perf'], ['GAUGE_16MM', '16mm'],
    ['GAUGE_65MM_5PERF', '65mm-5perf'], ['GAUGE_65MM_8PERF', '65mm-8perf'],
  ]);

  return {
    codes, codeNames, formatFlags, wordFlags, roundings, rateMatches,
    namedRates, namedGauges,
  };
}
