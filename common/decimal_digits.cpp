#include "common/decimal_digits.h"

#include <charconv>
#include <cstdlib>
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

}  // namespace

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
