// Reading typed text back into display components and times.
//
// ReadShape (text_shape.h) splits the text into sign, fields and
// separators; the mode that the format description and frame rate select
// then says what the fields mean. Checks run in the order the public header
// documents: empty, malformed, a number too large, a field out of range, a
// label drop-frame timecode skips. Every count is formed in 64 bits and
// checked against the 32-bit range the display components hold.
//
// The description is examined once per call. In timecode mode the text the
// display writes, [-]HH?MM?SS?FF, is first tried as two words
// (ReadFixedTimecodeShape); a text of that shape whose fields pass every
// check becomes components there. Every other text, and every text that
// fails a check, is read by the general reader, so that its code is the
// general reader's.
#include <cstdint>
#include <limits>

#include "CK.h"
#include "display/examine.h"
#include "display/from_components.h"
#include "display/text_reader.h"
#include "display/text_shape.h"
#include "display/timebase.h"
#include "labels/drop_frame.h"

namespace {

using ck::display_internal::Examination;
using ck::display_internal::FixedTimecodeShape;
using ck::display_internal::kMaxShapeFields;
using ck::display_internal::ReadFixedTimecodeShape;
using ck::display_internal::ReadShape;
using ck::display_internal::ShapeResult;
using ck::display_internal::TextShape;
using ck::labels_internal::DropFrameRule;
using ck::labels_internal::FindDropFrameRule;
using ck::labels_internal::IsSkippedLabel;
using ck::labels_internal::LabelIndex;

// The largest value a 32-bit component holds.
constexpr int64_t kMaxComponent = std::numeric_limits<int32_t>::max();

// The most labels a timecode text may name: its frame count must fit a
// 32-bit component too.
constexpr int64_t kMaxTimecodeLabels = kMaxComponent;

// Whether a magnitude, negated when negative is set, fits a 32-bit
// component: up to 2147483647, or 2147483648 for -2147483648, which the
// display writes for a frame number of -2^31.
bool FitsComponent(int64_t magnitude, bool negative) {
  return magnitude <= (negative ? kMaxComponent + 1 : kMaxComponent);
}

bool HasSeparator(const TextShape& shape, char separator) {
  for (int i = 0; i + 1 < shape.fieldCount; ++i) {
    if (shape.separators[i] == separator) return true;
  }
  return false;
}

// [sign] [[[HH sep] MM sep] SS sep] FF, fields read from the right.
int32_t ReadTimecode(const TextShape& shape, const Examination& examination,
                     CK_TimeComponents* components) {
  if (shape.lastFieldNegative || HasSeparator(shape, '+')) {
    return CK_ErrParseMalformed;
  }
  if (shape.tooLarge) return CK_ErrParseTooLarge;

  int64_t field[kMaxShapeFields] = {};  // hours, minutes, seconds, frames
  const int first = kMaxShapeFields - shape.fieldCount;
  for (int i = 0; i < shape.fieldCount; ++i) field[first + i] = shape.fields[i];
  const int64_t hours = field[0];
  const int64_t minutes = field[1];
  const int64_t seconds = field[2];
  const int64_t frames = field[3];
  const int64_t fps = examination.fps;

  // At most 2^31 * 3600 * 100 plus smaller terms: well inside 64 bits.
  const int64_t labels = LabelIndex(hours, minutes, seconds, frames, fps);
  if (labels > kMaxTimecodeLabels) return CK_ErrParseTooLarge;
  if (minutes >= 60 || seconds >= 60 || frames >= fps) {
    return CK_ErrParseFieldRange;
  }
  const DropFrameRule* rule =
      examination.mode.dropFrame ? FindDropFrameRule(fps) : nullptr;
  if (rule != nullptr && IsSkippedLabel(minutes, seconds, frames, *rule)) {
    return CK_ErrParseNoSuchLabel;
  }

  *components = CK_TimeComponents{};
  components->negative = shape.sign == '-' ? 1 : 0;
  components->hours = static_cast<int32_t>(hours);
  components->minutes = static_cast<int32_t>(minutes);
  components->seconds = static_cast<int32_t>(seconds);
  components->frames = static_cast<int32_t>(frames);
  return 0;
}

// [sign] FEET + [-] FRAMES. The pair is negative with a leading '-', or
// with a '-' on the frames when the feet are zero or negative themselves.
int32_t ReadFeetFrames(const TextShape& shape, int32_t framesPerFoot,
                       CK_TimeComponents* components) {
  // A foot of a negative number of frames has no meaning: the display
  // refuses such a description with the same code.
  if (framesPerFoot < 0) return CK_ErrOutOfRange;
  if (shape.fieldCount != 2 || shape.separators[0] != '+') {
    return CK_ErrParseMalformed;
  }
  const int64_t feet = shape.fields[0];
  const int64_t frames = shape.fields[1];
  bool negative = shape.sign == '-';
  if (shape.lastFieldNegative) {
    if (shape.sign == '+' || (!negative && feet != 0)) {
      return CK_ErrParseMalformed;
    }
    negative = true;
  }
  if (shape.tooLarge) return CK_ErrParseTooLarge;

  // Feet and frames each fit a component; their total may not (the display
  // shows a frame number beyond 32 bits, after startFrame, as feet+frames
  // that fit), and CK_ParseTime then finds whether it names a time.
  if (!FitsComponent(feet, negative) || !FitsComponent(frames, negative)) {
    return CK_ErrParseTooLarge;
  }
  if (frames >= framesPerFoot) return CK_ErrParseFieldRange;

  *components = CK_TimeComponents{};
  components->feet = static_cast<int32_t>(negative ? -feet : feet);
  components->frames = static_cast<int32_t>(negative ? -frames : frames);
  return 0;
}

// [sign] DIGITS.
int32_t ReadFrameNumber(const TextShape& shape, CK_TimeComponents* components) {
  if (shape.fieldCount != 1 || shape.lastFieldNegative) {
    return CK_ErrParseMalformed;
  }
  const int64_t frames = shape.fields[0];
  if (shape.tooLarge || !FitsComponent(frames, shape.sign == '-')) {
    return CK_ErrParseTooLarge;
  }
  *components = CK_TimeComponents{};
  components->frames =
      static_cast<int32_t>(shape.sign == '-' ? -frames : frames);
  return 0;
}

// The largest label a two-digit timecode names, 99:99:99:99 at 100 fps,
// is far inside the range ReadTimecode checks.
static_assert(LabelIndex<int64_t>(99, 99, 99, 99,
                                  ck::display_internal::kMaxFps) <=
              kMaxTimecodeLabels);

}  // namespace

namespace ck::display_internal {

int32_t ReadGeneralComponents(const char* text, size_t length,
                              const CK_TimeFormatInfo& info,
                              const Examination& examination,
                              CK_TimeComponents* components) {
  TextShape shape;
  switch (ReadShape(text, length, &shape)) {
    case ShapeResult::kOk:
      break;
    case ShapeResult::kEmpty:
      return CK_ErrParseEmpty;
    case ShapeResult::kMalformed:
      return CK_ErrParseMalformed;
  }
  if (examination.mode.timecode) {
    return ReadTimecode(shape, examination, components);
  }
  if (info.framesPerFoot != 0) {
    return ReadFeetFrames(shape, info.framesPerFoot, components);
  }
  return ReadFrameNumber(shape, components);
}

bool ReadFixedTimecode(const char* text, size_t length,
                       const Examination& examination,
                       CK_TimeComponents* components) {
  FixedTimecodeShape shape;
  if (!ReadFixedTimecodeShape(text, length, &shape)) return false;
  const auto fps = static_cast<uint32_t>(examination.fps);
  // The checks of ReadTimecode that such a shape can fail, all at once:
  // any failure leaves the text to the general reader and its code.
  bool inRange = shape.minutes < 60;
  inRange &= shape.seconds < 60;
  inRange &= shape.frames < fps;
  if (!inRange) return false;
  if (examination.mode.dropFrame) {
    const DropFrameRule* rule = FindDropFrameRule(examination.fps);
    if (rule != nullptr &&
        IsSkippedLabel(shape.minutes, shape.seconds, shape.frames, *rule)) {
      return false;
    }
  }
  *components = CK_TimeComponents{};
  components->negative = shape.negative ? 1 : 0;
  components->hours = static_cast<int32_t>(shape.hours);
  components->minutes = static_cast<int32_t>(shape.minutes);
  components->seconds = static_cast<int32_t>(shape.seconds);
  components->frames = static_cast<int32_t>(shape.frames);
  return true;
}

int32_t ReadComponents(const char* text, size_t length,
                       const CK_TimeFormatInfo& info,
                       const Examination& examination,
                       CK_TimeComponents* components) {
  if (examination.mode.timecode &&
      ReadFixedTimecode(text, length, examination, components)) {
    return 0;
  }
  return ReadGeneralComponents(text, length, info, examination, components);
}

}  // namespace ck::display_internal

// Both flattened, as the display's conversions are (to_components.cpp):
// the examination, the readers and the time of the components in one frame.
[[gnu::flatten]] int32_t CK_ParseTimeComponents(const char* text, size_t length,
                                                const CK_TimeFormatInfo* info,
                                                long frameRate,
                                                CK_TimeComponents* components) {
  return ck::display_internal::ReadComponents(
      text, length, *info,
      ck::display_internal::ExamineWithoutServices(*info, frameRate),
      components);
}

[[gnu::flatten]] int32_t CK_ParseTime(const char* text, size_t length,
                                      const CK_TimeFormatInfo* info,
                                      CK_TimeFormatType formatType,
                                      long frameRate, CK_Time* time) {
  const Examination examination =
      ck::display_internal::ExamineWithoutServices(*info, frameRate);
  CK_TimeComponents components{};
  int32_t rc = ck::display_internal::ReadComponents(text, length, *info,
                                                    examination, &components);
  if (rc != 0) return rc;
  CK_Time result{};
  rc = ck::display_internal::ComponentsToTime(components, *info, formatType,
                                              frameRate, examination, &result);
  if (rc != 0) return rc;
  // The invalid time, or any record of scale 0, is no time.
  if (result.scale == 0) return CK_ErrParseNoTime;
  *time = result;
  return 0;
}
