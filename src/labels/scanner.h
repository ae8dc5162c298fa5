// Internal: the scanner every text reader of the library stands on.
//
// The readers (timecode labels, rates, gauges, feet+frames, the word's hex
// form, the display's typed times) walk text[0, length) from the left with
// these: bytes are classified here, runs of digits are read here without
// overflow, and a reader's fault is a code with the offset of the first
// offending byte, reported here. No function reads a byte at or past the
// length it is given.
#ifndef CK_SRC_LABELS_SCANNER_H
#define CK_SRC_LABELS_SCANNER_H

#include <cstddef>
#include <cstdint>

namespace ck::labels_internal {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The separators between a label's fields: any of : ; . , (the text does
// not choose drop-frame by them).
constexpr bool IsSeparator(char c) {
  return c == ':' || c == ';' || c == '.' || c == ',';
}

constexpr char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The value of a hexadecimal digit of either case, or -1.
constexpr int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A reader's failure, a result code, and where it lies.
struct Fault {
  int32_t code;
  size_t offset;
};

inline constexpr Fault kNoFault{0, 0};

// Delivers a reader's result: the offset of the fault to *errorOffset, or
// the length on success (errorOffset may be null), and returns the code.
inline int32_t Report(const Fault& fault, size_t length, size_t* errorOffset) {
  if (errorOffset != nullptr) {
    *errorOffset = fault.code == 0 ? length : fault.offset;
  }
  return fault.code;
}

// A run of decimal digits: text[start, end).
struct DigitRun {
  uint64_t value;  // at most the limit it was read with
  size_t start;
  size_t end;
  bool tooLarge;  // the digits' number exceeds the limit
  constexpr size_t count() const { return end - start; }
};

// Reads the digits from text[start] on. The value stops growing before it
// would pass limit, and tooLarge says so; any number of digits is read
// without overflow.
constexpr DigitRun ReadDigits(const char* text, size_t length, size_t start,
                              uint64_t limit) {
  DigitRun run{0, start, start, false};
  while (run.end < length && IsDigit(text[run.end])) {
    const auto digit = static_cast<uint64_t>(text[run.end] - '0');
    if (!run.tooLarge) {
      if (digit > limit || run.value > (limit - digit) / 10) {
        run.tooLarge = true;
      } else {
        run.value = run.value * 10 + digit;
      }
    }
    ++run.end;
  }
  return run;
}

}  // namespace ck::labels_internal

#endif  // CK_SRC_LABELS_SCANNER_H
