// Fields of delimited lines (CSV): the item of a line is one field, and
// the result goes back in its place or after the last field, every other
// field kept byte for byte.
#ifndef CKTIME_CSV_H
#define CKTIME_CSV_H

#include <string>
#include <string_view>
#include <vector>

#include "output.h"
#include "text.h"

namespace cktime {

// What --column, --delimiter, --header and --append asked for.
struct CsvOptions {
  bool enabled = false;    // --column given
  size_t column = 0;       // 1 up; 0 until a header names it
  std::string columnName;  // --column NAME, found in the header
  char delimiter = ',';    // --delimiter
  // --delimiter space: fields are separated by runs of blanks (spaces and
  // tabs), as in edit decision lists and other text laid out in columns;
  // quotes are bytes like any other, and each line is a record.
  bool blanks = false;
  bool header = false;  // --header: the first line names the columns
  bool append = false;  // --append: the result after the last field
};

// Where a reader of a record's fields stands after a byte (RFC 4180, read
// leniently). A field whose first byte other than white space is a double
// quote is quoted: it runs to the next lone quote ("" inside is one quote
// of the text) and holds delimiters and line breaks as text; bytes after
// its closing quote, up to the delimiter, are kept as they are. A quote
// anywhere else is a byte like any other (12" monitor). A line feed ends
// the record unless it is inside a quoted field.
enum class FieldState : unsigned char {
  kStart,   // at the start of a field: nothing, or white space only, yet
  kBare,    // in a field that is not quoted
  kQuoted,  // inside a quoted field
  kClosed   // just after a quote inside a quoted field: its end, or the
            // first of a doubled quote
};

// The state after byte c, in state. *endsField is set when c is a
// delimiter that ends the field before it.
inline FieldState NextFieldState(FieldState state, char c, char delimiter,
                                 bool* endsField) {
  *endsField = false;
  switch (state) {
    case FieldState::kQuoted:
      return c == '"' ? FieldState::kClosed : FieldState::kQuoted;
    case FieldState::kClosed:
      if (c == '"') return FieldState::kQuoted;  // a doubled quote
      break;
    case FieldState::kStart:
      if (c == delimiter) break;
      if (c == '"') return FieldState::kQuoted;
      return IsSpace(c) ? FieldState::kStart : FieldState::kBare;
    case FieldState::kBare:
      break;
  }
  if (c == delimiter) {
    *endsField = true;
    return FieldState::kStart;
  }
  return FieldState::kBare;
}

// The state after the bytes of text, read from state.
FieldState ScanFields(std::string_view text, char delimiter, FieldState state);

// The fields of one record, as they are written (quotes kept), split at
// each delimiter outside quoted fields (FieldState).
std::vector<std::string_view> SplitFields(std::string_view line,
                                          char delimiter);

// The fields of a line laid out in columns: the runs of bytes other than
// blanks (' ', '\t'), as they are written. Blanks at either end separate
// nothing; a line of blanks has no field.
std::vector<std::string_view> SplitBlankFields(std::string_view line);

// The fields of one record as the options split it: SplitFields at the
// delimiter, or SplitBlankFields.
std::vector<std::string_view> RecordFields(std::string_view line,
                                           const CsvOptions& options);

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

// Appends the record line, whose fields (views into line) the options
// split, with the field at index replaced by value, or value added after
// the line when index is fields.size(). Every other byte is kept: with
// blanks, the runs of blanks between fields too, and an added value
// follows a blank (one space when the line ends without one); an empty
// value adds nothing there.
void AppendRecordWithField(std::string_view line,
                           const std::vector<std::string_view>& fields,
                           size_t index, std::string_view value,
                           const CsvOptions& options, Output& out);

}  // namespace cktime

#endif  // CKTIME_CSV_H
