// The parts of the extension module ck._ck, each bound by its own file.
#ifndef CK_PYTHON_SRC_BINDINGS_H
#define CK_PYTHON_SRC_BINDINGS_H

#include <pybind11/pybind11.h>

#include "CK_Timecode.h"

namespace ck::python {

namespace py = pybind11;

void BindTime(py::module_& module);                // time.cpp
void BindRate(py::module_& module);                // rate.cpp
py::class_<CK_TimecodeFormat> BindTimecodeFormat(  // timecode_format.cpp
    py::module_& module);
void BindVectorised(py::class_<CK_TimecodeFormat>& format);  // vectorised.cpp
void BindFilm(py::module_& module);                          // film.cpp
void BindTimestamps(py::module_& module,                     // timestamp.cpp
                    py::class_<CK_TimecodeFormat>& format);
void BindWord(py::module_& module,  // word.cpp
              py::class_<CK_TimecodeFormat>& format);

// The Python object of a time.
py::object TimeObject(const CK_Time& time);

// "ck.Rate(30000, 1001)": the repr of a rate, which reads back.
std::string RateRepr(const CK_Rate& rate);

}  // namespace ck::python

#endif  // CK_PYTHON_SRC_BINDINGS_H
