#pragma once
// Pi as each DOS program wrote it. The values differ on purpose: each is observable in what
// its program writes or draws, so each keeps its own value and type.
namespace common {

// pravix: the single-precision float its geometry sets at start; 2 pi is computed as 2 * PI.
constexpr float PI = 3.1415927f;

// telban: pi and its multiples written with ten significant digits, held as doubles.
constexpr double PI_TEN_DIGITS = 3.141592654;
constexpr double HALF_PI_TEN_DIGITS = 1.570796327;
constexpr double THREE_HALF_PI_TEN_DIGITS = 4.712388981;
constexpr double TWO_PI_TEN_DIGITS = 6.283185308;
// telban's degrees-to-radians factor, from that pi (not the exact pi / 180).
constexpr double DEG_TO_RAD = PI_TEN_DIGITS / 180;

}  // namespace common
