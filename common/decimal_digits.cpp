#include "common/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace common {
namespace {

// Enough digits to write any double exactly (the longest exact expansion has 767
// significant digits and 1074 decimals).
constexpr int EXACT_SIGNIFICANT = 780;
constexpr int EXACT_DECIMALS = 1080;
// Digits printed beyond the rounding place on the fast path.
constexpr int GUARD_DIGITS = 3;

std::string Scientific(double magnitude, int precision) {
  std::string text(static_cast<size_t>(precision) + 16, '\0');
  auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                              std::chars_format::scientific, precision);
  text.resize(static_cast<size_t>(result.ptr - text.data()));
  return text;
}

std::string Fixed(double magnitude, int precision) {
  std::string text(static_cast<size_t>(precision) + 330, '\0');
  auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                              std::chars_format::fixed, precision);
  text.resize(static_cast<size_t>(result.ptr - text.data()));
  return text;
}

// The digits of a scientific text "d.ddde+XX" without point, and its exponent.
SignificantDigits SplitScientific(const std::string& text) {
  SignificantDigits split;
  size_t letter = text.find('e');
  for (size_t i = 0; i < letter; ++i) {
    if (text[i] != '.') split.digits += text[i];
  }
  split.exponent = std::atoi(text.c_str() + letter + 1);
  return split;
}

// True when the digits from `place` on are at least half a unit of the place before.
// `guard` are the correctly rounded digits beyond the place; only the exact tie "500"
// leaves the answer open, and then the exact expansion decides.
bool RoundsUp(std::string_view guard, const std::string& exactDigits, size_t place) {
  if (guard != "500") return guard[0] >= '5';
  return place < exactDigits.size() && exactDigits[place] >= '5';
}

// Adds one unit in the last digit of a string of digits (points are passed over).
// Returns false when the carry runs off the front.
bool Increment(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] != '9') {
      ++digits[i];
      return true;
    }
    digits[i] = '0';
  }
  return false;
}

using Wide = unsigned __int128;

// Products and divisors stay below 2^126, so that twice a remainder still fits.
constexpr int WIDE_BITS = 126;
constexpr int MAX_WHOLE_DIGITS = 19;
constexpr int MAX_WIDE_POWER = 38;
constexpr int NARROW_BITS = 64;
// log10 2 as 78913 / 2^18.
constexpr int LOG10_2_SCALED = 78913;
constexpr int LOG10_2_SHIFT = 18;

int BitWidth(Wide x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  const auto low = static_cast<std::uint64_t>(x);
  if (high != 0) return 128 - __builtin_clzll(high);
  return low != 0 ? 64 - __builtin_clzll(low) : 0;
}

// 10^k for k up to 38, its low 64 bits (the whole of it up to 10^19) and its bit width.
struct PowersOfTen {
  Wide of[MAX_WIDE_POWER + 1] = {};
  std::uint64_t low[MAX_WIDE_POWER + 1] = {};
  int width[MAX_WIDE_POWER + 1] = {};
  constexpr PowersOfTen() {
    Wide power = 1;
    for (int k = 0; k <= MAX_WIDE_POWER; ++k) {
      of[k] = power;
      low[k] = static_cast<std::uint64_t>(power);
      for (Wide rest = power; rest != 0; rest >>= 1) ++width[k];
      power *= 10;
    }
  }
};

constexpr PowersOfTen POWERS_OF_TEN;

// 10^k as doubles for k from -MAX_DOUBLE_POWER to MAX_DOUBLE_POWER.
constexpr int MAX_DOUBLE_POWER = 40;
struct DoublePowers {
  double of[2 * MAX_DOUBLE_POWER + 1] = {};
  constexpr DoublePowers() {
    of[MAX_DOUBLE_POWER] = 1;
    for (int k = 1; k <= MAX_DOUBLE_POWER; ++k) {
      of[MAX_DOUBLE_POWER + k] = of[MAX_DOUBLE_POWER + k - 1] * 10;
      of[MAX_DOUBLE_POWER - k] = of[MAX_DOUBLE_POWER - k + 1] / 10;
    }
  }
};
constexpr DoublePowers DOUBLE_POWERS;

// A finite double > 0 as mantissa × 2^exponent, the mantissa odd.
struct BinaryValue {
  std::uint64_t mantissa = 0;
  int exponent = 0;
};

BinaryValue Decompose(double magnitude) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  BinaryValue value;
  value.mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  value.exponent = -1074;
  if (biased != 0) {
    value.mantissa |= std::uint64_t{1} << 52;
    value.exponent = biased - 1075;
  }
  const int zeros = __builtin_ctzll(value.mantissa);
  value.mantissa >>= zeros;
  value.exponent += zeros;
  return value;
}

// The powers of ten that bound the short way's magnitudes; compared with a float they sort it
// exactly (no float lies between 10^k and the double nearest it).
constexpr double SEVEN_DIGIT_BOUNDS[] = {1e-3, 1e-2, 1e-1, 1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
constexpr int FIRST_BOUND_EXPONENT = -3;
constexpr std::uint64_t SEVEN_DIGIT_POWERS[] = {1,      10,      100,      1000,      10000,
                                                100000, 1000000, 10000000, 100000000, 1000000000};

}  // namespace

bool RoundFloatToSevenDigits(float magnitude, std::uint64_t& digits, int& exponent) {
  const double value = magnitude;
  if (!(value >= SEVEN_DIGIT_BOUNDS[0] && value < SEVEN_DIGIT_BOUNDS[10])) return false;
  int first = FIRST_BOUND_EXPONENT;
  while (value >= SEVEN_DIGIT_BOUNDS[first - FIRST_BOUND_EXPONENT + 1]) ++first;
  std::uint32_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  // magnitude = mantissa * 2^-down exactly (a normal float below 2^24 has down > 0).
  const std::uint64_t mantissa = (bits & 0x7FFFFF) | 0x800000;
  const int down = 150 - static_cast<int>(bits >> 23);
  // Seven digits: magnitude * 10^(6 - first), rounded half up; 6 - first is 0 .. 9.
  const std::uint64_t scaled = mantissa * SEVEN_DIGIT_POWERS[6 - first];
  std::uint64_t whole = scaled;
  if (down > 0) {
    whole = scaled >> down;
    if (((scaled >> (down - 1)) & 1) != 0) ++whole;
  } else {
    whole = scaled << -down;
  }
  if (whole == SEVEN_DIGIT_POWERS[7]) {
    whole = SEVEN_DIGIT_POWERS[6];
    ++first;
  }
  digits = whole;
  exponent = first;
  return true;
}

bool RoundToSignificantWhole(double magnitude, int count, std::uint64_t& digits, int& exponent) {
  if (count < 1 || count > MAX_WHOLE_DIGITS) return false;
  const BinaryValue value = Decompose(magnitude);
  const int width = BitWidth(value.mantissa);
  // The value lies in [2^(width-1+e), 2^(width+e)): the first digit's exponent is this
  // estimate (the floor of the power of two times log10 2) or one above it.
  int first = ((width - 1 + value.exponent) * LOG10_2_SCALED) >> LOG10_2_SHIFT;
  // Most of the time one look at the nearest power of ten settles it (the doubles beyond
  // 10^22 are not exact, but the loop below corrects any error).
  if (first + 1 >= -MAX_DOUBLE_POWER && first + 1 <= MAX_DOUBLE_POWER &&
      magnitude >= DOUBLE_POWERS.of[first + 1 + MAX_DOUBLE_POWER]) {
    ++first;
  }
  const std::uint64_t lowest = POWERS_OF_TEN.low[count - 1];
  const std::uint64_t beyond = POWERS_OF_TEN.low[count];
  const int left = std::max(value.exponent, 0);
  const int right = std::max(-value.exponent, 0);
  for (int attempt = 0; attempt < 3; ++attempt) {
    // value × 10^shift as numerator / denominator, both whole.
    const int shift = count - 1 - first;
    const int up = std::max(shift, 0);
    const int down = std::max(-shift, 0);
    if (up > MAX_WIDE_POWER || down > MAX_WIDE_POWER) return false;
    if (width + POWERS_OF_TEN.width[up] + left > WIDE_BITS) return false;
    if (POWERS_OF_TEN.width[down] + right > WIDE_BITS) return false;
    Wide whole = 0;
    bool roundsUp = false;
    if (down == 0 && width + POWERS_OF_TEN.width[up] + left <= NARROW_BITS && right < NARROW_BITS) {
      // Most values: 64 bits are enough.
      const std::uint64_t numerator = (value.mantissa * POWERS_OF_TEN.low[up]) << left;
      const std::uint64_t narrow = numerator >> right;
      const std::uint64_t remainder = numerator - (narrow << right);
      roundsUp = right > 0 && remainder >= (std::uint64_t{1} << (right - 1));
      whole = narrow;
    } else if (down == 0) {
      const Wide numerator = (Wide{value.mantissa} * POWERS_OF_TEN.of[up]) << left;
      whole = numerator >> right;
      const Wide remainder = numerator - (whole << right);
      roundsUp = right > 0 && remainder >= (Wide{1} << (right - 1));
    } else {
      const Wide numerator = Wide{value.mantissa} << left;
      const Wide denominator = POWERS_OF_TEN.of[down] << right;
      whole = numerator / denominator;
      const Wide remainder = numerator - whole * denominator;
      roundsUp = remainder >= denominator - remainder;
    }
    if (whole < lowest) {
      --first;
      continue;
    }
    if (whole >= beyond) {
      ++first;
      continue;
    }
    digits = static_cast<std::uint64_t>(whole) + (roundsUp ? 1 : 0);
    exponent = first;
    if (digits == beyond) {
      digits = lowest;
      ++exponent;
    }
    return true;
  }
  return false;
}

SignificantDigits RoundToSignificant(double magnitude, int count) {
  // Fast path on the stack: "d.ddd...e+XX" with the guard digits behind the count.
  char buffer[64];
  int precision = count - 1 + GUARD_DIGITS;
  *std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude, std::chars_format::scientific,
                 precision)
       .ptr = '\0';
  SignificantDigits rounded;
  rounded.digits.reserve(static_cast<size_t>(count) + 1);
  rounded.digits += buffer[0];
  rounded.digits.append(buffer + 2, static_cast<size_t>(count - 1));
  rounded.exponent = std::atoi(buffer + 3 + precision);
  std::string_view guard(buffer + 1 + count, GUARD_DIGITS);
  std::string exact;
  // A guard of "500" comes from no carry, so the exact digits line up with it.
  if (guard == "500") exact = SplitScientific(Scientific(magnitude, EXACT_SIGNIFICANT)).digits;
  if (RoundsUp(guard, exact, static_cast<size_t>(count)) && !Increment(rounded.digits)) {
    rounded.digits.insert(rounded.digits.begin(), '1');
    rounded.digits.pop_back();
    ++rounded.exponent;
  }
  return rounded;
}

std::string RoundToDecimals(double magnitude, int decimals) {
  std::string text = Fixed(magnitude, decimals + GUARD_DIGITS);
  std::string_view guard = std::string_view(text).substr(text.size() - GUARD_DIGITS);
  std::string exact;
  size_t place = text.size() - GUARD_DIGITS;
  if (guard == "500") exact = Fixed(magnitude, EXACT_DECIMALS);
  bool up = RoundsUp(guard, exact, place);
  text.resize(place);
  if (decimals == 0) text.pop_back();  // the point
  if (up && !Increment(text)) text.insert(text.begin(), '1');
  return text;
}

}  // namespace common
