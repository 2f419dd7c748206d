#include "common/number_form.h"

#include "common/leading_number.h"

namespace common {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool EndsNumber(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\''; }

}  // namespace

std::string NumberFormProblem(std::string_view value) {
  const std::size_t length = LeadingNumberLength(value);
  if (length == value.size() || (length > 0 && EndsNumber(value[length]))) return "";
  const std::string problem = Quoted(value) + " ist keine Zahl";
  if (length > 0 && value[length] == ',') return problem + " (Dezimalpunkt statt Komma)";
  if (length > 0) return problem + " (ein Kommentar steht hinter einem Leerzeichen)";
  return problem;
}

}  // namespace common
