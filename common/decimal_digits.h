#pragma once
// Exact decimal rounding of binary reals. The digits come from the exact value of the
// double (a float converts to it without loss), rounded half up, so the text never depends
// on a second rounding in floating point.
#include <cstdint>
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

// The same rounding as a whole number of exactly `count` digits (at most 19) and the decimal
// exponent of its first digit, worked out in 128-bit integers from the binary value; false
// when the value lies too far from 1 for them (then RoundToSignificant answers).
bool RoundToSignificantWhole(double magnitude, int count, std::uint64_t& digits, int& exponent);

// The same for a float and 7 digits, the rounding of the NC numbers, the short way for the
// magnitudes of a drawing (0.001 up to 10^7); false where RoundToSignificantWhole must answer.
bool RoundFloatToSevenDigits(float magnitude, std::uint64_t& digits, int& exponent);

// `magnitude` (finite, >= 0) rounded half up to `decimals` places: "12.50", "0.25", "3".
std::string RoundToDecimals(double magnitude, int decimals);

}  // namespace common
