// Reading times: seconds, ratios, frame counts and display labels.
#include "time_item.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <string>

#include "frames.h"
#include "text.h"

namespace cktime {
namespace {

constexpr uint64_t kMaxValue = std::numeric_limits<int32_t>::max();
constexpr uint64_t kMaxScale = std::numeric_limits<uint32_t>::max();

enum class Kind { kSeconds, kRatio, kFrames, kLabel };

Kind KindOf(std::string_view text) {
  const char last = text.back();
  if (last == 'f' || last == 'F') return Kind::kFrames;
  if (text.find('/') != std::string_view::npos) return Kind::kRatio;
  if (text.find_first_of(":;,") != std::string_view::npos ||
      text.find('+', 1) != std::string_view::npos ||
      text.find('.') != text.rfind('.')) {
    return Kind::kLabel;
  }
  return Kind::kSeconds;
}

// Takes a leading '-' or '+' off *text; true for '-'.
bool TakeSign(std::string_view* text) {
  if (text->empty() || (text->front() != '-' && text->front() != '+')) {
    return false;
  }
  const bool negative = text->front() == '-';
  text->remove_prefix(1);
  return negative;
}

CK_Time Signed(bool negative, uint64_t value, uint64_t scale) {
  const auto v = static_cast<int32_t>(value);
  const CK_Time time = {negative ? -v : v, static_cast<uint32_t>(scale)};
  return time;
}

Status Malformed(std::string_view what) {
  return Status::Error("not a time (" + std::string(what) +
                       "; try 1.5, 1001/30000, 120f or a timecode)");
}

Status ReadFrames(std::string_view text, const Format& format, CK_Time* time) {
  text.remove_suffix(1);
  const bool negative = TakeSign(&text);
  uint64_t n = 0;
  if (!ReadUnsigned(text, kMaxValue, &n)) return Malformed("frames");
  return TimeOfFrames(
      negative ? -static_cast<int64_t>(n) : static_cast<int64_t>(n), format,
      time);
}

Status ReadRatio(std::string_view text, CK_Time* time) {
  const bool negative = TakeSign(&text);
  const size_t slash = text.find('/');
  uint64_t num = 0;
  uint64_t den = 0;
  if (!ReadUnsigned(text.substr(0, slash), kMaxValue, &num) ||
      !ReadUnsigned(text.substr(slash + 1), kMaxScale, &den)) {
    return Malformed(
        "a ratio is value/scale, value below 2^31, scale below "
        "2^32");
  }
  if (den == 0) return Status::Error("a ratio's scale is never 0");
  *time = Signed(negative, num, den);
  return Status::Ok();
}

// Seconds, already known to be a plain decimal, that the fields cannot
// hold exactly: the nearest time.
Status ReadInexactSeconds(std::string_view text, CK_Time* time) {
  const std::string copy(text);
  char* end = nullptr;
  const double seconds = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return Malformed("seconds");
  const int32_t rc = CK_FpLong2Time(seconds, time);
  if (rc != 0) return Status::Error("seconds out of range");
  return Status::Ok();
}

bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// [sign] DIGITS [. DIGITS], exact as value / 10^k when it fits.
Status ReadSeconds(std::string_view text, CK_Time* time) {
  std::string_view digits = text;
  const bool negative = TakeSign(&digits);
  const size_t point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  std::string_view part = point == std::string_view::npos
                              ? std::string_view{}
                              : digits.substr(point + 1);
  if ((whole.empty() && part.empty()) || !AllDigits(whole) ||
      !AllDigits(part)) {
    return Malformed("seconds");
  }
  while (!part.empty() && part.back() == '0') part.remove_suffix(1);
  uint64_t w = 0;
  uint64_t f = 0;
  if (part.size() <= 9 &&
      (whole.empty() || ReadUnsigned(whole, kMaxValue, &w)) &&
      (part.empty() || ReadUnsigned(part, kMaxValue, &f))) {
    uint64_t scale = 1;
    for (size_t i = 0; i < part.size(); ++i) scale *= 10;
    uint64_t value = w * scale + f;  // below 2^31 * 10^9 + 10^9
    const uint64_t divisor = std::gcd(value, scale);
    value /= divisor;
    scale /= divisor;
    if (value <= kMaxValue) {
      *time = Signed(negative, value, scale);
      return Status::Ok();
    }
  }
  return ReadInexactSeconds(text, time);
}

Status ReadLabel(std::string_view text, const Format& format, Role role,
                 CK_Time* time) {
  CK_TimeFormatInfo info = format.info;
  CK_TimeFormatType type = format.type;
  if (role == Role::kAmount) {
    info.startTime = CK_Time{0, 1};
    info.startFrame = 0;
    type = CK_TimeFormat_Duration;
  }
  const int32_t rc =
      CK_ParseTime(text.data(), text.size(), &info, type, format.rate, time);
  if (rc != 0) return Status::Error(CK_ParseErrorText(rc));
  return Status::Ok();
}

}  // namespace

Status ParseTimeItem(std::string_view text, const Format& format, Role role,
                     CK_Time* time) {
  text = Trim(text);
  if (text.empty()) return Status::Error(CK_ParseErrorText(CK_ErrParseEmpty));
  switch (KindOf(text)) {
    case Kind::kFrames:
      return ReadFrames(text, format, time);
    case Kind::kRatio:
      return ReadRatio(text, time);
    case Kind::kLabel:
      return ReadLabel(text, format, role, time);
    case Kind::kSeconds:
      break;
  }
  return ReadSeconds(text, time);
}

}  // namespace cktime
