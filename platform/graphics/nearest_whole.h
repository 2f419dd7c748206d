#pragma once
// Rounding to the nearest whole number, an exact half to the even one: std::nearbyint to the
// bit, the sign of a zero included, in the rounding that the programs never change; inline,
// without the library call that each end of each line would otherwise cost.
#include <cmath>

namespace platform {

// Every double from 2 to the power 52 on is whole.
constexpr double FIRST_WHOLE_DOUBLES = 4503599627370496;

// Added to 2 to the power 52, a smaller value keeps no bit below the units: the addition
// itself rounds it.
inline double NearestWhole(double value) {
  if (!(std::fabs(value) < FIRST_WHOLE_DOUBLES)) return value;  // whole already, or no number
  return std::copysign((std::fabs(value) + FIRST_WHOLE_DOUBLES) - FIRST_WHOLE_DOUBLES, value);
}

}  // namespace platform
