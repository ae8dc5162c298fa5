// Fuzzes cktime's conversion of labels frame to frame (LabelConverter)
// against its general route (the item read as an exact time, that time
// shown), on any text and any pair of the tool's formats; and, on the same
// item's bytes (quotes, line breaks, NULs, bytes that are not UTF-8), the
// tool's other readers and writers of hostile text.
//
// Properties: where the converter takes an item, the general route gives
// the same text; where it does not, it wrote nothing. The block route
// (LabelBlock), given the item's lines, gives row by row the converter's
// text, and nothing where the converter refuses (it leaves to it only
// labels too long for its cells); a run of convert over the item as its
// input writes the same bytes, output and messages in the same order, and
// exits with the same code, with the block route as without it.
// CK_FrameToFrame, which the converter runs, gives the frame of
// FrameOf(FrameStart(...)), the general route on the library's timestamps, and
// fails where it fails, for any frame, rates and rounding. A JSON string member
// gives its bytes back: read as JSON, or from its "...Hex" member when it has
// one, and the output is UTF-8. CSV fields written by AppendField (the item cut
// into values) split and read back as those values, and make one record: a line
// feed only inside a quoted field, none left open at the end; fields split at
// runs of blanks put back give the line back; read as an edit decision list,
// its lines give its bytes back and a converted list keeps its events. A rate
// that is refused as text names a byte inside the text. Positions show a
// 24-hour clock both ways: no sign, and the label reads back to the frame of
// the day; durations read back to the frame. A rate takes "df" exactly where
// the library has drop-frame.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CK_Timestamp.h"
#include "check.h"
#include "commands.h"
#include "csv.h"
#include "edl.h"
#include "edl_commands.h"
#include "format.h"
#include "input.h"
#include "label_converter.h"
#include "output.h"
#include "rate.h"
#include "runner.h"
#include "show.h"
#include "text.h"
#include "time_item.h"
#include "time_value.h"

namespace ck_fuzz {
namespace {

using cktime::Format;
using cktime::FormatOptions;

// A side of a conversion: a rate of the tool's grammar and its options.
FormatOptions ReadSide(Input& in) {
  static const char* const kRates[] = {
      "29.97",      "29.97ndf",   "59.94",       "23.976",   "24",
      "25",         "30",         "50",          "60",       "119.88",
      "120",        "1",          "1000",        "47.952",   "2997/100",
      "30000/1001", "24000/1001", "7/3",         "30.01",    "29.98",
      "29.976",     "59.9",       "240000/1001", "30000/143"};
  FormatOptions options;
  cktime::Rate rate;
  const uint8_t pick = in.Byte();
  if (cktime::ParseRate(kRates[pick % (sizeof kRates / sizeof kRates[0])],
                        &rate)
          .ok()) {
    options.rate = rate;
  }
  const uint8_t flags = in.Byte();
  if ((flags & 1) != 0) options.duration = true;
  if ((flags & 2) != 0) options.oneDigitHours = true;
  if ((flags & 4) != 0) options.legacyNtsc = true;
  if ((flags & 8) != 0) options.startTime = (flags & 16) != 0 ? "0" : "12";
  if ((flags & 32) != 0) options.semicolons = true;
  if ((flags & 64) != 0) options.ticks = CK_Timebase{1, 90000};
  return options;
}

cktime::Rounding ReadRounding(Input& in) {
  switch (in.Byte() % 4) {
    case 0:
      return cktime::Rounding::kDown;
    case 1:
      return cktime::Rounding::kUp;
    case 2:
      return cktime::Rounding::kFormat;
    default:
      return cktime::Rounding::kNearest;
  }
}

// The item's lines, without their line feeds, as a block's items.
void CheckBlock(const cktime::LabelConverter& converter,
                std::string_view item) {
  std::vector<std::string_view> lines;
  for (size_t begin = 0;;) {
    const size_t end = item.find('\n', begin);
    lines.push_back(item.substr(begin, end - begin));
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  cktime::LabelBlock block(converter);
  std::vector<std::string_view> results(lines.size());
  block.Convert(lines.data(), lines.size(), results.data());
  for (size_t i = 0; i < lines.size(); ++i) {
    cktime::Output out;
    const bool taken = converter.Convert(lines[i], out);
    const std::string text = out.Take();
    if (!results[i].empty()) {
      CK_FUZZ_CHECK(taken && results[i] == text);
    } else if (taken) {
      CK_FUZZ_CHECK(cktime::Trim(lines[i]).size() > cktime::LabelBlock::kCell ||
                    text.size() >= cktime::LabelBlock::kTextCell);
    }
  }
}

// Standard output and standard error of convert over input, in one file
// (their order counts), and the exit code.
std::string ConvertRun(const Format& from, const Format& to,
                       std::string_view input, bool blocks) {
  std::FILE* in = std::tmpfile();
  std::FILE* written = std::tmpfile();
  CK_FUZZ_CHECK(in != nullptr && written != nullptr);
  CK_FUZZ_CHECK(std::fwrite(input.data(), 1, input.size(), in) == input.size());
  CK_FUZZ_CHECK(std::fflush(in) == 0);
  std::rewind(in);
  int code = 0;
  {
    cktime::Output out(written);
    cktime::Output err(written);
    cktime::ConvertRoutes routes =
        cktime::ConvertRoutesFor(from, to, cktime::OutputStyle{});
    cktime::RunOptions options;
    options.input = fileno(in);
    if (blocks) options.block = routes.block;
    code = cktime::RunItems({}, routes.item, options, out, err);
  }
  std::fclose(in);
  std::string text = std::to_string(code) + ":";
  std::rewind(written);
  char buffer[4096];
  for (size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, written)) > 0;) {
    text.append(buffer, n);
  }
  std::fclose(written);
  return text;
}

void CheckConverter(const Format& from, const Format& to,
                    std::string_view item) {
  const std::optional<cktime::LabelConverter> converter =
      cktime::LabelConverter::For(from, to);
  if (!converter) return;
  CheckBlock(*converter, item);
  CK_FUZZ_CHECK(ConvertRun(from, to, item, true) ==
                ConvertRun(from, to, item, false));
  cktime::Output out;
  const bool taken = converter->Convert(item, out);
  const std::string text = out.Take();
  if (!taken) {
    CK_FUZZ_CHECK(text.empty());
    return;
  }
  cktime::Time time;
  cktime::ShownTime shown;
  CK_FUZZ_CHECK(ReadItem(item, from, cktime::Role::kAsFormat, &time).ok());
  CK_FUZZ_CHECK(ShowTime(time, to, &shown).ok());
  CK_FUZZ_CHECK(text == shown.view());
}

void CheckFrameToFrame(const Format& from, const Format& to, int32_t rounding,
                       int64_t frame) {
  int64_t expected = 0;
  int64_t got = 0;
  // A frame's start is exact: read as written it keeps floor's answer, as
  // CK_FrameToFrame and the tool's rounding of exact times (RoundingFor)
  // both give it, where the start as ticks would stand for half a frame
  // either side.
  const int32_t general =
      rounding == CK_FrameRound_AsWritten ? CK_FrameRound_Floor : rounding;
  cktime::Time start;
  cktime::Status status = cktime::FrameStart(frame, from.rate, &start);
  if (status.ok()) status = cktime::FrameOf(start, to.rate, general, &expected);
  const int32_t code =
      CK_FrameToFrame(&from.rate, frame, &to.rate, rounding, &got);
  // The tool names a frame past the range as labels do. Frame INT64_MIN
  // has no start, and the library may name a bad rounding first.
  CK_FUZZ_CHECK((code == 0) == status.ok());
  if (frame != INT64_MIN) {
    CK_FUZZ_CHECK((code == CK_ErrTimestampRange ? CK_ErrOutOfRange : code) ==
                  status.code);
  }
  if (code == 0) CK_FUZZ_CHECK(got == expected);
}

// The length of the UTF-8 sequence at text[i] (RFC 3629), 0 if none.
size_t Utf8Length(std::string_view text, size_t i) {
  const auto at = [&text](size_t k) {
    return k < text.size() ? static_cast<unsigned char>(text[k]) : 0U;
  };
  const unsigned lead = at(i);
  size_t length = 0;
  unsigned low = 0x80;
  unsigned high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : low;
    high = lead == 0xED ? 0x9F : high;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : low;
    high = lead == 0xF4 ? 0x8F : high;
  } else {
    return 0;
  }
  for (size_t k = 1; k < length; ++k) {
    const unsigned c = at(i + k);
    if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads the JSON string at json[*i] (its opening quote) as a JSON reader
// does, into UTF-8: the escapes the tool writes (\" \\ and \u00XX, the
// code point U+00XX) and UTF-8 as it is. Checks that every byte is ASCII
// or in a UTF-8 sequence.
std::string ReadJsonString(std::string_view json, size_t* i) {
  CK_FUZZ_CHECK(*i < json.size() && json[*i] == '"');
  std::string bytes;
  for (++*i;; ++*i) {
    CK_FUZZ_CHECK(*i < json.size());
    const char c = json[*i];
    if (c == '"') break;
    if (c == '\\') {
      CK_FUZZ_CHECK(*i + 1 < json.size());
      const char next = json[++*i];
      if (next == 'u') {
        CK_FUZZ_CHECK(json.substr(*i + 1, 2) == "00");
        const int high = *i + 4 < json.size() ? HexDigit(json[*i + 3]) : -1;
        const int low = *i + 4 < json.size() ? HexDigit(json[*i + 4]) : -1;
        CK_FUZZ_CHECK(high >= 0 && low >= 0);
        const int point = high * 16 + low;
        if (point < 0x80) {
          bytes += static_cast<char>(point);
        } else {
          bytes += static_cast<char>(0xC0 | (point >> 6));
          bytes += static_cast<char>(0x80 | (point & 0x3F));
        }
        *i += 4;
      } else {
        CK_FUZZ_CHECK(next == '"' || next == '\\');
        bytes += next;
      }
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      const size_t length = Utf8Length(json, *i);
      CK_FUZZ_CHECK(length != 0);
      bytes.append(json.substr(*i, length));
      *i += length - 1;
    } else {
      CK_FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
      bytes += c;
    }
  }
  ++*i;
  return bytes;
}

void CheckJsonString(std::string_view item) {
  cktime::Output out;
  cktime::JsonObject(out).String("input", item).End();
  const std::string json = out.Take();
  size_t i = 0;
  CK_FUZZ_CHECK(json.substr(0, 9) == "{\"input\":");
  i = 9;
  const std::string read = ReadJsonString(json, &i);
  if (json.substr(i, 12) == ",\"inputHex\":") {
    CK_FUZZ_CHECK(read != item);  // only where the string is not the bytes
    i += 12;
    const std::string hex = ReadJsonString(json, &i);
    CK_FUZZ_CHECK(hex.size() == 2 * item.size());
    for (size_t k = 0; k < item.size(); ++k) {
      const int high = HexDigit(hex[2 * k]);
      const int low = HexDigit(hex[2 * k + 1]);
      CK_FUZZ_CHECK(high >= 0 && low >= 0);
      CK_FUZZ_CHECK(static_cast<char>(high * 16 + low) == item[k]);
    }
  } else {
    CK_FUZZ_CHECK(read == item);  // the string alone gives the bytes back
  }
  CK_FUZZ_CHECK(json.substr(i) == "}");
}

// The item cut into values at each 0x1F byte, written as one record's
// fields and read back.
void CheckCsvRoundTrip(std::string_view item, char delimiter) {
  std::vector<std::string_view> values;
  size_t begin = 0;
  for (size_t at = item.find('\x1f'); at != std::string_view::npos;
       at = item.find('\x1f', begin)) {
    values.push_back(item.substr(begin, at - begin));
    begin = at + 1;
  }
  values.push_back(item.substr(begin));
  cktime::Output out;
  for (size_t k = 0; k < values.size(); ++k) {
    if (k != 0) out.Append(delimiter);
    cktime::AppendField(values[k], delimiter, out);
  }
  const std::string record = out.Take();
  // One record: a line feed only inside a quoted field, none left open.
  cktime::FieldState state = cktime::FieldState::kStart;
  bool endsField = false;
  for (const char c : record) {
    CK_FUZZ_CHECK(c != '\n' || state == cktime::FieldState::kQuoted);
    state = cktime::NextFieldState(state, c, delimiter, &endsField);
  }
  CK_FUZZ_CHECK(state != cktime::FieldState::kQuoted);
  const std::vector<std::string_view> fields =
      cktime::SplitFields(record, delimiter);
  CK_FUZZ_CHECK(fields.size() == values.size());
  for (size_t k = 0; k < values.size(); ++k) {
    CK_FUZZ_CHECK(cktime::FieldValue(fields[k]) == values[k]);
  }
}

// The label of any frame under the format: a position's has no sign and
// reads back to the frame modulo the day; a duration's reads back to the
// frame.
void CheckClock(const Format& format, int64_t frame) {
  char text[cktime::kShownMax];
  size_t length = 0;
  Format plain = format;
  plain.oneDigitHours = false;
  if (!cktime::ShowTimecodeFrame(frame, plain, text, &length).ok()) return;
  int64_t back = 0;
  CK_FUZZ_CHECK(CK_TimecodeParse(&format.labels, text, length, &back,
                                 nullptr) == CK_ErrNone);
  if (format.duration) {
    CK_FUZZ_CHECK(back == frame);
    return;
  }
  const int64_t day = format.labels.framesPerDay;
  CK_FUZZ_CHECK(text[0] != '-');
  CK_FUZZ_CHECK(back >= 0 && back < day);
  CK_FUZZ_CHECK((back - frame % day) % day == 0);
}

// A rate text with "df" is taken exactly where the rate has drop-frame.
void CheckDropFrameSuffix(const FormatOptions& side) {
  if (!side.rate) return;
  const std::string text = cktime::RateText(side.rate->exact) + "df";
  cktime::Rate rate;
  const cktime::Status status = cktime::ParseRate(text, &rate);
  CK_FUZZ_CHECK(status.ok() == cktime::HasDropFrame(side.rate->exact));
  if (!status.ok()) CK_FUZZ_CHECK(status.code == CK_ErrNoDropFrame);
}

// Text in columns: no field holds a blank, and each field put back as it
// was gives the line back, byte for byte.
void CheckBlankFields(std::string_view item) {
  cktime::CsvOptions options;
  options.blanks = true;
  const std::vector<std::string_view> fields =
      cktime::RecordFields(item, options);
  for (size_t k = 0; k < fields.size(); ++k) {
    CK_FUZZ_CHECK(!fields[k].empty());
    CK_FUZZ_CHECK(fields[k].find_first_of(" \t") == std::string_view::npos);
    cktime::Output out;
    cktime::AppendRecordWithField(item, fields, k, fields[k], options, out);
    CK_FUZZ_CHECK(out.Take() == item);
  }
}

// The item as an edit decision list: its lines give its bytes back; check,
// convert and total run on it; a list converted has as many events, and an
// FCM line more only where it had none.
void CheckEdl(std::string_view item, bool json) {
  cktime::Edl edl;
  cktime::ParseEdl(std::string(item), &edl);
  std::string rejoined;
  for (const cktime::EdlLine& line : edl.lines) {
    CK_FUZZ_CHECK(line.text.find('\n') == std::string_view::npos);
    rejoined += line.text;
    rejoined += line.end;
  }
  CK_FUZZ_CHECK(rejoined == item);
  cktime::EdlInvocation invocation;
  invocation.json = json;
  cktime::Rate rate;
  CK_FUZZ_CHECK(cktime::ParseRate("25", &rate).ok());
  for (const char* action : {"check", "total", "convert"}) {
    invocation.action = action;
    invocation.toRate = rate;
    cktime::Output out;
    cktime::Output err;
    const int code =
        cktime::RunEdlText(invocation, std::string(item), out, err);
    if (invocation.action != "convert" || code != 0 || json) continue;
    cktime::Edl converted;
    cktime::ParseEdl(out.Take(), &converted);
    CK_FUZZ_CHECK(converted.events.size() == edl.events.size());
    const size_t added = edl.modes.empty() ? 1 : 0;
    CK_FUZZ_CHECK(converted.lines.size() == edl.lines.size() + added ||
                  (edl.lines.empty() && converted.lines.size() == 1));
  }
}

// A refused rate text names a byte within it, or its end.
void CheckRateText(std::string_view item) {
  cktime::Rate rate;
  const cktime::Status status = cktime::ParseRate(item, &rate);
  const std::string& message = status.message;
  const std::string_view mark = "at byte ";
  const size_t at = message.find(mark);
  if (at == std::string::npos) return;
  size_t offset = 0;
  for (size_t k = at + mark.size();
       k < message.size() && message[k] >= '0' && message[k] <= '9'; ++k) {
    offset = offset * 10 + static_cast<size_t>(message[k] - '0');
  }
  CK_FUZZ_CHECK(offset <= item.size());
}

}  // namespace
}  // namespace ck_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ck_fuzz;
  Input in(data, size);
  const FormatOptions source = ReadSide(in);
  const FormatOptions target = Inherit(ReadSide(in), source);
  const cktime::Rounding rounding = ReadRounding(in);
  const int32_t frameRounding = in.Byte() % 7;  // 6: not a rounding
  const auto frame = static_cast<int64_t>(in.Raw(8));
  // The rest of the input is the item.
  size_t length = 0;
  const uint8_t* rest = in.Rest(&length);
  const std::string_view item(reinterpret_cast<const char*>(rest), length);
  SetContext("item of %zu bytes", item.size());
  CheckJsonString(item);
  for (const char delimiter : {',', ';', '\t'}) {
    CheckCsvRoundTrip(item, delimiter);
  }
  CheckRateText(item);
  CheckBlankFields(item);
  CheckEdl(item, (frame & 1) != 0);
  CheckDropFrameSuffix(source);
  Format from;
  Format to;
  if (!Resolve(source, rounding, &from).ok() ||
      !Resolve(target, rounding, &to).ok()) {
    return 0;
  }
  CheckConverter(from, to, item);
  SetContext("frame %lld, rounding %d", static_cast<long long>(frame),
             frameRounding);
  CheckFrameToFrame(from, to, frameRounding, frame);
  CheckClock(from, frame);
  CheckClock(to, frame);
  return 0;
}
