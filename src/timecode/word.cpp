// The SMPTE ST 12-1 time-address word: a label's BCD digits and flags.
//
// The digits go to fixed places; the four flag bits 23, 15, 7 and 6 change
// meaning with the rate family (ST 12-1 gives the 25-frame family its own
// assignment), so one table per family says where each flag lives. Packing
// and unpacking share that table, and every one of the 32 bits is either a
// digit, the drop-frame flag, or a flag given back by unpacking: a word
// that unpacks packs back to itself.
#include <cstdint>

#include "CK_TimecodeWord.h"
#include "labels/label_text.h"
#include "labels/scanner.h"
#include "timecode/rate.h"

namespace ck::timecode_internal {
namespace {

constexpr uint32_t kColourFrameBit = uint32_t{1} << 31;
constexpr uint32_t kDropFrameBit = uint32_t{1} << 30;

// Where the flags live at a rate: bit numbers in the word.
struct FlagBits {
  int group0, group1, group2, field;
};

constexpr FlagBits kFamily25{23, 6, 15, 7};  // 25 and 50 frames per second
constexpr FlagBits kFamily30{15, 6, 7, 23};  // every other rate
constexpr uint32_t kFlagMask = (uint32_t{1} << 23) | (uint32_t{1} << 15) |
                               (uint32_t{1} << 7) | (uint32_t{1} << 6);

constexpr uint32_t kMaxWordFps = 60;
constexpr uint32_t kMaxDirectFps = 30;  // above: frame pairs

constexpr const FlagBits& FlagsOf(const CK_TimecodeFormat& format) {
  return format.fps == 25 || format.fps == 50 ? kFamily25 : kFamily30;
}

constexpr bool IsPaired(const CK_TimecodeFormat& format) {
  return format.fps > kMaxDirectFps;
}

constexpr uint32_t Bit(int n) { return uint32_t{1} << n; }

uint32_t FlagWord(const FlagBits& at, uint32_t flags) {
  uint32_t word = 0;
  if ((flags & CK_Word_ColourFrame) != 0) word |= kColourFrameBit;
  if ((flags & CK_Word_BinaryGroup0) != 0) word |= Bit(at.group0);
  if ((flags & CK_Word_BinaryGroup1) != 0) word |= Bit(at.group1);
  if ((flags & CK_Word_BinaryGroup2) != 0) word |= Bit(at.group2);
  if ((flags & CK_Word_FieldMark) != 0) word |= Bit(at.field);
  return word;
}

uint32_t FlagsOfWord(const FlagBits& at, uint32_t word, bool paired) {
  uint32_t flags = 0;
  if ((word & kColourFrameBit) != 0) flags |= CK_Word_ColourFrame;
  if ((word & Bit(at.group0)) != 0) flags |= CK_Word_BinaryGroup0;
  if ((word & Bit(at.group1)) != 0) flags |= CK_Word_BinaryGroup1;
  if ((word & Bit(at.group2)) != 0) flags |= CK_Word_BinaryGroup2;
  if (!paired && (word & Bit(at.field)) != 0) flags |= CK_Word_FieldMark;
  return flags;
}

constexpr uint32_t Bcd(uint32_t value) {
  return (value / 10) << 4 | value % 10;
}

// The word of a valid label of 0 to 23 hours, without negative sign.
int32_t Pack(const CK_TimecodeFormat& format, const CK_TimecodeLabel& label,
             uint32_t flags, uint32_t* word) {
  if (format.fps > kMaxWordFps) return CK_ErrWordRate;
  const bool paired = IsPaired(format);
  if ((flags & ~uint32_t{CK_kWordFlagsKnown}) != 0 ||
      (paired && (flags & CK_Word_FieldMark) != 0)) {
    return CK_ErrBadFlags;
  }
  if (label.negative != 0) return CK_ErrNegative;
  if (label.hours > 23) return CK_ErrOutOfRange;
  const FlagBits& at = FlagsOf(format);
  auto frames = static_cast<uint32_t>(label.frames);
  uint32_t w = FlagWord(at, flags);
  if (paired) {
    if (frames % 2 != 0) w |= Bit(at.field);
    frames /= 2;
  }
  if (format.dropLabels != 0) w |= kDropFrameBit;
  w |= Bcd(frames) << 24;
  w |= Bcd(static_cast<uint32_t>(label.seconds)) << 16;
  w |= Bcd(static_cast<uint32_t>(label.minutes)) << 8;
  w |= Bcd(static_cast<uint32_t>(label.hours));
  *word = w;
  return CK_ErrNone;
}

// A BCD field of the word: its tens and units, or false for a units nibble
// above 9.
bool Digits(uint32_t word, int shift, uint32_t tensMask, uint32_t* value) {
  const uint32_t units = (word >> shift) & 0xF;
  const uint32_t tens = (word >> (shift + 4)) & tensMask;
  if (units > 9) return false;
  *value = tens * 10 + units;
  return true;
}

int32_t Unpack(const CK_TimecodeFormat& format, uint32_t word,
               CK_TimecodeLabel* label, uint32_t* flags) {
  if (format.fps > kMaxWordFps) return CK_ErrWordRate;
  const bool paired = IsPaired(format);
  const FlagBits& at = FlagsOf(format);
  uint32_t frames = 0, seconds = 0, minutes = 0, hours = 0;
  if (!Digits(word, 24, 0x3, &frames) || !Digits(word, 16, 0x7, &seconds) ||
      !Digits(word, 8, 0x7, &minutes) || !Digits(word, 0, 0x3, &hours)) {
    return CK_ErrWordDigit;
  }
  if (paired) frames = frames * 2 + ((word & Bit(at.field)) != 0 ? 1 : 0);
  if (seconds > 59 || minutes > 59 || hours > 23 || frames >= format.fps) {
    return CK_ErrWordDigit;
  }
  const bool dropFlag = (word & kDropFrameBit) != 0;
  if (dropFlag && !HasDropFrame(format.rate)) {
    return CK_ErrNoDropFrame;
  }
  if (dropFlag != (format.dropLabels != 0)) return CK_ErrWordDropFlag;
  *label = CK_TimecodeLabel{hours, static_cast<int32_t>(minutes),
                            static_cast<int32_t>(seconds),
                            static_cast<int32_t>(frames), 0};
  *flags = FlagsOfWord(at, word, paired);
  return CK_ErrNone;
}

// Each family places its four flags on the four flag bits, one each.
static_assert((Bit(kFamily25.group0) | Bit(kFamily25.group1) |
               Bit(kFamily25.group2) | Bit(kFamily25.field)) == kFlagMask);
static_assert((Bit(kFamily30.group0) | Bit(kFamily30.group1) |
               Bit(kFamily30.group2) | Bit(kFamily30.field)) == kFlagMask);

constexpr char kHex[] = "0123456789ABCDEF";

}  // namespace
}  // namespace ck::timecode_internal

int32_t CK_TimecodeWordPack(const CK_TimecodeFormat* format, int64_t frame,
                            uint32_t flags, uint32_t* word) {
  if (word == nullptr) return CK_ErrNullPointer;
  const int32_t rc = CK_TimecodeFormatCheck(format);
  if (rc != CK_ErrNone) return rc;
  CK_TimecodeLabel label{};
  const int32_t labelled = CK_TimecodeFrameToLabel(format, frame, &label);
  if (labelled != CK_ErrNone) return labelled;
  return ck::timecode_internal::Pack(*format, label, flags, word);
}

int32_t CK_TimecodeWordPackLabel(const CK_TimecodeFormat* format,
                                 const CK_TimecodeLabel* label, uint32_t flags,
                                 uint32_t* word) {
  if (word == nullptr || label == nullptr) return CK_ErrNullPointer;
  int64_t frame = 0;
  const int32_t rc = CK_TimecodeLabelToFrame(format, label, &frame);
  if (rc != CK_ErrNone) return rc;
  // The frame's label: with the 24-hour wrap a signed record names a frame
  // of the day before, whose label has no sign.
  if (label->negative != 0 && (format->flags & CK_Timecode_RunOnHours) == 0) {
    return CK_TimecodeWordPack(format, frame, flags, word);
  }
  return ck::timecode_internal::Pack(*format, *label, flags, word);
}

int32_t CK_TimecodeWordUnpack(const CK_TimecodeFormat* format, uint32_t word,
                              CK_TimecodeLabel* label, int64_t* frame,
                              uint32_t* flags) {
  int32_t rc = CK_TimecodeFormatCheck(format);
  if (rc != CK_ErrNone) return rc;
  CK_TimecodeLabel read{};
  uint32_t readFlags = 0;
  rc = ck::timecode_internal::Unpack(*format, word, &read, &readFlags);
  if (rc != CK_ErrNone) return rc;
  int64_t named = 0;
  rc = CK_TimecodeLabelToFrame(format, &read, &named);
  if (rc != CK_ErrNone) return rc;
  if (label != nullptr) *label = read;
  if (frame != nullptr) *frame = named;
  if (flags != nullptr) *flags = readFlags;
  return CK_ErrNone;
}

int32_t CK_TimecodeWordText(uint32_t word, char* buffer, size_t bufferSize,
                            size_t* length) {
  if (buffer == nullptr && bufferSize != 0) return CK_ErrNullPointer;
  char text[CK_kTimecodeWordTextMax] = {'0', 'x'};
  for (int i = 0; i < 8; ++i) {
    text[2 + i] = ck::timecode_internal::kHex[(word >> (28 - 4 * i)) & 0xF];
  }
  return ck::labels_internal::Deliver(text, 10, buffer, bufferSize, length);
}

int32_t CK_TimecodeWordParse(const char* text, size_t length, uint32_t* word,
                             size_t* errorOffset) {
  using ck::labels_internal::Fault;
  using ck::labels_internal::HexValue;
  using ck::labels_internal::Report;
  if (word == nullptr || (text == nullptr && length != 0)) {
    return CK_ErrNullPointer;
  }
  if (length == 0) return Report(Fault{CK_ErrParseEmpty, 0}, 0, errorOffset);
  size_t at = 0;
  if (length >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    at = 2;
  }
  const size_t first = at;
  uint32_t value = 0;
  // The form first, to the end: a byte out of it is the fault even after
  // a ninth digit.
  for (; at < length; ++at) {
    const int digit = HexValue(text[at]);
    if (digit < 0) {
      return Report(Fault{CK_ErrParseMalformed, at}, length, errorOffset);
    }
    if (at - first < 8) value = value << 4 | static_cast<uint32_t>(digit);
  }
  if (at == first) {
    return Report(Fault{CK_ErrParseMalformed, at}, length, errorOffset);
  }
  if (at - first > 8) {
    return Report(Fault{CK_ErrParseTooLarge, first}, length, errorOffset);
  }
  *word = value;
  return Report(ck::labels_internal::kNoFault, length, errorOffset);
}
