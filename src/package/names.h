// Compile-time checks on the tables of CK_Names.h, shared by the two
// sources that build them (names.cpp, ratio_names.cpp).
#ifndef CK_PACKAGE_NAMES_H
#define CK_PACKAGE_NAMES_H

#include <cstddef>

namespace ck::package_internal {

constexpr bool SameText(const char* a, const char* b) {
  for (; *a != '\0' || *b != '\0'; ++a, ++b) {
    if (*a != *b) return false;
  }
  return true;
}

constexpr bool StartsWith(const char* text, const char* prefix) {
  for (; *prefix != '\0'; ++text, ++prefix) {
    if (*text != *prefix) return false;
  }
  return true;
}

constexpr size_t Length(const char* text) {
  size_t n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

// Whether name is cName without the prefix.
constexpr bool Stripped(const char* cName, const char* prefix,
                        const char* name) {
  return StartsWith(cName, prefix) && SameText(cName + Length(prefix), name);
}

// A table's records are those before its last, which ends it with null
// names.
template <typename Record, size_t N>
constexpr bool Terminated(const Record (&table)[N]) {
  return table[N - 1].cName == nullptr && table[N - 1].name == nullptr;
}

// Whether no two records of a table have one short name.
template <typename Record, size_t N>
constexpr bool NamesDiffer(const Record (&table)[N]) {
  for (size_t i = 0; i + 1 < N; ++i) {
    for (size_t j = i + 1; j + 1 < N; ++j) {
      if (SameText(table[i].name, table[j].name)) return false;
    }
  }
  return true;
}

// The first record of a table, and the count of its records in *count
// (count may be null).
template <typename Record, size_t N>
const Record* Table(const Record (&table)[N], size_t* count) {
  if (count != nullptr) *count = N - 1;
  return table;
}

}  // namespace ck::package_internal

#endif  // CK_PACKAGE_NAMES_H
