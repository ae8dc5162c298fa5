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

Status ReadTerm(std::string_view word, const Format& format, Role role,
                CK_Time* time) {
  if (word.empty()) return Status::Error("a term is missing at the end");
  if (IsOperator(word)) {
    return Status::Error("a term is missing before '" + std::string(word) +
                         "'");
  }
  Status status = ParseTimeItem(word, format, role, time);
  if (!status.ok()) return Status::Error(Quote(word) + ": " + status.message);
  return status;
}

}  // namespace

Status EvaluateSum(std::string_view expression, const Format& format,
                   CK_Time* result) {
  std::string_view rest = expression;
  const std::string_view first = NextWord(&rest);
  if (first.empty()) return Status::Error("empty expression");
  CK_Time sum{};
  Status status = ReadTerm(first, format, Role::kAsFormat, &sum);
  if (!status.ok()) return status;
  for (std::string_view op = NextWord(&rest); !op.empty();
       op = NextWord(&rest)) {
    if (!IsOperator(op)) {
      return Status::Error("expected + or - before " + Quote(op));
    }
    CK_Time term{};
    status = ReadTerm(NextWord(&rest), format, Role::kAmount, &term);
    if (!status.ok()) return status;
    const int32_t rc = op == "+" ? CK_AddTime(&sum, &term, &sum)
                                 : CK_SubTime(&sum, &term, &sum);
    if (rc != 0) return Status::Error(CK_ErrorText(rc));
  }
  *result = sum;
  return Status::Ok();
}

}  // namespace cktime
