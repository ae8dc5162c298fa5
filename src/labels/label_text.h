// Internal: a label's text both ways, for every face.
//
// Writing: [-] HH sep MM sep SS sep FF, hours with at least two digits (or
// one, where a face asks for it), minutes and seconds with two, frames with
// the rule's frameDigits; digits come two at a time (digits.h). A text is
// built in a local array, which every label fits, then delivered into the
// caller's buffer as snprintf would.
//
// Reading: the fields of [sign] [[[HH sep] MM sep] SS sep] FF, named from
// the right, sep any of : ; . , (scanner.h). The text a writer gives, with
// two-digit hours and every field present, is read as two machine words
// (text_words.h); any other is scanned from the left. What the fields mean
// (ranges, skipped labels, the sign) is the face's to check.
#ifndef CK_SRC_LABELS_LABEL_TEXT_H
#define CK_SRC_LABELS_LABEL_TEXT_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CK_Timecode.h"
#include "labels/digits.h"
#include "labels/engine.h"
#include "labels/scanner.h"
#include "labels/text_words.h"

namespace ck::labels_internal {

// The separators of a label's text: before the minutes, the seconds and
// the frames.
struct Separators {
  char minutes;
  char seconds;
  char frames;
};

// Writes the text of label (fields in range) to out, which has room for
// CK_kTimecodeTextMax bytes, without a terminating zero, and returns its
// length. The frames take frameDigits digits (2 or 3); hours 0 to 9 take
// one digit where twoDigitHours is false.
[[gnu::always_inline]] inline size_t WriteLabel(const Separators& separators,
                                                uint32_t frameDigits,
                                                const Label& label, char* out,
                                                bool twoDigitHours = true) {
  char* p = out;
  if (label.negative) *p++ = '-';
  if (!twoDigitHours && label.hours < 10) {
    *p++ = static_cast<char>('0' + label.hours);
  } else if (label.hours < 100) {
    p = WritePair(p, static_cast<uint32_t>(label.hours));
  } else {
    p = WriteUnsigned(p, label.hours, 2);
  }
  *p++ = separators.minutes;
  p = WritePair(p, label.minutes);
  *p++ = separators.seconds;
  p = WritePair(p, label.seconds);
  *p++ = separators.frames;
  uint32_t frames = label.frames;
  if (frameDigits == 3) {
    *p++ = static_cast<char>('0' + frames / 100);
    frames %= 100;
  }
  p = WritePair(p, frames);
  return static_cast<size_t>(p - out);
}

// The same with the rule's frame digits.
template <typename Rule>
[[gnu::always_inline]] inline size_t WriteLabel(const Separators& separators,
                                                const Rule& rule,
                                                const Label& label, char* out) {
  return WriteLabel(separators, rule.frameDigits, label, out);
}

// Copies n bytes, 8 <= n <= 32, as two fixed-size copies that overlap:
// exactly the bytes asked for, without a call to the C library.
inline void CopyShort(char* to, const char* from, size_t n) {
  if (n <= 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else {
    std::memcpy(to, from, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  }
}

// Copies text (textLength bytes, 8 to 31) and a terminating zero into
// buffer as snprintf does: all of it when bufferSize exceeds textLength,
// else as much as fits with a zero (nothing for a size of 0), and
// CK_ErrBufferTooSmall. Writes the full length to *length when length is
// non-null. text has room for the zero after it.
inline int32_t Deliver(char* text, size_t textLength, char* buffer,
                       size_t bufferSize, size_t* length) {
  if (length != nullptr) *length = textLength;
  if (bufferSize > textLength) {
    text[textLength] = '\0';
    CopyShort(buffer, text, textLength + 1);
    return CK_ErrNone;
  }
  if (bufferSize > 0) {
    std::memcpy(buffer, text, bufferSize - 1);
    buffer[bufferSize - 1] = '\0';
  }
  return CK_ErrBufferTooSmall;
}

enum Role { kHours = 0, kMinutes = 1, kSeconds = 2, kFrames = 3, kRoles = 4 };

// The fields by role. An absent field reads as 0 with no digits.
struct Fields {
  uint64_t value[kRoles];
  size_t start[kRoles];   // offset of the first digit
  size_t digits[kRoles];  // how many
  bool hoursTooLarge;     // hours beyond 64 bits
  bool negative;
};

// The most digits a field of each role may have; 0 for no limit.
struct DigitLimits {
  size_t most[kRoles];
};

constexpr DigitLimits LimitsFor(uint32_t frameDigits) {
  return DigitLimits{{0, 2, 2, frameDigits}};
}

// The general form: the sign, then fields separated by single separators.
// The separators say how many fields there are, so each field's role is
// known before its digits are read, and one scan from the left finds the
// first offending byte whatever the fault: a byte that is neither digit
// nor separator, a field without digits, a field's first digit too many,
// or the separator of a fifth field.
inline Fault ReadAnyForm(const char* text, size_t length,
                         const DigitLimits& limits, Fields* f) {
  size_t pos = 0;
  if (text[0] == '-' || text[0] == '+') {
    f->negative = text[0] == '-';
    pos = 1;
  }
  int count = 1;
  for (size_t i = pos; i < length && count < kRoles; ++i) {
    if (IsSeparator(text[i])) ++count;
  }
  const int first = kRoles - count;
  for (int role = 0; role < first; ++role) {
    f->value[role] = 0;
    f->start[role] = 0;
    f->digits[role] = 0;
  }
  bool tooLarge = false;
  for (int role = first; role < kRoles; ++role) {
    const DigitRun run = ReadDigits(text, length, pos, UINT64_MAX);
    const size_t most = limits.most[role];
    if (run.count() == 0) return Fault{CK_ErrParseMalformed, pos};
    if (most != 0 && run.count() > most) {
      return Fault{CK_ErrParseMalformed, run.start + most};
    }
    if (role == kHours) tooLarge = run.tooLarge;
    pos = run.end;
    f->value[role] = run.value;
    f->start[role] = run.start;
    f->digits[role] = run.count();
    if (role + 1 < kRoles) {
      // Not the last field: a separator follows, or the byte is at fault.
      if (pos == length || !IsSeparator(text[pos])) {
        return Fault{CK_ErrParseMalformed, pos};
      }
      ++pos;
    }
  }
  if (pos != length) return Fault{CK_ErrParseMalformed, pos};
  // Only the hours may hold more than 64 bits: the other fields' digits
  // are limited above.
  f->hoursTooLarge = tooLarge;
  return kNoFault;
}

// The form the writer gives, [sign] HH sep MM sep SS sep FF with two-digit
// hours and frameDigits frames, as two words: "HH:MM:SS" (byte 0 lowest)
// and the last four bytes, which hold the frames' separator and digits
// (after the seconds' last digit when the frames have two). False, and
// nothing read, for any other text.
[[gnu::always_inline]] inline bool ReadWrittenForm(const char* text,
                                                   size_t length,
                                                   uint32_t frameDigits,
                                                   Fields* f) {
  size_t sign = 0;
  if (length > 0 && (text[0] == '-' || text[0] == '+')) sign = 1;
  if (length != sign + 9 + frameDigits) return false;
  const char* p = text + sign;
  const uint64_t head = LoadWord(p);
  // The four bytes from p + 5 + frameDigits: the high half of the word
  // that ends at the text's end.
  const auto tail = static_cast<uint32_t>(LoadWord(p + 1 + frameDigits) >> 32);
  constexpr uint64_t kHeadDigits = 0xFFFF00FFFF00FFFFu;
  const uint32_t tailDigits = frameDigits == 3 ? 0xFFFFFF00u : 0xFFFF00FFu;
  const int tailSeparator = frameDigits == 3 ? 0 : 1;
  if (!AllDigits(head, kHeadDigits) || !AllDigits(tail, tailDigits) ||
      !IsSeparator(p[2]) || !IsSeparator(p[5]) ||
      !IsSeparator(static_cast<char>(ByteAt(tail, tailSeparator)))) {
    return false;
  }
  // '0' off the digits only: a '.' or ',' below it would borrow.
  const uint64_t digits = DigitValues(head, kHeadDigits);
  const auto last = static_cast<uint32_t>(DigitValues(tail, tailDigits));
  uint64_t frames = PairAt(last, tailSeparator + 1);
  if (frameDigits == 3) frames = frames * 10 + ByteAt(last, 3);
  f->negative = sign != 0 && text[0] == '-';
  f->value[kHours] = PairAt(digits, 0);
  f->value[kMinutes] = PairAt(digits, 3);
  f->value[kSeconds] = PairAt(digits, 6);
  f->value[kFrames] = frames;
  f->start[kHours] = sign;
  f->start[kMinutes] = sign + 3;
  f->start[kSeconds] = sign + 6;
  f->start[kFrames] = sign + 9;
  f->digits[kHours] = 2;
  f->digits[kMinutes] = 2;
  f->digits[kSeconds] = 2;
  f->digits[kFrames] = frameDigits;
  return true;
}

// The fields of text[0, length), length > 0: the writer's form as two
// words, else the general form; the first offending byte on failure.
[[gnu::always_inline]] inline Fault ReadFields(const char* text, size_t length,
                                               uint32_t frameDigits,
                                               Fields* f) {
  if (ReadWrittenForm(text, length, frameDigits, f)) return kNoFault;
  return ReadAnyForm(text, length, LimitsFor(frameDigits), f);
}

}  // namespace ck::labels_internal

#endif  // CK_SRC_LABELS_LABEL_TEXT_H
