// The tables of CK_Names.h but the rates and gauges (ratio_names.cpp),
// built from its lists, and the checks that hold each list to the
// headers' declarations at compile time: every entry names a constant
// that a header declares, with the entry's value; the values ascend; the
// short names follow their family's rule and are unique. (That every
// constant of a family is in its list is held by
// tests/package/names_test.cpp, which reads the headers.)
#include "CK_Names.h"

#include <cstddef>
#include <cstdint>

#include "CK.h"
#include "CK_FeetFrames.h"
#include "CK_Timecode.h"
#include "CK_TimecodeWord.h"
#include "CK_Timestamp.h"
#include "FR.h"
#include "package/names.h"

namespace {

using ck::package_internal::NamesDiffer;
using ck::package_internal::Stripped;
using ck::package_internal::Table;
using ck::package_internal::Terminated;

// Whether the records of a table ascend by Key.
template <typename Record, size_t N, typename Key>
constexpr bool Ascending(const Record (&table)[N], Key key) {
  for (size_t i = 1; i + 1 < N; ++i) {
    if (!(key(table[i - 1]) < key(table[i]))) return false;
  }
  return true;
}

// --- Each entry against its declaration --------------------------------

#define CK_NAMES_CHECK_CODE(cName, value, name, message)                     \
  static_assert((cName) == (value), #cName " differs from its table entry"); \
  static_assert(                                                             \
      Stripped(#cName, "CK_Err", name) || Stripped(#cName, "FR_Err", name),  \
      #cName "'s short name is not its C name without CK_Err");
CK_RESULT_CODES(CK_NAMES_CHECK_CODE)
#undef CK_NAMES_CHECK_CODE

// text is #cName, spelt where the macro's argument is not yet expanded
// (CK_kTimecodeFrameMax is a macro itself).
#define CK_NAMES_CHECK_VALUE(cName, text, value, name, prefix)             \
  static_assert((cName) == (value), text " differs from its table entry"); \
  static_assert(Stripped(text, prefix, name),                              \
                text "'s short name is not its C name without " prefix);
#define CK_NAMES_CHECK_TIMECODE_FLAG(cName, value, name) \
  CK_NAMES_CHECK_VALUE(cName, #cName, value, name, "CK_Timecode_")
CK_TIMECODE_FLAGS(CK_NAMES_CHECK_TIMECODE_FLAG)
#undef CK_NAMES_CHECK_TIMECODE_FLAG
#define CK_NAMES_CHECK_WORD_FLAG(cName, value, name) \
  CK_NAMES_CHECK_VALUE(cName, #cName, value, name, "CK_Word_")
CK_WORD_FLAGS(CK_NAMES_CHECK_WORD_FLAG)
#undef CK_NAMES_CHECK_WORD_FLAG
#define CK_NAMES_CHECK_CONSTANT(cName, value, name) \
  CK_NAMES_CHECK_VALUE(cName, #cName, value, name, "CK_k")
CK_CONSTANTS(CK_NAMES_CHECK_CONSTANT)
#undef CK_NAMES_CHECK_CONSTANT
#undef CK_NAMES_CHECK_VALUE

// Roundings are named by the words the faces take, not by their C names.
#define CK_NAMES_CHECK_ROUNDING(cName, value, name) \
  static_assert((cName) == (value), #cName " differs from its table entry");
CK_FRAME_ROUNDINGS(CK_NAMES_CHECK_ROUNDING)
#undef CK_NAMES_CHECK_ROUNDING

// --- The records' layout ------------------------------------------------

// Integers first, then pointers: the same offsets on every host once the
// pointer size is known, with no padding (CK_Names.h gives both sizes).
constexpr size_t kPointer = sizeof(const char*);
static_assert(offsetof(CK_NamedCode, code) == 0 &&
                  offsetof(CK_NamedCode, reserved) == 4 &&
                  offsetof(CK_NamedCode, cName) == 8 &&
                  offsetof(CK_NamedCode, name) == 8 + kPointer &&
                  offsetof(CK_NamedCode, message) == 8 + 2 * kPointer &&
                  sizeof(CK_NamedCode) == 8 + 3 * kPointer,
              "CK_NamedCode's layout");
static_assert(offsetof(CK_NamedValue, value) == 0 &&
                  offsetof(CK_NamedValue, cName) == 8 &&
                  offsetof(CK_NamedValue, name) == 8 + kPointer &&
                  sizeof(CK_NamedValue) == 8 + 2 * kPointer,
              "CK_NamedValue's layout");
static_assert(offsetof(CK_NamedRatio, num) == 0 &&
                  offsetof(CK_NamedRatio, den) == 4 &&
                  offsetof(CK_NamedRatio, cName) == 8 &&
                  offsetof(CK_NamedRatio, name) == 8 + kPointer &&
                  sizeof(CK_NamedRatio) == 8 + 2 * kPointer,
              "CK_NamedRatio's layout");
static_assert(kPointer == 4 || kPointer == 8, "CK_Names.h's record sizes");

// --- The tables ---------------------------------------------------------

// Each ends with a record of null names, not counted.
constexpr CK_NamedCode kResultCodes[] = {
#define CK_NAMES_CODE(cName, value, name, message) \
  {(value), 0, #cName, name, message},
    CK_RESULT_CODES(CK_NAMES_CODE)
#undef CK_NAMES_CODE
        {0, 0, nullptr, nullptr, nullptr}};

#define CK_NAMES_VALUE(cName, value, name) {(value), #cName, name},
constexpr CK_NamedValue kTimecodeFlags[] = {
    CK_TIMECODE_FLAGS(CK_NAMES_VALUE){0, nullptr, nullptr}};
constexpr CK_NamedValue kWordFlags[] = {
    CK_WORD_FLAGS(CK_NAMES_VALUE){0, nullptr, nullptr}};
constexpr CK_NamedValue kFrameRoundings[] = {
    CK_FRAME_ROUNDINGS(CK_NAMES_VALUE){0, nullptr, nullptr}};
constexpr CK_NamedValue kConstants[] = {
    CK_CONSTANTS(CK_NAMES_VALUE){0, nullptr, nullptr}};
#undef CK_NAMES_VALUE

static_assert(Terminated(kResultCodes) && Terminated(kTimecodeFlags) &&
                  Terminated(kWordFlags) && Terminated(kFrameRoundings) &&
                  Terminated(kConstants),
              "every table ends with a record of null names");
static_assert(NamesDiffer(kResultCodes) && NamesDiffer(kTimecodeFlags) &&
                  NamesDiffer(kWordFlags) && NamesDiffer(kFrameRoundings) &&
                  NamesDiffer(kConstants),
              "two entries of a table have one short name");

static_assert(Ascending(kResultCodes,
                        [](const CK_NamedCode& r) { return r.code; }),
              "the result codes ascend, each value once");
// The single bits ascend, and the combinations (CK_Timecode_Duration)
// follow them.
constexpr bool IsBit(int64_t v) { return v > 0 && (v & (v - 1)) == 0; }
template <size_t N>
constexpr bool BitsAscendThenCombinations(const CK_NamedValue (&table)[N]) {
  for (size_t i = 1; i + 1 < N; ++i) {
    const bool bit = IsBit(table[i].value);
    if (bit &&
        !(IsBit(table[i - 1].value) && table[i - 1].value < table[i].value)) {
      return false;
    }
  }
  return true;
}
static_assert(BitsAscendThenCombinations(kTimecodeFlags),
              "the timecode options ascend, combinations last");
static_assert(BitsAscendThenCombinations(kWordFlags),
              "the word's flags ascend, combinations last");
// The roundings are every value from 0 up: what CK_TimeToFrame accepts.
template <size_t N>
constexpr bool CountsFromZero(const CK_NamedValue (&table)[N]) {
  for (size_t i = 0; i + 1 < N; ++i) {
    if (table[i].value != static_cast<int64_t>(i)) return false;
  }
  return true;
}
static_assert(CountsFromZero(kFrameRoundings),
              "the roundings are 0, 1, 2, ... in order");
// The known-bit masks are the single flags together.
constexpr int64_t SingleBits(const CK_NamedValue* table) {
  int64_t bits = 0;
  for (; table->cName != nullptr; ++table) {
    if (IsBit(table->value)) bits |= table->value;
  }
  return bits;
}
static_assert(SingleBits(kTimecodeFlags) == CK_kTimecodeFlagsKnown,
              "the timecode options are the known bits");
static_assert(SingleBits(kWordFlags) == CK_kWordFlagsKnown,
              "the word's flags are the known bits");

}  // namespace

extern "C" const CK_NamedCode* CK_ResultCodeTable(size_t* count) {
  return Table(kResultCodes, count);
}

extern "C" const CK_NamedValue* CK_TimecodeFlagTable(size_t* count) {
  return Table(kTimecodeFlags, count);
}

extern "C" const CK_NamedValue* CK_WordFlagTable(size_t* count) {
  return Table(kWordFlags, count);
}

extern "C" const CK_NamedValue* CK_FrameRoundingTable(size_t* count) {
  return Table(kFrameRoundings, count);
}

extern "C" const CK_NamedValue* CK_ConstantTable(size_t* count) {
  return Table(kConstants, count);
}
