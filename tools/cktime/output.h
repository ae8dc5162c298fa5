// Building output text: numbers, exact times, JSON strings and objects; and
// writing it to a stream in large blocks.
#ifndef CKTIME_OUTPUT_H
#define CKTIME_OUTPUT_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "CK.h"
#include "text.h"
#include "time_value.h"

namespace cktime {

__extension__ typedef __int128 Int128;

// Text built in memory. With a stream, Line() writes the text out in
// blocks of about 64 KiB, and Flush() (also run by the destructor) writes
// the rest; without one, Take() hands the text over.
class Output {
 public:
  Output() = default;
  explicit Output(std::FILE* stream, bool flushEachLine = false)
      : stream_(stream), flushEachLine_(flushEachLine) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output() { Flush(); }

  void Append(std::string_view text) {
    if (text.empty()) return;  // its data() may be null, which memcpy refuses
    Reserve(text.size());
    std::memcpy(buffer_.data() + size_, text.data(), text.size());
    size_ += text.size();
  }
  // As Append, for the text of a label: inline, without a call to memcpy,
  // for up to 32 bytes.
  void AppendShort(std::string_view text) {
    if (text.size() > 32) {
      Append(text);
      return;
    }
    Reserve(32);
    CopyShort(buffer_.data() + size_, text.data(), text.size());
    size_ += text.size();
  }
  void Append(char c) {
    Reserve(1);
    buffer_[size_++] = c;
  }
  void AppendInt(Int128 value);
  // value / scale to at most `digits` decimals (rounded half away from
  // zero, trailing zeros dropped): 3600, 0.033366667, -1.5. A scale of 0
  // gives "nan". |value| and scale below 2^95.
  void AppendDecimal(Int128 value, Int128 scale, int digits = 9);
  // "value/scale", as the record holds it.
  void AppendRatio(const CK_Time& time);
  // The exact time as "value/scale" in lowest terms, the CK_Time of the
  // timestamp (CK_TimestampToTime) where it fits one; beyond, the
  // library's exact seconds text, a fraction as it writes it or a decimal
  // over its power of ten (not reduced: the library gives no lowest terms
  // there).
  void AppendRatio(const Time& time);
  // The time's seconds, as AppendDecimal (the invalid time gives "nan").
  void AppendSeconds(const CK_Time& time);
  // The time's seconds to nine decimals, rounded half away from zero,
  // trailing zeros dropped (CK_TimestampSecondsText).
  void AppendSeconds(const Time& time);
  // {"value":v,"scale":s}
  void AppendTimeJson(const CK_Time& time);
  void AppendTimeJson(const Time& time);
  // A JSON string: quotes, backslashes and control bytes escaped; UTF-8
  // kept as it is; each byte that is not part of a well-formed UTF-8
  // sequence written as \u00XX (its Latin-1 reading), so the output is
  // always valid UTF-8. That reading is not unique (the byte 0xFF and the
  // UTF-8 of U+00FF both read "\u00ff"), so returns false when any byte
  // was written so: the string alone does not give the bytes back.
  bool AppendJsonString(std::string_view text);
  // Two lowercase hexadecimal digits for each byte of text ("ff").
  void AppendHex(std::string_view text);
  // Appends what write(at) writes at `at`, which has room for `most`
  // bytes; write returns how many bytes it wrote (0: nothing is appended).
  // Text written in place is not read back to be copied: a copy of bytes
  // just written one or two at a time waits for those stores to finish.
  template <typename Write>
  size_t AppendInPlace(size_t most, Write&& write) {
    Reserve(most);
    const size_t written = write(buffer_.data() + size_);
    size_ += written;
    return written;
  }

  // Ends a line; writes out the text when a block has gathered.
  void Line() {
    Append('\n');
    WriteIfDue();
  }
  // Appends whole lines (each ending in a line feed), then as Line().
  void AppendLines(std::string_view lines);
  // Writes out everything gathered. Returns false once any write failed.
  bool Flush();
  bool failed() const { return failed_; }
  // The errno of the first write that failed, 0 if none.
  int error() const { return error_; }
  // Write out after every line (for input typed at a terminal).
  void set_flush_each_line(bool on) { flushEachLine_ = on; }
  std::string Take() {
    std::string text = buffer_.substr(0, size_);
    size_ = 0;
    return text;
  }

 private:
  void WriteIfDue() {
    if (stream_ != nullptr && (flushEachLine_ || size_ >= kBlock)) Flush();
  }
  static constexpr size_t kBlock = size_t{64} * 1024;
  void Fail();  // a write failed: keeps the first errno
  // Room for n more bytes after the text.
  void Reserve(size_t n) {
    if (buffer_.size() - size_ < n) Grow(n);
  }
  void Grow(size_t n);

  std::FILE* stream_ = nullptr;
  bool flushEachLine_ = false;
  bool failed_ = false;
  int error_ = 0;
  // The text is buffer_[0, size_); the rest of buffer_ is room to write
  // into, so that text written in place need not be cleared first.
  std::string buffer_;
  size_t size_ = 0;
};

// A JSON object appended to an Output: '{' when made, one member per call
// in the order of the calls, '}' from End(). Every member of every object
// the tool writes goes through Key(), so all have the one form
// "name":value, separated by commas.
//   JsonObject(out).String("input", item).Int("frame", 1800).End();
class JsonObject {
 public:
  explicit JsonObject(Output& out) : out_(out) { out_.Append('{'); }
  JsonObject(const JsonObject&) = delete;
  JsonObject& operator=(const JsonObject&) = delete;

  JsonObject& Int(std::string_view name, Int128 value);
  // "name":"text", as Output::AppendJsonString writes it. When text is
  // not well-formed UTF-8 the string cannot give its bytes back, and a
  // second member follows with them: "nameHex", the bytes in hexadecimal
  // ({"input":"\u00ff","inputHex":"ff"}). No byte is lost.
  JsonObject& String(std::string_view name, std::string_view text);
  JsonObject& True(std::string_view name);
  // value / scale as a number, as Output::AppendDecimal writes it.
  JsonObject& Decimal(std::string_view name, Int128 value, Int128 scale,
                      int digits);
  // The members every time result shares: "value", "scale" and "seconds",
  // the exact time reduced (the CK_Time record where it fits one).
  JsonObject& TimeMembers(const Time& time);
  // {"value":v,"scale":s}, as Output::AppendTimeJson writes it.
  JsonObject& TimeRecord(std::string_view name, const Time& time);
  // "ticks" and "timebase": {324324, 1/90000} gives
  // "ticks":324324,"timebase":"1/90000".
  JsonObject& Ticks(int64_t ticks, const CK_Timebase& base);
  // A value that is already JSON text (an object built before).
  JsonObject& Json(std::string_view name, std::string_view json);
  // Closes the object.
  void End() { out_.Append('}'); }

 private:
  void Key(std::string_view name);

  Output& out_;
  bool first_ = true;
};

}  // namespace cktime

#endif  // CKTIME_OUTPUT_H
