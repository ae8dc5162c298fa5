// Reading a label's text under a format: [sign] [[[HH sep] MM sep] SS sep]
// FF.
//
// The label layer reads the fields (labels/label_text.h); the checks run
// here in the order the public header gives: malformed (the shape, or too
// many digits in a field), too large, field range, a skipped label, a
// negative the format does not show. No byte at or past the length is
// read. Every offset reported is that of the byte the check found at
// fault.
#include <cstddef>
#include <cstdint>

#include "CK_Timecode.h"
#include "labels/label_text.h"
#include "labels/scanner.h"
#include "timecode/format.h"
#include "timecode/label_record.h"
#include "timecode/labels.h"
#include "timecode/rows.h"

namespace ck::timecode_internal {
namespace {

using labels_internal::Fault;
using labels_internal::Fields;
using labels_internal::kFrames;
using labels_internal::kHours;
using labels_internal::kMinutes;
using labels_internal::kNoFault;
using labels_internal::kRoles;
using labels_internal::kSeconds;

template <typename Rule>
[[gnu::always_inline]] inline Fault CheckRanges(const CK_TimecodeFormat& format,
                                                const Rule& rule,
                                                const Fields& f) {
  if (!RunsOnHours(format) && f.value[kHours] >= 24) {
    return Fault{CK_ErrParseFieldRange, f.start[kHours]};
  }
  const uint64_t limit[kRoles] = {0, 60, 60, rule.fps};
  for (int role = kMinutes; role <= kFrames; ++role) {
    if (f.value[role] >= limit[role]) {
      return Fault{CK_ErrParseFieldRange, f.start[role]};
    }
  }
  return kNoFault;
}

// The checks after the range checks, in order: a skipped label, a
// negative the format does not show. Then the frame, and the label the
// format writes for it.
template <typename Rule>
[[gnu::always_inline]] inline Fault Conclude(
    const CK_TimecodeFormat& format, const Rule& rule, const Label& read,
    uint64_t magnitude, size_t framesStart, Label* label, int64_t* frame) {
  if (IsSkipped(rule, read.minutes, read.seconds, read.frames)) {
    return Fault{CK_ErrParseNoSuchLabel, framesStart};
  }
  if (read.negative && magnitude != 0 && !AllowsNegative(format)) {
    return Fault{CK_ErrNegative, 0};
  }
  *frame = SignedFrame(format, rule, read.negative, magnitude);
  *label = read;
  // With the 24-hour wrap a negative label is the day before's: its label
  // is the one the format writes for the frame.
  if (read.negative && !RunsOnHours(format)) {
    *label = SplitMagnitude(static_cast<uint32_t>(*frame), rule);
  }
  return kNoFault;
}

// The writer's form, read as two words (ReadWrittenForm), checked in
// registers: the checks and offsets of the general path below, where two
// digits of hours cannot be too large.
template <typename Rule>
[[gnu::always_inline]] inline Fault ReadWritten(
    const CK_TimecodeFormat& format, const Rule& rule,
    const labels_internal::WrittenLabel& w, Label* label, int64_t* frame) {
  const Label read{w.hours, w.minutes, w.seconds, w.frames, w.negative};
  uint64_t magnitude = 0;
  JoinMagnitude(rule, read, &magnitude);  // below 100 hours: it fits
  if (!RunsOnHours(format) && w.hours >= 24) {
    return Fault{CK_ErrParseFieldRange, w.sign};
  }
  if (w.minutes >= 60) return Fault{CK_ErrParseFieldRange, w.sign + 3};
  if (w.seconds >= 60) return Fault{CK_ErrParseFieldRange, w.sign + 6};
  if (w.frames >= rule.fps) return Fault{CK_ErrParseFieldRange, w.sign + 9};
  return Conclude(format, rule, read, magnitude, w.sign + 9, label, frame);
}

// Reads the text into *label and its frame into *frame, or the fault.
template <typename Rule>
[[gnu::always_inline]] inline Fault ReadLabel(const CK_TimecodeFormat& format,
                                              const Rule& rule,
                                              const char* text, size_t length,
                                              Label* label, int64_t* frame) {
  if (length == 0) return Fault{CK_ErrParseEmpty, 0};
  labels_internal::WrittenLabel w;
  if (labels_internal::ReadWrittenForm(text, length, rule.frameDigits, &w)) {
    return ReadWritten(format, rule, w, label, frame);
  }
  // Every field is written by the reader that succeeds; zeroing the
  // record first would cost more than the fast reader itself.
  Fields f;
  f.hoursTooLarge = false;
  f.negative = false;
  const Fault malformed = labels_internal::ReadAnyForm(
      text, length, labels_internal::LimitsFor(rule.frameDigits), &f);
  if (malformed.code != CK_ErrNone) return malformed;
  // Minutes, seconds and frames now have at most three digits each.
  const Label read{f.value[kHours], static_cast<uint32_t>(f.value[kMinutes]),
                   static_cast<uint32_t>(f.value[kSeconds]),
                   static_cast<uint32_t>(f.value[kFrames]), f.negative};
  uint64_t magnitude = 0;
  if (f.hoursTooLarge || !JoinMagnitude(rule, read, &magnitude)) {
    return Fault{CK_ErrParseTooLarge, f.start[kHours]};
  }
  const Fault range = CheckRanges(format, rule, f);
  if (range.code != CK_ErrNone) return range;
  return Conclude(format, rule, read, magnitude, f.start[kFrames], label,
                  frame);
}

// Reads under each rule and hands the result to Deliver.
template <typename Deliver>
struct ReadWithRule {
  const CK_TimecodeFormat& format;
  const char* text;
  size_t length;
  Deliver deliver;

  template <typename Rule>
  [[gnu::always_inline]] Fault operator()(const Rule& rule) const {
    Label label{};
    int64_t frame = 0;
    const Fault found = ReadLabel(format, rule, text, length, &label, &frame);
    if (found.code == CK_ErrNone) deliver(label, frame);
    return found;
  }
};

// The checks and the call every reader shares; deliver(label, frame)
// writes the result.
template <typename Deliver>
[[gnu::always_inline]] inline int32_t Read(const CK_TimecodeFormat* format,
                                           const char* text, size_t length,
                                           size_t* errorOffset,
                                           Deliver deliver) {
  const int32_t code = VerifyFormat(format);
  if (code != CK_ErrNone) return code;
  if (text == nullptr && length != 0) return CK_ErrNullPointer;
  const Fault fault =
      WithRule(*format, ReadWithRule<Deliver>{*format, text, length, deliver});
  return labels_internal::Report(fault, length, errorOffset);
}

struct DeliverFrame {
  int64_t* frame;
  void operator()(const Label& /*label*/, int64_t found) const {
    *frame = found;
  }
};

struct DeliverLabel {
  CK_TimecodeLabel* label;
  void operator()(const Label& found, int64_t /*frame*/) const {
    *label = ToRecord(found);
  }
};

// A cell's text: up to its first zero byte, or all of it. Eight bytes at
// a time: a byte of w is zero where (w - 0x01...) & ~w & 0x80... has its
// top bit, exactly for the lowest such byte (a borrow runs only upwards).
// No byte past the cell is read.
inline size_t CellLength(const char* cell, size_t cellSize) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kTops = 0x8080808080808080u;
  size_t at = 0;
  for (; cellSize - at >= 8; at += 8) {
    const uint64_t w = labels_internal::LoadWord(cell + at);
    const uint64_t zeros = (w - kOnes) & ~w & kTops;
    if (zeros != 0) {
      return at + static_cast<size_t>(__builtin_ctzll(zeros)) / 8;
    }
  }
  for (; at < cellSize; ++at) {
    if (cell[at] == '\0') return at;
  }
  return cellSize;
}

}  // namespace

int32_t ReadTextRows(const CK_TimecodeFormat& format, const char* cells,
                     size_t cellSize, const size_t* lengths, size_t count,
                     int64_t* frames, int32_t* codes, size_t* offsets) {
  return WithRule(format, [&](const auto& rule) {
    int32_t first = CK_ErrNone;
    const char* cell = cells;
    for (size_t i = 0; i < count; ++i, cell += cellSize) {
      const size_t length =
          lengths != nullptr ? lengths[i] : CellLength(cell, cellSize);
      Fault fault{CK_ErrOutOfRange, 0};  // a length beyond the cell
      if (length <= cellSize) {
        Label label{};
        int64_t frame = 0;
        fault = ReadLabel(format, rule, cell, length, &label, &frame);
        if (fault.code == CK_ErrNone) frames[i] = frame;
      }
      codes[i] = labels_internal::Report(
          fault, length, offsets != nullptr ? &offsets[i] : nullptr);
      if (first == CK_ErrNone) first = fault.code;
    }
    return first;
  });
}

}  // namespace ck::timecode_internal

extern "C" {

int32_t CK_TimecodeParse(const CK_TimecodeFormat* format, const char* text,
                         size_t length, int64_t* frame, size_t* errorOffset) {
  using namespace ck::timecode_internal;
  if (frame == nullptr) return CK_ErrNullPointer;
  return Read(format, text, length, errorOffset, DeliverFrame{frame});
}

int32_t CK_TimecodeParseLabel(const CK_TimecodeFormat* format, const char* text,
                              size_t length, CK_TimecodeLabel* label,
                              size_t* errorOffset) {
  using namespace ck::timecode_internal;
  if (label == nullptr) return CK_ErrNullPointer;
  return Read(format, text, length, errorOffset, DeliverLabel{label});
}

}  // extern "C"
