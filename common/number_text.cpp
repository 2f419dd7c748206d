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

// Appends the digits D of n digits, e the exponent of the last one, in fixed form.
void AppendFixedForm(std::string& text, const std::string& digits, int e) {
  int n = static_cast<int>(digits.size());
  if (e + n <= 0) {
    text += '.';
    text.append(static_cast<size_t>(-(e + n)), '0');
    text += digits;
  } else if (e >= 0) {
    text += digits;
    text.append(static_cast<size_t>(e), '0');
  } else {
    text.append(digits, 0, static_cast<size_t>(e + n));
    text += '.';
    text.append(digits, static_cast<size_t>(e + n));
  }
}

void AppendExponentForm(std::string& text, const std::string& digits, int exponent, char letter) {
  text += digits[0];
  if (digits.size() > 1) {
    text += '.';
    text.append(digits, 1);
  }
  text += letter;
  text += exponent < 0 ? '-' : '+';
  int power = std::abs(exponent);
  if (power < 10) text += '0';
  text += std::to_string(power);
}

// Sign position, then the magnitude rounded half up to `significant` digits, trailing zeros
// dropped; fixed form while the exponent of the last digit and the length stay in range.
std::string GeneralText(double value, int significant, char letter) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  std::string text;
  text.reserve(24);
  text += value >= 0 ? ' ' : '-';
  if (value == 0) return text + "0";
  SignificantDigits rounded = RoundToSignificant(std::fabs(value), significant);
  std::string& digits = rounded.digits;
  digits.erase(digits.find_last_not_of('0') + 1);
  int n = static_cast<int>(digits.size());
  int e = rounded.exponent - n + 1;
  if (std::abs(e) <= significant && e + n <= significant) {
    AppendFixedForm(text, digits, e);
  } else {
    AppendExponentForm(text, digits, e + n - 1, letter);
  }
  return text;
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
