// Byte helpers shared by the tool's readers and messages.
#include "text.h"

namespace cktime {

// The number is built in a local and stored only after the last digit passes, so a refused text
// leaves *value as it was.
bool ReadUnsigned(std::string_view text, uint64_t limit, uint64_t* value) {
  if (text.empty()) return false;
  uint64_t v = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return false;
    const auto digit = static_cast<uint64_t>(c - '0');
    // This test guards the multiplication and the next guards the addition, so v never passes
    // limit. With limit 255, "256" reaches 250, then 6 > 5 refuses it.
    if (v > limit / 10) return false;
    v *= 10;
    if (digit > limit - v) return false;
    v += digit;
  }
  *value = v;
  return true;
}

std::string Quote(std::string_view text) {
  constexpr size_t kShown = 60;
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < kShown; ++i) {
    // Unsigned, so that bytes from 0x80 up cannot give kHex a negative index.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += static_cast<char>(byte);
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  if (text.size() > kShown) out += "...";
  out += '"';
  return out;
}

}  // namespace cktime
