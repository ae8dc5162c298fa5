// Output text. Numbers go through std::to_chars and exact integer
// arithmetic, so a million lines cost no formatted-printing parse and no
// floating point (bench/cktime_batch.sh).
#include "output.h"

#include <charconv>

namespace cktime {
namespace {

constexpr size_t kBlock = size_t{64} * 1024;

uint64_t Magnitude(int64_t v) {
  return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

}  // namespace

void Output::AppendInt(int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  text_.append(digits, result.ptr);
}

void Output::AppendDecimal(int64_t value, uint64_t scale, int digits) {
  if (scale == 0) {
    text_ += "nan";
    return;
  }
  // |value| < 2^63 and scale < 2^32 in every use: remainder * 10 fits.
  const uint64_t magnitude = Magnitude(value);
  uint64_t whole = magnitude / scale;
  uint64_t rest = magnitude % scale;
  char fraction[20] = {};
  int count = 0;
  for (; count < digits && count < 19; ++count) {
    rest *= 10;
    fraction[count] = static_cast<char>('0' + rest / scale);
    rest %= scale;
  }
  if (rest * 2 >= scale) {  // round the last digit, half away from zero
    int i = count - 1;
    for (; i >= 0 && fraction[i] == '9'; --i) fraction[i] = '0';
    if (i >= 0) {
      ++fraction[i];
    } else {
      ++whole;
    }
  }
  while (count > 0 && fraction[count - 1] == '0') --count;
  if (value < 0 && (whole != 0 || count != 0)) text_ += '-';
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, whole);
  text_.append(buffer, result.ptr);
  if (count > 0) {
    text_ += '.';
    text_.append(fraction, static_cast<size_t>(count));
  }
}

void Output::AppendRatio(const CK_Time& time) {
  AppendInt(time.value);
  text_ += '/';
  AppendInt(time.scale);
}

void Output::AppendSeconds(const CK_Time& time) {
  AppendDecimal(time.value, time.scale);
}

void Output::AppendTimeJson(const CK_Time& time) {
  JsonObject(*this).Int("value", time.value).Int("scale", time.scale).End();
}

void Output::AppendJsonString(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  text_ += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      text_ += '\\';
      text_ += c;
    } else if (byte >= 0x20 && byte < 0x7f) {
      text_ += c;
    } else {
      text_ += "\\u00";
      text_ += kHex[byte >> 4];
      text_ += kHex[byte & 15];
    }
  }
  text_ += '"';
}

void Output::Line() {
  text_ += '\n';
  WriteIfDue();
}

void Output::AppendLines(std::string_view lines) {
  text_.append(lines);
  WriteIfDue();
}

void Output::WriteIfDue() {
  if (stream_ != nullptr && (flushEachLine_ || text_.size() >= kBlock)) {
    Flush();
  }
}

bool Output::Flush() {
  if (stream_ == nullptr) return !failed_;
  if (!text_.empty()) {
    if (std::fwrite(text_.data(), 1, text_.size(), stream_) != text_.size()) {
      failed_ = true;
    }
    text_.clear();
  }
  if (std::fflush(stream_) != 0) failed_ = true;
  return !failed_;
}

void JsonObject::Key(std::string_view name) {
  if (!first_) out_.Append(',');
  first_ = false;
  out_.AppendJsonString(name);
  out_.Append(':');
}

JsonObject& JsonObject::Int(std::string_view name, int64_t value) {
  Key(name);
  out_.AppendInt(value);
  return *this;
}

JsonObject& JsonObject::String(std::string_view name, std::string_view text) {
  Key(name);
  out_.AppendJsonString(text);
  return *this;
}

JsonObject& JsonObject::True(std::string_view name) {
  Key(name);
  out_.Append("true");
  return *this;
}

JsonObject& JsonObject::Decimal(std::string_view name, int64_t value,
                                uint64_t scale, int digits) {
  Key(name);
  out_.AppendDecimal(value, scale, digits);
  return *this;
}

JsonObject& JsonObject::TimeMembers(const CK_Time& time) {
  Int("value", time.value);
  Int("scale", time.scale);
  Key("seconds");
  out_.AppendSeconds(time);
  return *this;
}

JsonObject& JsonObject::Time(std::string_view name, const CK_Time& time) {
  Key(name);
  out_.AppendTimeJson(time);
  return *this;
}

JsonObject& JsonObject::Json(std::string_view name, std::string_view json) {
  Key(name);
  out_.Append(json);
  return *this;
}

}  // namespace cktime
