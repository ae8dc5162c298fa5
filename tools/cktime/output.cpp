// Output text. Numbers go through std::to_chars (or, past 64 bits, one
// digit loop) and exact integer arithmetic, so a million lines cost no
// formatted-printing parse and no floating point (bench/cktime_batch.sh).
#include "output.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>

namespace cktime {
namespace {

// The decimal digits of a magnitude below 2^127, into the end of a buffer
// of 40 bytes; returns the first digit.
char* Digits(Int128 magnitude, char* end) {
  // The digits are laid down from the end backwards, lowest first. A magnitude below 2^127 has at
  // most 39 digits, so in a 40-byte buffer one byte stays free in front for AppendInt's sign.
  char* p = end;
  // The test comes after the body so that a magnitude of 0 still yields one digit, "0".
  do {
    *--p = static_cast<char>('0' + static_cast<int>(magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  return p;
}

// The length of the UTF-8 sequence that starts text[i], or 0 when the
// bytes there are not a well-formed one (RFC 3629: no overlong forms, no
// surrogates, nothing past U+10FFFF).
size_t Utf8Length(std::string_view text, size_t i) {
  const auto byte = [&text](size_t k) {
    return static_cast<unsigned char>(text[k]);
  };
  const unsigned char lead = byte(i);
  size_t length = 0;
  // The bounds low and high apply to the second byte only; later bytes range over the full 0x80 to
  // 0xBF. After 0xE0 a second byte below 0xA0 would be an overlong form, and after 0xED one above
  // 0x9F would be a surrogate.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of text counts as malformed, and this test keeps the loop below
  // from reading past the end.
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const unsigned char c = byte(i + k);
    const unsigned char min = k == 1 ? low : 0x80;
    const unsigned char max = k == 1 ? high : 0xBF;
    if (c < min || c > max) return 0;
  }
  return length;
}

}  // namespace

void Output::AppendInt(Int128 value) {
  constexpr Int128 kMax = std::numeric_limits<int64_t>::max();
  // INT64_MIN falls outside this symmetric range and takes the digit loop, where its negation is
  // exact in 128 bits.
  if (value <= kMax && value >= -kMax) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits,
                                      static_cast<int64_t>(value));
    Append(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
    return;
  }
  char buffer[40];
  char* end = buffer + sizeof buffer;
  char* first = Digits(value < 0 ? -value : value, end);
  if (value < 0) *--first = '-';
  Append(std::string_view(first, static_cast<size_t>(end - first)));
}

void Output::AppendDecimal(Int128 value, Int128 scale, int digits) {
  if (scale == 0) {
    Append("nan");
    return;
  }
  // |value| and scale below 2^95: the remainder times 10 stays far inside
  // 128 bits.
  const Int128 magnitude = value < 0 ? -value : value;
  // Long division, one decimal per turn: 1001/30000 gives whole 0 and the digits 033366666, and
  // the remainder left over then rounds the last 6 up to 7.
  Int128 whole = magnitude / scale;
  Int128 rest = magnitude % scale;
  char fraction[20] = {};
  int count = 0;
  // The cap of 19 keeps the digits inside fraction, whatever the caller asks for.
  for (; count < digits && count < 19; ++count) {
    rest *= 10;
    fraction[count] = static_cast<char>('0' + static_cast<int>(rest / scale));
    rest %= scale;
  }
  // This is 2 * rest >= scale without the doubling; an exact half therefore rounds up in
  // magnitude, for either sign.
  if (rest >= scale - rest) {  // round the last digit, half away from zero
    int i = count - 1;
    // The carry runs left through nines and may reach the whole part: 1999/1000 to two decimals
    // has the digits 99 and a remainder of 900, so both turn to 0, whole goes from 1 to 2, and the
    // output is "2".
    for (; i >= 0 && fraction[i] == '9'; --i) fraction[i] = '0';
    if (i >= 0) {
      ++fraction[i];
    } else {
      ++whole;
    }
  }
  while (count > 0 && fraction[count - 1] == '0') --count;
  // The sign waits until rounding and trimming are done, so that -1/1000 to two decimals prints
  // "0" and not "-0".
  if (value < 0 && (whole != 0 || count != 0)) Append('-');
  AppendInt(whole);
  if (count > 0) {
    Append('.');
    Append(std::string_view(fraction, static_cast<size_t>(count)));
  }
}

void Output::AppendRatio(const CK_Time& time) {
  AppendInt(time.value);
  Append('/');
  AppendInt(time.scale);
}

void Output::AppendRatio(const Time& time) {
  CK_Time record{};
  // The record is tried first; the seconds text serves only times for which this conversion fails.
  if (CK_TimestampToTime(&time.ts, &record) == CK_ErrNone) {
    AppendRatio(record);
    return;
  }
  char text[CK_kSecondsTextMax];
  size_t length = 0;
  if (CK_TimestampSecondsText(&time.ts, CK_kSecondsExact, CK_FrameRound_Floor,
                              text, sizeof text, &length) != CK_ErrNone) {
    Append("nan");
    return;
  }
  const std::string_view exact(text, length);
  const size_t point = exact.find('.');
  if (exact.find('/') != std::string_view::npos) {
    Append(exact);
    return;
  }
  if (point == std::string_view::npos) {
    Append(exact);
    Append("/1");
    return;
  }
  // "-12.5" as "-125/10": the digits without the point, leading zeros
  // dropped, over a one and a zero for each decimal.
  std::string_view digits = exact;
  if (digits.front() == '-') {
    Append('-');
    digits.remove_prefix(1);
  }
  const size_t at = digits.find('.');
  std::string number(digits.substr(0, at));
  number += digits.substr(at + 1);
  const size_t first = number.find_first_not_of('0');
  // A number made up of zeros alone has no first nonzero digit, and is written as a single 0.
  Append(first == std::string::npos ? std::string_view("0")
                                    : std::string_view(number).substr(first));
  Append("/1");
  // One zero for each digit after the point: "12.5" has size 4 and its point at 2, so 4 - 2 - 1 =
  // 1 zero, which makes the scale 10.
  Append(std::string(digits.size() - at - 1, '0'));
}

void Output::AppendSeconds(const CK_Time& time) {
  AppendDecimal(time.value, time.scale);
}

void Output::AppendSeconds(const Time& time) {
  constexpr int32_t kDecimals = 9;
  char text[CK_kSecondsTextMax];
  size_t length = 0;
  if (CK_TimestampSecondsText(&time.ts, kDecimals, CK_FrameRound_Nearest, text,
                              sizeof text, &length) != CK_ErrNone) {
    Append("nan");
    return;
  }
  while (text[length - 1] == '0') --length;
  // Trimming relies on the decimals being there: the zeros end at the point at the latest, so
  // "30.000000000" becomes "30." and then "30".
  if (text[length - 1] == '.') --length;
  Append(std::string_view(text, length));
}

void Output::AppendTimeJson(const CK_Time& time) {
  JsonObject(*this).Int("value", time.value).Int("scale", time.scale).End();
}

void Output::AppendTimeJson(const Time& time) {
  CK_Time record{};
  if (CK_TimestampToTime(&time.ts, &record) == CK_ErrNone) {
    AppendTimeJson(record);
    return;
  }
  Output ratio;
  ratio.AppendRatio(time);
  const std::string text = ratio.Take();
  const size_t slash = text.find('/');
  // Both halves go in as bare digits, not strings, so they may be longer than a 64-bit number.
  JsonObject(*this)
      .Json("value", std::string_view(text).substr(0, slash))
      .Json("scale", std::string_view(text).substr(slash + 1))
      .End();
}

bool Output::AppendJsonString(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  bool kept = true;
  Append('"');
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      Append('\\');
      Append(c);
    } else if (byte >= 0x20 && byte < 0x7f) {
      Append(c);
    } else if (const size_t length = byte >= 0x80 ? Utf8Length(text, i) : 0;
               length != 0) {
      Append(text.substr(i, length));
      // The loop's own ++i steps over the last byte of the sequence.
      i += length - 1;
    } else {
      // Control bytes and 0x7f are escaped too, but that reading is unique, so only a stray byte
      // of 0x80 or more clears kept.
      kept = kept && byte < 0x80;
      Append("\\u00");
      Append(kHex[byte >> 4]);
      Append(kHex[byte & 15]);
    }
  }
  Append('"');
  return kept;
}

void Output::AppendHex(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    Append(kHex[byte >> 4]);
    Append(kHex[byte & 15]);
  }
}

void Output::Grow(size_t n) {
  constexpr size_t kFirst = 256;
  // Doubling keeps the copying cost of many small appends low, while size_ + n covers one append
  // larger than that. The resize may move the buffer, so pointers into it do not outlast a
  // Reserve.
  buffer_.resize(std::max({2 * buffer_.size(), size_ + n, kFirst}));
}

void Output::AppendLines(std::string_view lines) {
  Append(lines);
  WriteIfDue();
}

bool Output::Flush() {
  // Without a stream the text stays in place for Take().
  if (stream_ == nullptr) return !failed_;
  if (size_ != 0) {
    if (std::fwrite(buffer_.data(), 1, size_, stream_) != size_) Fail();
    // The text is dropped even when the write failed: it is not tried again, and the buffer does
    // not pile up.
    size_ = 0;
  }
  // The stream may hold bytes in its own buffer, so a failure can first show here.
  if (std::fflush(stream_) != 0) Fail();
  return !failed_;
}

void Output::Fail() {
  // EIO stands in when errno is 0, so error() is nonzero after any failure.
  if (!failed_) error_ = errno != 0 ? errno : EIO;
  failed_ = true;
}

void JsonObject::Key(std::string_view name) {
  if (!first_) out_.Append(',');
  first_ = false;
  out_.AppendJsonString(name);
  out_.Append(':');
}

JsonObject& JsonObject::Int(std::string_view name, Int128 value) {
  Key(name);
  out_.AppendInt(value);
  return *this;
}

JsonObject& JsonObject::String(std::string_view name, std::string_view text) {
  Key(name);
  if (!out_.AppendJsonString(text)) {
    Key(std::string(name) + "Hex");
    out_.Append('"');
    out_.AppendHex(text);
    out_.Append('"');
  }
  return *this;
}

JsonObject& JsonObject::True(std::string_view name) {
  Key(name);
  out_.Append("true");
  return *this;
}

JsonObject& JsonObject::Decimal(std::string_view name, Int128 value,
                                Int128 scale, int digits) {
  Key(name);
  out_.AppendDecimal(value, scale, digits);
  return *this;
}

JsonObject& JsonObject::TimeMembers(const Time& time) {
  Output ratio;
  ratio.AppendRatio(time);
  const std::string text = ratio.Take();
  const size_t slash = text.find('/');
  // The members join the object already open, with no nested one; value and scale carry the exact
  // time, while seconds is rounded.
  Json("value", std::string_view(text).substr(0, slash));
  Json("scale", std::string_view(text).substr(slash + 1));
  Key("seconds");
  out_.AppendSeconds(time);
  return *this;
}

JsonObject& JsonObject::TimeRecord(std::string_view name, const Time& time) {
  Key(name);
  out_.AppendTimeJson(time);
  return *this;
}

JsonObject& JsonObject::Ticks(int64_t ticks, const CK_Timebase& base) {
  Int("ticks", ticks);
  String("timebase", TimebaseText(base));
  return *this;
}

JsonObject& JsonObject::Json(std::string_view name, std::string_view json) {
  Key(name);
  // The text goes in unescaped and unchecked, so the caller must pass one complete JSON value.
  out_.Append(json);
  return *this;
}

}  // namespace cktime
