// Label to label: the source's reader, CK_FrameToFrame, the target's
// writer; one item at a time, or a block of them through the library's
// arrays.
#include "label_converter.h"

#include <cstring>

#include "CK_Timecode.h"
#include "CK_Timestamp.h"
#include "show.h"
#include "text.h"

namespace cktime {
namespace {

// Whether the side's labels name frames with no start time: durations
// never take one, positions only when it is zero.
bool Unshifted(const Format& format) {
  return format.duration || format.startTime.ts.ticks == 0;
}

// Sets count codes to -1, which is not CK_ErrNone: rows that a call does
// not reach (it refused its arguments) stay refused.
void Unwritten(std::vector<int32_t>& codes, size_t count) {
  std::memset(codes.data(), 0xFF, count * sizeof(int32_t));
}

}  // namespace

std::optional<LabelConverter> LabelConverter::For(const Format& from,
                                                  const Format& to) {
  // Bare integers are ticks with --ticks, and --to-ticks writes ticks.
  if (from.display != Display::kTimecode || to.display != Display::kTimecode ||
      !Unshifted(from) || !Unshifted(to) || from.readTicks || to.writeTicks) {
    return std::nullopt;
  }
  return LabelConverter(from, to);
}

bool LabelConverter::Convert(std::string_view item, Output& out) const {
  // The reader takes only a sign, digits and separators, so a text it
  // accepts is no word, ratio, frames or seconds: ReadItem too would have
  // read it as a label.
  const std::string_view text = Trim(item);
  int64_t frame = 0;
  if (CK_TimecodeParse(&from_.labels, text.data(), text.size(), &frame,
                       nullptr) != CK_ErrNone) {
    return false;
  }
  int64_t target = 0;
  if (CK_FrameToFrame(&from_.rate, frame, &to_.rate, to_.rounding, &target) !=
      CK_ErrNone) {
    return false;
  }
  // Every label has a character at least, so 0 is the failure. Two-digit
  // hours are the library's text as it is.
  if (to_.oneDigitHours) {
    return out.AppendInPlace(kShownMax, [&](char* at) -> size_t {
      size_t length = 0;
      return ShowTimecodeFrame(target, to_, at, &length).ok() ? length : 0;
    }) != 0;
  }
  return out.AppendInPlace(kShownMax, [&](char* at) -> size_t {
    size_t length = 0;
    return CK_TimecodeText(&to_.labels, target, at, kShownMax, &length) ==
                   CK_ErrNone
               ? length
               : 0;
  }) != 0;
}

LabelBlock::LabelBlock(const LabelConverter& converter)
    : from_(converter.from()),
      to_(converter.to()),
      frameBase_{converter.from().rate.den, converter.from().rate.num},
      // CK_FrameToFrame takes a frame's start as exact, where the array
      // reads its ticks as written; an exact time read as written keeps
      // floor's answer.
      rounding_(converter.to().rounding == CK_FrameRound_AsWritten
                    ? CK_FrameRound_Floor
                    : converter.to().rounding) {
  Grow(kRows);
}

void LabelBlock::Convert(const std::string_view* items, size_t count,
                         std::string_view* results) {
  // Every row's text stays until the next call: the rows of one call are
  // one round of the arrays.
  if (count > lengths_.size()) Grow(count);
  ConvertRows(items, count, results);
}

void LabelBlock::Grow(size_t rows) {
  labels_.resize(rows * kCell);
  lengths_.resize(rows);
  frames_.resize(rows);
  targets_.resize(rows);
  codes_.resize(rows);
  mapCodes_.resize(rows);
  textCodes_.resize(rows);
  texts_.resize(rows * kShownMax);
  textLengths_.resize(rows);
}

void LabelBlock::ConvertRows(const std::string_view* items, size_t count,
                             std::string_view* results) {
  // Each label trimmed into its cell, as Convert trims it; one too long
  // for a cell gets a length past it, which the reader refuses for the
  // row without reading it.
  char* const labels = labels_.data();
  for (size_t i = 0; i < count; ++i) {
    const std::string_view text = Trim(items[i]);
    const bool fits = text.size() <= kCell;
    if (fits) CopyShort(labels + i * kCell, text.data(), text.size());
    lengths_[i] = fits ? text.size() : kCell + 1;
  }
  Unwritten(codes_, count);
  Unwritten(mapCodes_, count);
  Unwritten(textCodes_, count);
  static_cast<void>(
      CK_TimecodeParseArray(&from_.labels, labels, kCell, lengths_.data(),
                            count, frames_.data(), codes_.data(), nullptr));
  // A row that failed has no frame written; it keeps the one of an
  // earlier block (or 0), which is mapped and written but not used.
  static_cast<void>(
      CK_TimestampToFrameArray(frames_.data(), count, &frameBase_, &to_.rate,
                               rounding_, targets_.data(), mapCodes_.data()));
  char* const texts = texts_.data();
  size_t stride = kTextCell;
  if (to_.oneDigitHours) {
    // Two-digit hours are the library's text as it is; one-digit hours
    // are the tool's, row by row.
    stride = kShownMax;
    for (size_t i = 0; i < count; ++i) {
      textCodes_[i] = ShowTimecodeFrame(targets_[i], to_, texts + i * stride,
                                        &textLengths_[i])
                          .code;
    }
  } else {
    static_cast<void>(CK_TimecodeTextArray(
        &to_.labels, targets_.data(), count, texts, kTextCell,
        textLengths_.data(), textCodes_.data()));
  }
  for (size_t i = 0; i < count; ++i) {
    // CK_FrameToFrame refuses frame INT64_MIN, which as ticks maps.
    const bool ok = (codes_[i] | mapCodes_[i] | textCodes_[i]) == 0 &&
                    frames_[i] != INT64_MIN;
    results[i] = ok ? std::string_view(texts + i * stride, textLengths_[i])
                    : std::string_view();
  }
}

}  // namespace cktime
