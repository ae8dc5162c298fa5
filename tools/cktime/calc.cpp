// Evaluating sums: the expression is split into words at white space;
// operators are words of their own, so a term such as "0001+08" or "-3f"
// keeps its own '+' and '-'.
#include "calc.h"

#include <string>

#include "text.h"
#include "time_item.h"

namespace cktime {
namespace {

// The next word of *rest, white space skipped; empty at the end.
std::string_view NextWord(std::string_view* rest) {
  size_t begin = 0;
  while (begin < rest->size() && IsSpace((*rest)[begin])) ++begin;
  size_t end = begin;
  while (end < rest->size() && !IsSpace((*rest)[end])) ++end;
  const std::string_view word = rest->substr(begin, end - begin);
  rest->remove_prefix(end);
  return word;
}

bool IsOperator(std::string_view word) { return word == "+" || word == "-"; }

Status Missing(const std::string& where) {
  return Status::Error(CK_ErrParseMalformed, "a term is missing " + where);
}

Status ReadTerm(std::string_view word, const Format& format, Role role,
                Time* time) {
  if (word.empty()) return Missing("at the end");
  if (IsOperator(word)) return Missing("before '" + std::string(word) + "'");
  Status status = ReadItem(word, format, role, time);
  if (!status.ok()) return status.Prefixed(Quote(word) + ": ");
  return status;
}

}  // namespace

Status EvaluateSum(std::string_view expression, const Format& format,
                   Time* result) {
  std::string_view rest = expression;
  const std::string_view first = NextWord(&rest);
  if (first.empty()) {
    return Status::Error(CK_ErrParseEmpty, "empty expression");
  }
  Time sum;
  Status status = ReadTerm(first, format, Role::kAsFormat, &sum);
  if (!status.ok()) return status;
  for (std::string_view op = NextWord(&rest); !op.empty();
       op = NextWord(&rest)) {
    if (!IsOperator(op)) {
      return Status::Error(CK_ErrParseMalformed,
                           "expected + or - before " + Quote(op));
    }
    Time term;
    status = ReadTerm(NextWord(&rest), format, Role::kAmount, &term);
    if (!status.ok()) return status;
    status = op == "+" ? Add(sum, term, &sum) : Subtract(sum, term, &sum);
    if (!status.ok()) return status;
  }
  *result = sum;
  return Status::Ok();
}

}  // namespace cktime
