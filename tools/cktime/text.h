// Small helpers on the bytes of a command-line word or an input line.
#ifndef CKTIME_TEXT_H
#define CKTIME_TEXT_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace cktime {

// The C locale's white space: ' ', '\t', '\n', '\v', '\f', '\r'.
inline bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// text without the white space around it (always inline: every input line
// is trimmed, twice on the way of a label converted).
[[gnu::always_inline]] inline std::string_view Trim(std::string_view text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin != end && IsSpace(*begin)) ++begin;
  while (end != begin && IsSpace(end[-1])) --end;
  return std::string_view(begin, static_cast<size_t>(end - begin));
}

// Copies n bytes, n at most 32, with at most two loads and two stores of
// one fixed size: labels are 8 to 16 bytes long, and a call to memcpy for
// each would cost as much as the copy.
template <size_t kSize>
[[gnu::always_inline]] inline void CopyEnds(char* to, const char* from,
                                            size_t n) {
  char head[kSize];
  char tail[kSize];
  std::memcpy(head, from, kSize);
  std::memcpy(tail, from + n - kSize, kSize);
  std::memcpy(to, head, kSize);
  std::memcpy(to + n - kSize, tail, kSize);
}
[[gnu::always_inline]] inline void CopyShort(char* to, const char* from,
                                             size_t n) {
  if (n >= 16) {
    CopyEnds<16>(to, from, n);
  } else if (n >= 8) {
    CopyEnds<8>(to, from, n);
  } else if (n >= 4) {
    CopyEnds<4>(to, from, n);
  } else if (n != 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// Reads text, all of it one or more decimal digits, into *value. Returns
// false for any other text and for values above limit (never overflows).
bool ReadUnsigned(std::string_view text, uint64_t limit, uint64_t* value);

// text as the user typed it, for a message: printable ASCII kept, a quote
// and a backslash as \" and \\, other bytes as \xHH, quotes around it,
// cut after 60 bytes.
std::string Quote(std::string_view text);

}  // namespace cktime

#endif  // CKTIME_TEXT_H
