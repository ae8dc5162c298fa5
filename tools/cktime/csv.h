// Fields of delimited lines (CSV): the item of a line is one field, and
// the result goes back in its place or after the last field, every other
// field kept byte for byte.
#ifndef CKTIME_CSV_H
#define CKTIME_CSV_H

#include <string>
#include <string_view>
#include <vector>

#include "output.h"

namespace cktime {

// What --column, --delimiter, --header and --append asked for.
struct CsvOptions {
  bool enabled = false;    // --column given
  size_t column = 0;       // 1 up; 0 until a header names it
  std::string columnName;  // --column NAME, found in the header
  char delimiter = ',';    // --delimiter
  bool header = false;     // --header: the first line names the columns
  bool append = false;     // --append: the result after the last field
};

// The fields of one line, as they are written (quotes kept), split at the
// delimiter outside double quotes (RFC 4180, within one line: a quoted
// field holds delimiters and doubled quotes, not line breaks).
std::vector<std::string_view> SplitFields(std::string_view line,
                                          char delimiter);

// A field's value: the text inside its quotes with doubled quotes made
// single ("a ""b""" gives a "b"), or the field as it is when unquoted.
std::string FieldValue(std::string_view field);

// Appends value as a field: quoted, its quotes doubled, when it holds the
// delimiter, a quote, a line break or white space at either end.
void AppendField(std::string_view value, char delimiter, Output& out);

// Appends the line's fields with the one at index (0 up) replaced by
// value, or with value after the last field when index is fields.size().
void AppendWithField(const std::vector<std::string_view>& fields, size_t index,
                     std::string_view value, char delimiter, Output& out);

}  // namespace cktime

#endif  // CKTIME_CSV_H
