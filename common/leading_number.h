#pragma once
// The leading-number rule shared by both programs: the value of the number at the start of
// a text. Blanks, tabs and line feeds are skipped wherever they stand; then sign, digits,
// point, fraction and an exponent with "E" or "D" are taken as far as they form a number.
// "&H" and "&O" introduce hexadecimal and octal numbers. A text that does not begin with a
// number gives 0.
#include <string_view>

namespace common {

// Value of the leading number of `text`, in double precision.
double LeadingNumber(std::string_view text);

// Rounds half away from zero to a whole number, as the DOS programs' integer conversion did.
long long RoundToInteger(double value);

}  // namespace common
