// Small helpers on the bytes of a command-line word or an input line.
#ifndef CKTIME_TEXT_H
#define CKTIME_TEXT_H

#include <cstdint>
#include <string>
#include <string_view>

namespace cktime {

bool IsSpace(char c);
bool IsDigit(char c);

// text without the white space around it.
std::string_view Trim(std::string_view text);

// Reads text, all of it one or more decimal digits, into *value. Returns
// false for any other text and for values above limit (never overflows).
bool ReadUnsigned(std::string_view text, uint64_t limit, uint64_t* value);

// text as the user typed it, for a message: printable ASCII kept, other
// bytes as \xHH, quotes around it, cut after 60 bytes.
std::string Quote(std::string_view text);

}  // namespace cktime

#endif  // CKTIME_TEXT_H
