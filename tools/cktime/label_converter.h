// Converting timecode labels between two formats frame to frame, for
// batches of labels: the route most conversions take, without the exact
// time in between.
#ifndef CKTIME_LABEL_CONVERTER_H
#define CKTIME_LABEL_CONVERTER_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "CK_Timecode.h"
#include "format.h"
#include "output.h"

namespace cktime {

// Where both formats show timecode and no start time shifts either side,
// a source label names frame n, and its target is the frame at the
// target's rate that n's start falls in, rounded as the target rounds
// (CK_FrameToFrame): the result of reading the label as an exact time and
// showing that time, computed from the frame alone.
class LabelConverter {
 public:
  // The converter from `from` to `to`, or nullopt where the conversion
  // needs the exact time: another display on either side, or a start time
  // on a side that has positions.
  static std::optional<LabelConverter> For(const Format& from,
                                           const Format& to);

  // When item is a timecode label that the source reads and whose frame
  // the target shows, appends the target's label to out and returns true.
  // Returns false, having written nothing, for any other item (a word, a
  // ratio, frames or seconds) and for every failure; the general route
  // then gives that item's result or its error.
  bool Convert(std::string_view item, Output& out) const;

  const Format& from() const { return from_; }
  const Format& to() const { return to_; }

 private:
  LabelConverter(const Format& from, const Format& to) : from_(from), to_(to) {}

  const Format& from_;
  const Format& to_;
};

// The converter over a block of items at a time, for batches of lines:
// the labels read with one CK_TimecodeParseArray call, their frames mapped
// with one CK_TimestampToFrameArray call (frame k at a rate is tick k of
// the rate's frame timebase), the targets written with one
// CK_TimecodeTextArray call. Row by row it gives what
// LabelConverter::Convert gives: where it gives a text, Convert appends
// the same; where Convert refuses the item, it gives none. It also leaves
// a label too long for its cell. A row without a text is the caller's to
// take the single way, through Convert and the general route.
class LabelBlock {
 public:
  // The rows its arrays first hold; a call with more grows them.
  static constexpr size_t kRows = 256;
  // A row's cell of source text: a longer label (trimmed) is left to the
  // single route.
  static constexpr size_t kCell = 16;
  // A row's cell of target text: every label fits, and the writer puts
  // it straight into the cell.
  static constexpr size_t kTextCell = CK_kTimecodeTextMax;

  explicit LabelBlock(const LabelConverter& converter);

  // For each i below count, sets results[i] to the text that Convert
  // would append for items[i], or to an empty view where Convert would
  // refuse it or the label is longer than kCell once trimmed. The texts
  // stay valid until the next call.
  void Convert(const std::string_view* items, size_t count,
               std::string_view* results);

 private:
  void ConvertRows(const std::string_view* items, size_t count,
                   std::string_view* results);
  void Grow(size_t rows);  // room for that many rows

  const Format& from_;
  const Format& to_;
  CK_Timebase frameBase_;  // a tick is one frame of the source
  int32_t rounding_;       // the target's, for exact frame starts
  std::vector<char> labels_;
  std::vector<size_t> lengths_;
  std::vector<int64_t> frames_;
  std::vector<int64_t> targets_;
  std::vector<int32_t> codes_;
  std::vector<int32_t> mapCodes_;
  std::vector<int32_t> textCodes_;
  std::vector<char> texts_;  // kTextCell a row, kShownMax (one-digit hours)
  std::vector<size_t> textLengths_;
};

}  // namespace cktime

#endif  // CKTIME_LABEL_CONVERTER_H
