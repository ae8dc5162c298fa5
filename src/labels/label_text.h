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

// Hours of three digits or more, out of line: only durations of 100 hours
// and more have them, and inline they cost every label registers.
[[gnu::noinline, gnu::cold]] inline char* WriteLongHours(char* out,
                                                         uint64_t hours) {
  return WriteUnsigned(out, hours, 2);
}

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
    p = WriteLongHours(p, label.hours);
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

// What of text fits a buffer too small for it, with a terminating zero
// (nothing for a size of 0), out of line; CK_ErrBufferTooSmall.
[[gnu::noinline, gnu::cold]] inline int32_t DeliverCut(const char* text,
                                                       char* buffer,
                                                       size_t bufferSize) {
  if (bufferSize > 0) {
    std::memcpy(buffer, text, bufferSize - 1);
    buffer[bufferSize - 1] = '\0';
  }
  return CK_ErrBufferTooSmall;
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
  return DeliverCut(text, buffer, bufferSize);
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

// A label in the form the writer gives: its sign and four fields, each of
// two digits (frames two or three).
struct WrittenLabel {
  size_t sign;  // 1 with a sign, else 0: the hours' offset
  bool negative;
  uint32_t hours;
  uint32_t minutes;
  uint32_t seconds;
  uint32_t frames;
};

// Reads [sign] HH sep MM sep SS sep FF, two-digit hours and frameDigits (2
// or 3) frames, with nothing around it, as two words that overlap: the
// head HH?MM?SS and the tail of the last eight bytes, ?SS?FF or ?S?FFF
// after the minutes' last digits. The tail's frames separator joins the
// head's two in one test. The sign is '-' or, with kPlus, '+'. No byte at
// or past length is read. False, and nothing written, for any other text.
template <bool kPlus = true>
[[gnu::always_inline]] inline bool ReadWrittenForm(const char* text,
                                                   size_t length,
                                                   uint32_t frameDigits,
                                                   WrittenLabel* label) {
  const size_t bare = 9 + size_t{frameDigits};
  size_t sign = 0;
  if (length != bare) {
    if (length != bare + 1) return false;
    if (text[0] != '-' && !(kPlus && text[0] == '+')) return false;
    sign = 1;
  }
  const char* p = text + sign;
  const bool three = frameDigits == 3;
  const uint64_t head = LoadWord(p);
  const uint64_t tail = LoadWord(p + 1 + frameDigits);
  constexpr uint64_t kHeadDigits = 0xFFFF00FFFF00FFFFu;
  constexpr uint64_t kSeparators = ~kHeadDigits;
  // The tail: MM?SS?FF (bytes 2 and 5 separators) or M?SS?FFF (1 and 4).
  const uint64_t tailDigits = three ? 0xFFFFFF00FFFF00FFu : kHeadDigits;
  const int tailSeparator = three ? 4 : 5;
  const uint64_t separators =
      (head & kSeparators) | (tail >> (8 * tailSeparator) & 0xFF);
  // One test of the three words' faults: one branch on the whole test.
  const uint64_t faults = NotDigits(head, kHeadDigits) |
                          NotDigits(tail, tailDigits) |
                          NotSeparators(separators, kSeparators | 0xFF);
  if (faults != 0) return false;
  const uint64_t headPairs = PairValues(head, kHeadDigits);
  const uint64_t tailPairs = PairValues(tail, tailDigits);
  label->sign = sign;
  label->negative = sign != 0 && (!kPlus || text[0] == '-');
  label->hours = ByteAt(headPairs, 0);
  label->minutes = ByteAt(headPairs, 3);
  label->seconds = ByteAt(headPairs, 6);
  label->frames = three ? ByteAt(tailPairs, 5) * 10 + (ByteAt(tail, 7) & 0xF)
                        : ByteAt(tailPairs, 6);
  return true;
}

}  // namespace ck::labels_internal

#endif  // CK_SRC_LABELS_LABEL_TEXT_H
