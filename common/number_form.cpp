#include "common/number_form.h"

#include "common/leading_number.h"

namespace common {

namespace {

// The value as a message can show it: a control character (a NUL would end the message) as ?.
std::string Quoted(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = '?';
  }
  return "\"" + shown + "\"";
}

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
