#pragma once
// What a number line of a configuration file must hold: a number and nothing straight after it
// (a comment stands behind a blank, a tab or an apostrophe). "1OOO", "0,5" and "12mm" are read
// by the leading-number rule as 1, 0 and 12: a typing error that would change every move.
#include <string>
#include <string_view>

namespace common {

// "" when `value` is a number line's value as the file holds it ("0.5", "0.5 Kommentar",
// "0.5'Kommentar", "-100", ""), else what is wrong, in CP437: "\"0,5\" ist keine Zahl
// (Dezimalpunkt statt Komma)".
std::string NumberFormProblem(std::string_view value);

}  // namespace common
