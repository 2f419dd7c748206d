#pragma once
// Exact decimal rounding of binary reals. The digits come from the exact value of the
// double (a float converts to it without loss), rounded half up, so the text never depends
// on a second rounding in floating point.
#include <string>

namespace common {

// A magnitude written as digits × 10^(exponent − digits.size() + 1): `exponent` is the
// decimal exponent of the first digit.
struct SignificantDigits {
  std::string digits;
  int exponent = 0;
};

// `magnitude` (finite, > 0) rounded half up to exactly `count` significant digits.
SignificantDigits RoundToSignificant(double magnitude, int count);

// `magnitude` (finite, >= 0) rounded half up to `decimals` places: "12.50", "0.25", "3".
std::string RoundToDecimals(double magnitude, int decimals);

}  // namespace common
