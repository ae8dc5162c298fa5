// Internal: the text readers' two paths, for the test that compares them.
#ifndef CK_SRC_DISPLAY_TEXT_READER_H
#define CK_SRC_DISPLAY_TEXT_READER_H

#include <cstddef>
#include <cstdint>

#include "CK.h"
#include "display/examine.h"

namespace ck::display_internal {

// The fast path of timecode mode (examination.mode.timecode): the shape
// [-]HH?MM?SS?FF (ReadFixedTimecodeShape) with fields that pass every check.
// Returns true and writes *components, exactly as the general reader does
// for the text; returns false, writing nothing, for any other text.
bool ReadFixedTimecode(const char* text, size_t length,
                       const Examination& examination,
                       CK_TimeComponents* components);

// The general reader: every form and every code, in the order the public
// header documents.
int32_t ReadGeneralComponents(const char* text, size_t length,
                              const CK_TimeFormatInfo& info,
                              const Examination& examination,
                              CK_TimeComponents* components);

// CK_ParseTimeComponents with the description examined
// (ExamineWithoutServices): the fast path, else the general reader.
int32_t ReadComponents(const char* text, size_t length,
                       const CK_TimeFormatInfo& info,
                       const Examination& examination,
                       CK_TimeComponents* components);

}  // namespace ck::display_internal

#endif  // CK_SRC_DISPLAY_TEXT_READER_H
