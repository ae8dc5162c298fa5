// Fuzzes cktime's conversion of labels frame to frame (LabelConverter)
// against its general route (the item read as an exact time, that time
// shown), on any text and any pair of the tool's formats.
//
// Properties: where the converter takes an item, the general route gives
// the same text; where it does not, it wrote nothing. FrameMap gives the
// frame and the code of FrameOf(FrameStart(...)) for any frame, rates and
// rounding.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "exact.h"
#include "format.h"
#include "input.h"
#include "label_converter.h"
#include "rate.h"
#include "show.h"
#include "time_item.h"

namespace ck_fuzz {
namespace {

using cktime::Format;
using cktime::FormatOptions;

// A side of a conversion: a rate of the tool's grammar and its options.
FormatOptions ReadSide(Input& in) {
  static const char* const kRates[] = {
      "29.97", "29.97ndf", "59.94",    "23.976",     "24",         "25",
      "30",    "50",       "60",       "119.88",     "120",        "1",
      "1000",  "47.952",   "2997/100", "30000/1001", "24000/1001", "7/3"};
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

void CheckConverter(const Format& from, const Format& to,
                    std::string_view item) {
  const std::optional<cktime::LabelConverter> converter =
      cktime::LabelConverter::For(from, to);
  if (!converter) return;
  cktime::Output out;
  const bool taken = converter->Convert(item, out);
  const std::string text = out.Take();
  if (!taken) {
    CK_FUZZ_CHECK(text.empty());
    return;
  }
  cktime::Exact time;
  cktime::ShownTime shown;
  CK_FUZZ_CHECK(ReadItem(item, from, cktime::Role::kAsFormat, &time).ok());
  CK_FUZZ_CHECK(ShowTime(time, to, &shown).ok());
  CK_FUZZ_CHECK(text == shown.view());
}

void CheckFrameMap(const Format& from, const Format& to, int32_t rounding,
                   int64_t frame) {
  int64_t expected = 0;
  int64_t got = 0;
  const cktime::Status status = cktime::FrameOf(
      cktime::FrameStart(frame, from.rate), to.rate, rounding, &expected);
  const int32_t code =
      cktime::FrameMap(from.rate, to.rate, rounding).Map(frame, &got);
  CK_FUZZ_CHECK(code == status.code);
  if (code == 0) CK_FUZZ_CHECK(got == expected);
}

}  // namespace
}  // namespace ck_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ck_fuzz;
  Input in(data, size);
  const FormatOptions source = ReadSide(in);
  const FormatOptions target = Inherit(ReadSide(in), source);
  const cktime::Rounding rounding = ReadRounding(in);
  const int32_t frameRounding = in.Byte() % 6;  // 5: not a rounding
  const auto frame = static_cast<int64_t>(in.Raw(8));
  Format from;
  Format to;
  if (!Resolve(source, rounding, &from).ok() ||
      !Resolve(target, rounding, &to).ok()) {
    return 0;
  }
  // The rest of the input is the item.
  size_t length = 0;
  const uint8_t* rest = in.Rest(&length);
  const std::string_view item(reinterpret_cast<const char*>(rest), length);
  SetContext("item of %zu bytes", item.size());
  CheckConverter(from, to, item);
  SetContext("frame %lld, rounding %d", static_cast<long long>(frame),
             frameRounding);
  CheckFrameMap(from, to, frameRounding, frame);
  return 0;
}
