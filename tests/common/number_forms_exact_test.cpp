// The number forms built from 128-bit whole numbers against the forms they replaced, which
// rounded the digits printed by std::to_chars and split texts: both must give the same text
// for every float and double.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/leading_number.h"
#include "common/number_text.h"

namespace common {
namespace {

// The earlier forms, kept as they were, as the reference.
namespace reference {

// Decimals after the first digit. A double never has that many significant digits, so the printed
// text is exact.
constexpr int EXACT_SIGNIFICANT = 780;
// Digits printed beyond the kept ones to decide the rounding.
constexpr int GUARD_DIGITS = 3;

// The point belongs after the first digit: "250" with exponent 2 is 2.50 * 10^2.
struct SignificantDigits {
  std::string digits;
  int exponent = 0;
};

// The 16 extra places hold the first digit, the point and an exponent such as "e+308". to_chars
// writes no terminator, so the text is cut at its end pointer.
std::string Scientific(double magnitude, int precision) {
  std::string text(static_cast<size_t>(precision) + 16, '\0');
  auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                              std::chars_format::scientific, precision);
  text.resize(static_cast<size_t>(result.ptr - text.data()));
  return text;
}

// Drops the point: "2.50e+02" gives "250" and 2.
SignificantDigits SplitScientific(const std::string& text) {
  SignificantDigits split;
  size_t letter = text.find('e');
  for (size_t i = 0; i < letter; ++i) {
    if (text[i] != '.') split.digits += text[i];
  }
  split.exponent = std::atoi(text.c_str() + letter + 1);
  return split;
}

// The guard digits are themselves rounded, so "500" may stand for 499.6. Only then does the exact
// digit at `place`, the first one not kept, decide: 4 rounds down, 5 rounds up. A true tie
// therefore goes away from zero.
bool RoundsUp(std::string_view guard, const std::string& exactDigits, size_t place) {
  if (guard != "500") return guard[0] >= '5';
  return place < exactDigits.size() && exactDigits[place] >= '5';
}

// Carries from the right, turning 9 into 0. False means every digit was 9 and the string is now
// all zeros, so the caller must add the leading 1.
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

// Expects a finite magnitude above zero. With seven digits, 9999999.5 prints as "9.999999500e+06":
// the kept digits are 9999999, the guard is "500" and the exact digit is 5, so the carry runs
// through and leaves "1000000" with exponent 7.
SignificantDigits RoundToSignificant(double magnitude, int count) {
  char buffer[64];
  int precision = count - 1 + GUARD_DIGITS;
  *std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude, std::chars_format::scientific,
                 precision)
       .ptr = '\0';
  SignificantDigits rounded;
  rounded.digits += buffer[0];
  rounded.digits.append(buffer + 2, static_cast<size_t>(count - 1));
  // The text is one digit, the point, `precision` digits and the letter, so the exponent's sign
  // stands at 3 + precision. The guard begins right after the `count` kept digits and the point.
  rounded.exponent = std::atoi(buffer + 3 + precision);
  std::string_view guard(buffer + 1 + count, GUARD_DIGITS);
  std::string exact;
  if (guard == "500") exact = SplitScientific(Scientific(magnitude, EXACT_SIGNIFICANT)).digits;
  if (RoundsUp(guard, exact, static_cast<size_t>(count)) && !Increment(rounded.digits)) {
    // All nines became zeros: the 1 goes in front, one zero leaves at the end to keep the count,
    // and the exponent rises.
    rounded.digits.insert(rounded.digits.begin(), '1');
    rounded.digits.pop_back();
    ++rounded.exponent;
  }
  return rounded;
}

// The first character is the sign place, as in the finite texts, so PlainNumberText can cut it
// off: both infinities become "inf" there.
std::string NonFiniteText(double value) {
  if (std::isnan(value)) return " nan";
  return value < 0 ? "-inf" : " inf";
}

// The value is `digits` * 10^e. "5" with -3 gives ".005", without a zero before the point; "25"
// with 1 gives "250"; "1225" with -2 gives "12.25".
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

// The power has at least two digits: "15" with exponent 8 gives "1.5E+08".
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

std::string GeneralText(double value, int significant, char letter) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  std::string text;
  // Negative zero is not below zero, so it takes the blank and comes out as " 0".
  text += value >= 0 ? ' ' : '-';
  if (value == 0) return text + "0";
  SignificantDigits rounded = RoundToSignificant(std::fabs(value), significant);
  std::string& digits = rounded.digits;
  digits.erase(digits.find_last_not_of('0') + 1);
  int n = static_cast<int>(digits.size());
  // The power of ten of the last digit left after the trailing zeros are gone.
  int e = rounded.exponent - n + 1;
  // Both the place of the last digit and the length before the point count. With seven digits, 1e7
  // has e = 7 but e + n = 8 and becomes "1E+07"; .0001 stays fixed, while .01234567 has e = -8 and
  // takes the exponent form.
  if (std::abs(e) <= significant && e + n <= significant) {
    AppendFixedForm(text, digits, e);
  } else {
    AppendExponentForm(text, digits, e + n - 1, letter);
  }
  return text;
}

std::string GeneralNumberText(float value) { return GeneralText(value, 7, 'E'); }
std::string GeneralNumberTextDouble(double value) { return GeneralText(value, 16, 'D'); }
std::string PlainNumberText(float value) { return GeneralNumberText(value).substr(1); }

// `integerLength` counts the digits before the point as written; the exponent is not yet applied.
struct SplitText {
  std::string digits;
  int integerLength = 0;
  int exponent = 0;
};

// Expects a text without a sign. "1.5E+08" gives the digits "15", integer length 1 and exponent 8.
SplitText SplitPlainText(const std::string& text) {
  SplitText split;
  bool pointSeen = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.') {
      split.integerLength = static_cast<int>(split.digits.size());
      pointSeen = true;
    } else if (c == 'E' || c == 'D') {
      // These are the current LeadingNumber and RoundToInteger, so this reference depends on them.
      split.exponent = static_cast<int>(RoundToInteger(LeadingNumber(text.substr(i + 1))));
      break;
    } else {
      split.digits += c;
    }
  }
  if (!pointSeen) split.integerLength = static_cast<int>(split.digits.size());
  return split;
}

// Rounds to whole steps as a number, then cuts the digits of its plain text. For 12.34495 and step
// 0.01, k is 1235 and r is about 12.3501, whose digits are cut to "12.35".
std::string FormatNcNumber(float value, float step = NC_STEP) {
  if (!std::isfinite(value)) return PlainNumberText(value);
  float s = value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f);
  float k = std::floor((std::fabs(value) + step / 2 + 0.0001f) / step);
  // The hundredth of a step lifts the value off the step's edge, so that a float slightly too
  // small does not lose a unit in the cut.
  float r = s * (k * step + step / 100);
  // A value such as 3.4e38 divided by 0.01 exceeds the float range. The doubles hold it, and the
  // limit of FLT_MAX keeps the way back to float finite.
  if (!std::isfinite(r)) {
    double wide = std::floor((std::fabs(double{value}) + step / 2 + 0.0001f) / step);
    double widened = std::min(wide * step + step / 100, double{FLT_MAX});
    r = static_cast<float>(s * widened);
  }
  SplitText split = SplitPlainText(PlainNumberText(r));
  std::string& digits = split.digits;
  // Now the exponent moves the point: "1.5E+08" has 1 + 8 = 9 digits before it.
  int integerLength = split.integerLength + split.exponent;
  if (integerLength < 1) {
    // Gives at least one digit before the point: ".005" has length 0, and its digits become
    // "0005".
    digits.insert(0, static_cast<size_t>(1 - integerLength), '0');
    integerLength = 1;
  }
  // The small addition keeps a logarithm slightly under -2 from falling to -3. A step of 0.01
  // gives 2 decimals, a step of 10 gives -1.
  int decimals = -static_cast<int>(std::floor(std::log10(step) + 0.00001f));
  int totalLength = integerLength + decimals;
  int length = static_cast<int>(digits.size());
  // With a step of 10 this cuts into the whole part: 12345 has become 12350.1, "123501" is cut to
  // "1235", and the padding to the integer length below makes it "12350".
  if (length > totalLength && totalLength >= 0) digits.resize(static_cast<size_t>(totalLength));
  if (static_cast<int>(digits.size()) < totalLength) digits.resize(totalLength, '0');
  if (static_cast<int>(digits.size()) < integerLength) digits.resize(integerLength, '0');
  std::string result = digits.substr(0, static_cast<size_t>(integerLength));
  if (static_cast<int>(digits.size()) > integerLength) {
    result += "." + digits.substr(static_cast<size_t>(integerLength));
  }
  // Keeps the sign off a result of zeros alone: -0.001 gives "0.00".
  bool nonZero = result.find_first_of("123456789") != std::string::npos;
  if (s < 0 && nonZero) result.insert(result.begin(), '-');
  return result;
}

// The value is never negated, so the smallest long long works too.
std::string GeneralIntegerText(long long value) {
  std::string digits = std::to_string(value);
  return value < 0 ? digits : " " + digits;
}

}  // namespace reference

// Copies as many bytes as Real has, so Bits must be at least as wide. NaN, infinities and
// subnormal values can come out.
template <typename Real, typename Bits>
Real FromBits(Bits bits) {
  Real value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Every form of a float: the general, plain and printed texts, the NC form and the double
// forms of the same value.
void ExpectSameSingleForms(float value) {
  // ASSERT leaves only this function on a failure; the calling test goes on with its next value.
  ASSERT_EQ(reference::GeneralNumberText(value), GeneralNumberText(value)) << value;
  ASSERT_EQ(reference::PlainNumberText(value), PlainNumberText(value)) << value;
  ASSERT_EQ(reference::GeneralNumberText(value) + " ", PrintedNumber(value)) << value;
  ASSERT_EQ(reference::FormatNcNumber(value), FormatNcNumber(value)) << value;
}

// The plain form is the general text without its sign place, so the sign of a negative value is
// lost in it.
void ExpectSameDoubleForms(double value) {
  ASSERT_EQ(reference::GeneralNumberTextDouble(value), GeneralNumberTextDouble(value)) << value;
  ASSERT_EQ(reference::GeneralNumberTextDouble(value).substr(1), PlainNumberTextDouble(value))
      << value;
}

// Values beside `value`: its neighbours a few units in the last place away.
template <typename Real>
std::vector<Real> Neighbours(Real value) {
  // Seven values: the given one and three on each side. Stepping up from infinity stays there, and
  // NaN stays NaN.
  std::vector<Real> near = {value};
  Real below = value;
  Real above = value;
  for (int step = 0; step < 3; ++step) {
    below = std::nextafter(below, -std::numeric_limits<Real>::infinity());
    above = std::nextafter(above, std::numeric_limits<Real>::infinity());
    near.push_back(below);
    near.push_back(above);
  }
  return near;
}

TEST(NumberFormsExact, EdgeValues) {
  std::vector<double> edges = {0.0,
                               -0.0,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(),
                               FLT_MAX,
                               FLT_MIN,
                               FLT_TRUE_MIN,
                               DBL_MAX,
                               DBL_MIN,
                               DBL_TRUE_MIN,
                               0.5,
                               0.005,
                               0.0049,
                               0.00495,
                               1.005,
                               2.675,
                               9999999.5,
                               12345665.0,
                               1048576.5,
                               16777215.0,
                               16777216.0,
                               9007199254740993.0,
                               1e16,
                               9999999999999999.0,
                               3.4e38,
                               0.0001};
  // Powers of ten and the halves between seven and sixteen digit numbers, where the first
  // digit's place or a tie decides.
  for (int k = -45; k <= 39; ++k) {
    // The exponents span the float range, from its smallest subnormal values near 1e-45 to beyond
    // its largest near 3.4e38.
    edges.push_back(std::pow(10.0, k));
    edges.push_back(5 * std::pow(10.0, k));
    // At seven digits this lies at the carry from 9.999999 to 10. The product is seldom exact, so
    // the neighbours supply both sides of the border.
    edges.push_back(9.9999995 * std::pow(10.0, k));
    edges.push_back(9.9999999999999995 * std::pow(10.0, k));
  }
  for (int k = -320; k <= 308; k += 7) edges.push_back(std::pow(10.0, k));
  for (double edge : edges) {
    for (double sign : {1.0, -1.0}) {
      for (double value : Neighbours(sign * edge)) ExpectSameDoubleForms(value);
      for (float value : Neighbours(static_cast<float>(sign * edge))) {
        ExpectSameSingleForms(value);
      }
    }
  }
}

// Every float's bits are as likely, so every size and every exponent form comes up.
TEST(NumberFormsExact, RandomSingleBits) {
  std::mt19937 random(437);
  for (int i = 0; i < 1000000; ++i) ExpectSameSingleForms(FromBits<float>(random()));
}

// Coordinates and angles as the NC program writes them, many near the half step.
TEST(NumberFormsExact, RandomCoordinates) {
  std::mt19937_64 random(2000);
  std::uniform_real_distribution<float> coordinate(-20000.0f, 20000.0f);
  for (int i = 0; i < 500000; ++i) ExpectSameSingleForms(coordinate(random));
  for (int i = 0; i < 500000; ++i) {
    // Signed before the subtraction, which would otherwise wrap around.
    const auto hundredths = static_cast<std::int64_t>(random() % 200000001) - 100000000;
    // For positive values the rest is 0.0049, where FormatNcNumber begins to round up: 1234 gives
    // 12.3449. The neighbours fall on both sides.
    const float value = static_cast<float>((hundredths + 0.49) / 100.0);
    for (float near : Neighbours(value)) ExpectSameSingleForms(near);
  }
  // Whole numbers up to 500000, exact as floats. Their plain text has no point, so the NC form
  // must add both decimals.
  for (int i = 1; i <= 100000; ++i) ExpectSameSingleForms(static_cast<float>(5 * i));
}

TEST(NumberFormsExact, RandomDoubles) {
  std::mt19937_64 random(16);
  for (int i = 0; i < 1000000; ++i) ExpectSameDoubleForms(FromBits<double>(random()));
  // Short decimals, and ties of the sixteenth digit.
  for (int i = 0; i < 300000; ++i) {
    // Up to seventeen digits, one more than the double form keeps, so the last one decides the
    // rounding.
    const auto whole = static_cast<double>(random() % 100000000000000000ull);
    const double value = whole / std::pow(10.0, static_cast<int>(random() % 30));
    for (double near : Neighbours(value)) ExpectSameDoubleForms(near);
  }
}

TEST(NumberFormsExact, WholeNumbers) {
  std::mt19937_64 random(5);
  std::vector<long long> values = {0,
                                   1,
                                   -1,
                                   9,
                                   10,
                                   99999995,
                                   std::numeric_limits<long long>::max(),
                                   std::numeric_limits<long long>::min()};
  for (int i = 0; i < 100000; ++i) {
    // The cast makes about half of the values negative; the next line adds shorter numbers of both
    // signs.
    values.push_back(static_cast<long long>(random()));
    values.push_back(static_cast<long long>(random() % 100000000) - 50000000);
  }
  for (long long value : values) {
    ASSERT_EQ(reference::GeneralIntegerText(value), GeneralIntegerText(value)) << value;
    ASSERT_EQ(reference::GeneralIntegerText(value) + " ", PrintedInteger(value)) << value;
  }
}

}  // namespace
}  // namespace common
