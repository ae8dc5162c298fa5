// Converting timecode labels between two formats frame to frame, for
// batches of labels: the route most conversions take, without the exact
// time in between.
#ifndef CKTIME_LABEL_CONVERTER_H
#define CKTIME_LABEL_CONVERTER_H

#include <optional>
#include <string_view>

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

 private:
  LabelConverter(const Format& from, const Format& to) : from_(from), to_(to) {}

  const Format& from_;
  const Format& to_;
};

}  // namespace cktime

#endif  // CKTIME_LABEL_CONVERTER_H
