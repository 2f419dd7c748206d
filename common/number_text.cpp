#include "common/number_text.h"

#include <cmath>
#include <cstdlib>

#include "common/decimal_digits.h"

namespace common {
namespace {

constexpr int SINGLE_DIGITS = 7;
constexpr int DOUBLE_DIGITS = 16;

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return " nan";
  return value < 0 ? "-inf" : " inf";
}

// The digits D of n digits with e the exponent of the last one, in fixed form.
std::string FixedForm(const std::string& digits, int e) {
  int n = static_cast<int>(digits.size());
  if (e + n <= 0) return "." + std::string(static_cast<size_t>(-(e + n)), '0') + digits;
  if (e >= 0) return digits + std::string(static_cast<size_t>(e), '0');
  return digits.substr(0, static_cast<size_t>(e + n)) + "." +
         digits.substr(static_cast<size_t>(e + n));
}

std::string ExponentForm(const std::string& digits, int exponent, char letter) {
  std::string text(1, digits[0]);
  if (digits.size() > 1) text += "." + digits.substr(1);
  text += letter;
  text += exponent < 0 ? '-' : '+';
  std::string power = std::to_string(std::abs(exponent));
  if (power.size() < 2) power.insert(power.begin(), '0');
  return text + power;
}

// Sign position, then the magnitude rounded half up to `significant` digits, trailing zeros
// dropped; fixed form while the exponent of the last digit and the length stay in range.
std::string GeneralText(double value, int significant, char letter) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  std::string text(1, value >= 0 ? ' ' : '-');
  if (value == 0) return text + "0";
  SignificantDigits rounded = RoundToSignificant(std::fabs(value), significant);
  std::string& digits = rounded.digits;
  digits.erase(digits.find_last_not_of('0') + 1);
  int n = static_cast<int>(digits.size());
  int e = rounded.exponent - n + 1;
  if (std::abs(e) <= significant && e + n <= significant) return text + FixedForm(digits, e);
  return text + ExponentForm(digits, e + n - 1, letter);
}

}  // namespace

std::string GeneralNumberText(float value) { return GeneralText(value, SINGLE_DIGITS, 'E'); }

std::string GeneralNumberTextDouble(double value) { return GeneralText(value, DOUBLE_DIGITS, 'D'); }

std::string GeneralIntegerText(long long value) {
  std::string digits = std::to_string(value);
  return value < 0 ? digits : " " + digits;
}

std::string PlainNumberText(float value) { return GeneralNumberText(value).substr(1); }

std::string PlainNumberTextDouble(double value) { return GeneralNumberTextDouble(value).substr(1); }

std::string PrintedNumber(float value) { return GeneralNumberText(value) + " "; }

std::string PrintedNumberDouble(double value) { return GeneralNumberTextDouble(value) + " "; }

std::string PrintedInteger(long long value) { return GeneralIntegerText(value) + " "; }

}  // namespace common
