#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/decimal_digits.h"
#include "common/leading_number.h"
#include "common/number_text.h"

namespace common {
namespace {

// The plain text of r split into its digits, the count of digits before the point and the
// exponent after "E" or "D".
struct SplitText {
  std::string digits;
  int integerLength = 0;
  int exponent = 0;
};

SplitText SplitPlainText(const std::string& text) {
  SplitText split;
  bool pointSeen = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.') {
      split.integerLength = static_cast<int>(split.digits.size());
      pointSeen = true;
    } else if (c == 'E' || c == 'D') {
      split.exponent = static_cast<int>(RoundToInteger(LeadingNumber(text.substr(i + 1))));
      break;
    } else {
      split.digits += c;
    }
  }
  if (!pointSeen) split.integerLength = static_cast<int>(split.digits.size());
  return split;
}

constexpr int PLAIN_DIGITS = 7;
constexpr int NC_DECIMALS = 2;
// r's seven digits times 10^(first digit's exponent - 4) are its hundredths; up to 10^12
// they fit in 64 bits.
constexpr int HUNDREDTHS_SHIFT = PLAIN_DIGITS - 1 - NC_DECIMALS;
constexpr int MAX_WHOLE_SHIFT = 12;
constexpr std::size_t NC_TEXT_SPACE = 32;

constexpr std::uint64_t POWERS_OF_TEN[] = {
    1,        10,        100,        1000,        10000,        100000,       1000000,
    10000000, 100000000, 1000000000, 10000000000, 100000000000, 1000000000000};

std::uint64_t PowerOfTen(int k) { return POWERS_OF_TEN[k]; }

// The NC text of r for the standard step straight from its seven rounded digits: the same
// digits the plain text holds, cut at the second decimal, written into `text`; its length, or
// 0 where r's size leaves the 64-bit hundredths.
std::size_t NcTextOfRounded(float r, bool negative, char (&text)[NC_TEXT_SPACE]) {
  std::uint64_t hundredths = 0;
  if (r != 0) {
    std::uint64_t digits = 0;
    int exponent = 0;
    if (!RoundFloatToSevenDigits(std::fabs(r), digits, exponent) &&
        !RoundToSignificantWhole(std::fabs(r), PLAIN_DIGITS, digits, exponent)) {
      return 0;
    }
    const int shift = exponent - HUNDREDTHS_SHIFT;
    if (shift > MAX_WHOLE_SHIFT) return 0;
    if (shift >= 0) {
      hundredths = digits * PowerOfTen(shift);
    } else if (-shift <= PLAIN_DIGITS) {
      hundredths = digits / PowerOfTen(-shift);
    }
  }
  char* at = text;
  // A value that rounds to zero carries no sign.
  if (negative && hundredths != 0) *at++ = '-';
  // Room behind the whole part for the point and two decimals.
  at = std::to_chars(at, text + NC_TEXT_SPACE - NC_DECIMALS - 1, hundredths / 100).ptr;
  const auto cents = static_cast<int>(hundredths % 100);
  *at++ = '.';
  *at++ = static_cast<char>('0' + cents / 10);
  *at++ = static_cast<char>('0' + cents % 10);
  return static_cast<std::size_t>(at - text);
}

}  // namespace

std::string FormatNcNumber(float value, float step) {
  std::string text;
  AppendNcNumber(text, value, step);
  return text;
}

void AppendNcNumber(std::string& text, float value, float step) {
  if (!std::isfinite(value)) {
    text += PlainNumberText(value);
    return;
  }
  // 1. to 3. Round the magnitude to the step, a little below the half step; the step/100
  // keeps the text of r from ending in a run of nines.
  float s = value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f);
  float k = std::floor((std::fabs(value) + step / 2 + 0.0001f) / step);
  float r = s * (k * step + step / 100);
  // Beyond about 3E+36 the quotient leaves the float range (DOS stopped with an overflow);
  // in double precision it stays finite and r is the value again.
  if (!std::isfinite(r)) {
    double wide = std::floor((std::fabs(double{value}) + step / 2 + 0.0001f) / step);
    double widened = std::min(wide * step + step / 100, double{FLT_MAX});
    r = static_cast<float>(s * widened);
  }
  if (step == NC_STEP) {
    char rounded[NC_TEXT_SPACE];
    const std::size_t length = NcTextOfRounded(r, s < 0, rounded);
    if (length > 0) {
      text.append(rounded, length);
      return;
    }
  }
  // 4. to 6. The digits of r's plain text, and where its point falls once the exponent
  // is applied.
  SplitText split = SplitPlainText(PlainNumberText(r));
  std::string& digits = split.digits;
  int integerLength = split.integerLength + split.exponent;
  // 7. Below 1: zeros in front, so that one digit stands before the point.
  if (integerLength < 1) {
    digits.insert(0, static_cast<size_t>(1 - integerLength), '0');
    integerLength = 1;
  }
  // 8. The decimals the step asks for; the 0.00001 keeps log10(0.01) from landing a hair
  // below -2.
  int decimals = -static_cast<int>(std::floor(std::log10(step) + 0.00001f));
  int totalLength = integerLength + decimals;
  // 9. to 11. Cut, not rounded: the rounding is done.
  int length = static_cast<int>(digits.size());
  if (length > totalLength && totalLength >= 0) digits.resize(static_cast<size_t>(totalLength));
  if (static_cast<int>(digits.size()) < totalLength) digits.resize(totalLength, '0');
  if (static_cast<int>(digits.size()) < integerLength) digits.resize(integerLength, '0');
  // 12. The integer digits, then the point and the decimals when there are any.
  std::string result = digits.substr(0, static_cast<size_t>(integerLength));
  if (static_cast<int>(digits.size()) > integerLength) {
    result += "." + digits.substr(static_cast<size_t>(integerLength));
  }
  // 13. A value that rounds to zero carries no sign (the result is digits and a point, so
  // it is zero exactly when no digit is).
  bool nonZero = result.find_first_of("123456789") != std::string::npos;
  if (s < 0 && nonZero) text += '-';
  text += result;
}

}  // namespace common
