// Splitting and rebuilding delimited lines.
#include "csv.h"

#include "text.h"

namespace cktime {

// Takes delimited records apart and puts them together again with one field changed. Splitting
// gives views into the line with quotes kept, FieldValue extracts the text of one view, and the
// append functions copy the other views back unaltered, so the line must outlive its fields.
// ScanFields and SplitFields share NextFieldState and so agree on where quoted text ends;
// ScanFields takes and returns the state, which lets a caller carry it from one piece of text to
// the next.
FieldState ScanFields(std::string_view text, char delimiter, FieldState state) {
  bool endsField = false;
  for (const char c : text) {
    state = NextFieldState(state, c, delimiter, &endsField);
  }
  return state;
}

// Gives one field more than there are separating delimiters, so an empty line has one empty field.
// The line "a,b",c splits into "a,b" and c, because the first comma is inside quotes.
std::vector<std::string_view> SplitFields(std::string_view line,
                                          char delimiter) {
  std::vector<std::string_view> fields;
  size_t begin = 0;
  if (line.find('"') == std::string_view::npos) {
    // No quote, no quoted field: every delimiter ends a field.
    for (size_t at = line.find(delimiter); at != std::string_view::npos;
         at = line.find(delimiter, begin)) {
      fields.push_back(line.substr(begin, at - begin));
      begin = at + 1;
    }
    fields.push_back(line.substr(begin));
    return fields;
  }
  FieldState state = FieldState::kStart;
  bool endsField = false;
  for (size_t i = 0; i < line.size(); ++i) {
    state = NextFieldState(state, line[i], delimiter, &endsField);
    if (endsField) {
      fields.push_back(line.substr(begin, i - begin));
      begin = i + 1;
    }
  }
  // The last field has no delimiter after it and is added here. If a quote was left open, it holds
  // the rest of the line.
  fields.push_back(line.substr(begin));
  return fields;
}

namespace {

bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string_view> SplitBlankFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsBlankByte(line[at])) ++at;
    const size_t begin = at;
    while (at < line.size() && !IsBlankByte(line[at])) ++at;
    // Trailing blanks leave at equal to begin, and this test keeps them from adding an empty
    // field.
    if (at > begin) fields.push_back(line.substr(begin, at - begin));
  }
  return fields;
}

std::vector<std::string_view> RecordFields(std::string_view line,
                                           const CsvOptions& options) {
  return options.blanks ? SplitBlankFields(line)
                        : SplitFields(line, options.delimiter);
}

std::string FieldValue(std::string_view field) {
  const std::string_view trimmed = Trim(field);
  // The length test keeps a lone quote from counting as both the opening and the closing one. An
  // unquoted field is returned untrimmed.
  if (trimmed.size() < 2 || trimmed.front() != '"' || trimmed.back() != '"') {
    return std::string(field);
  }
  std::string value;
  const std::string_view inside = trimmed.substr(1, trimmed.size() - 2);
  for (size_t i = 0; i < inside.size(); ++i) {
    value += inside[i];
    // Of two quotes in a row the first has just been added and the second is skipped.
    if (inside[i] == '"' && i + 1 < inside.size() && inside[i + 1] == '"') {
      ++i;
    }
  }
  return value;
}

// The value say "hi" is written as "say ""hi""". An empty value gets no quotes, and is tested
// before front() and back(), which need a character.
void AppendField(std::string_view value, char delimiter, Output& out) {
  const bool quote =
      value.find_first_of(std::string{delimiter, '"', '\n', '\r'}) !=
          std::string_view::npos ||
      (!value.empty() && (IsSpace(value.front()) || IsSpace(value.back())));
  if (!quote) {
    out.Append(value);
    return;
  }
  out.Append('"');
  for (const char c : value) {
    if (c == '"') out.Append('"');
    out.Append(c);
  }
  out.Append('"');
}

void AppendWithField(const std::vector<std::string_view>& fields, size_t index,
                     std::string_view value, char delimiter, Output& out) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i != 0) out.Append(delimiter);
    if (i == index) {
      AppendField(value, delimiter, out);
    } else {
      out.Append(fields[i]);
    }
  }
  // An index beyond the end adds one field, however far beyond it is: no empty fields fill the
  // gap.
  if (index >= fields.size()) {
    out.Append(delimiter);
    AppendField(value, delimiter, out);
  }
}

void AppendRecordWithField(std::string_view line,
                           const std::vector<std::string_view>& fields,
                           size_t index, std::string_view value,
                           const CsvOptions& options, Output& out) {
  if (!options.blanks) {
    AppendWithField(fields, index, value, options.delimiter, out);
    return;
  }
  if (index < fields.size()) {
    // The offset comes from subtracting pointers, so fields must be views into this very line, not
    // into a copy. Copying around the field keeps the spacing: putting B2 at index 1 of "001  AX
    // V" gives "001  B2  V".
    const auto begin = static_cast<size_t>(fields[index].data() - line.data());
    out.Append(line.substr(0, begin));
    out.Append(value);
    out.Append(line.substr(begin + fields[index].size()));
    return;
  }
  out.Append(line);
  // An empty field added after blanks would read as no field at all.
  if (value.empty()) return;
  if (!line.empty() && !IsBlankByte(line.back())) out.Append(' ');
  out.Append(value);
}

}  // namespace cktime
