// The records of ck._parts (LabelParts, FeetFramesParts, WordContents,
// NamedTuples made in Python), to and from the library's: CK_TimecodeLabel,
// CK_FeetFrames, and what CK_TimecodeWordUnpack writes.
#ifndef CK_PYTHON_SRC_PARTS_H
#define CK_PYTHON_SRC_PARTS_H

#include <pybind11/pybind11.h>

#include <cstdint>

#include "CK_FeetFrames.h"
#include "CK_Timecode.h"

namespace ck::python {

namespace py = pybind11;

// Looks up the classes of ck._parts. Called once, from the module's init.
void LoadPartClasses();

// ck.LabelParts(negative, hours, minutes, seconds, frames) of a label.
py::object LabelPartsObject(const CK_TimecodeLabel& label);

// The label of a ck.LabelParts, or of any tuple of its five fields in its
// order: each an int (or an object with __index__; bools too). TypeError
// for anything else; ck.ArgumentError (PARSE_FIELD_RANGE) for a field
// beyond its record's bits (hours 64, the others 32), as for a field out
// of its range.
CK_TimecodeLabel LabelPartsArgument(py::handle parts);

// ck.FeetFramesParts(negative, feet, frames) of feet+frames.
py::object FeetFramesPartsObject(const CK_FeetFrames& parts);

// The feet+frames of a ck.FeetFramesParts or any tuple of its three
// fields, as LabelPartsArgument reads a label (feet 64 bits, the others
// 32).
CK_FeetFrames FeetFramesPartsArgument(py::handle parts);

// ck.WordContents(frame, parts, flags), flags a ck.WordFlag.
py::object WordContentsObject(int64_t frame, const CK_TimecodeLabel& label,
                              uint32_t flags);

// The flags of a word as a ck.WordFlag.
py::object WordFlagsObject(uint32_t flags);

}  // namespace ck::python

#endif  // CK_PYTHON_SRC_PARTS_H
