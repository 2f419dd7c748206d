#pragma once
// The leading-number rule shared by both programs: the value of the number at the start of
// a text. Blanks, tabs and line feeds are skipped wherever they stand; then sign, digits,
// point, fraction and an exponent with "E" or "D" (either case) are taken as far as they
// form a number. "&H" and "&O" introduce hexadecimal and octal numbers. A text that does not
// begin with a number gives 0.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace common {

// Value of the leading number of `text`, in double precision. A value beyond the range of
// a double gives an infinity of its sign, one below it 0.
double LeadingNumber(std::string_view text);

// How many characters of `text` its leading number takes, up to the last one it reads (blanks
// before and inside it included, none behind it); 0 when the text does not begin with a number
// ("x", "-", ".", "&H"). What follows is the rest of the text: "1OOO" takes 1, "0,5" takes 1.
std::size_t LeadingNumberLength(std::string_view text);

// True when `value` can be held as a single-precision real: finite and within its range. DOS
// stopped with an overflow where a value beyond it was stored.
inline bool FitsSingle(double value) { return std::fabs(value) <= FLT_MAX; }

// Rounds to the nearest whole number, an exact half to the even neighbour, as the DOS
// programs' integer conversion did (2.5 gives 2, 3.5 gives 4, 12.6 gives 13). Values beyond
// the range of long long are held at its ends; NaN gives 0.
long long RoundToInteger(double value);

}  // namespace common
