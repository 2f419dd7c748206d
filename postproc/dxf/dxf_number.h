#pragma once
// Numbers of a DXF file by the leading-number rule, with the forms CAD writes (group codes,
// "12.5", "-0.25") read directly: the same value, without the rule's general scan.
#include <cstdint>
#include <iterator>
#include <string_view>

namespace postproc {

// A plain decimal ([-]digits[.digits]) whose digits, read as one whole number, and whose power
// of ten are both exact in a double: their quotient is the correctly rounded value, as the
// rule gives it (and no negative zero). False, and `value` untouched, for any other text.
inline constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline bool ReadShortDecimal(std::string_view text, double& value) {
  // Below 2^53 however the next digit comes (a few that would still fit go the long way).
  constexpr std::uint64_t MOST_BEFORE_A_DIGIT = ((std::uint64_t{1} << 53) - 9) / 10;
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at < end && *at == '-';
  if (negative) ++at;
  std::uint64_t digits = 0;
  int decimals = 0;
  bool point = false;
  bool digit = false;
  for (; at < end; ++at) {
    const unsigned d = static_cast<unsigned char>(*at) - unsigned{'0'};
    if (d <= 9) {
      if (digits > MOST_BEFORE_A_DIGIT) return false;
      digits = digits * 10 + d;
      digit = true;
      decimals += point ? 1 : 0;
    } else if (*at == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (!digit || decimals >= static_cast<int>(std::size(EXACT_POWERS_OF_TEN))) {
    return false;
  }
  const double magnitude = static_cast<double>(digits) / EXACT_POWERS_OF_TEN[decimals];
  value = negative && magnitude != 0 ? -magnitude : magnitude;
  return true;
}

// common::LeadingNumber(text), exactly, for every text.
double DxfNumberByRule(std::string_view text);

// common::LeadingNumber(text), exactly.
inline double DxfNumber(std::string_view text) {
  double value = 0;
  return ReadShortDecimal(text, value) ? value : DxfNumberByRule(text);
}

// Whole numbers are 16-bit, as the DOS program kept them: the value rounded and held to
// -32768 .. 32767.
int SmallInteger(double value);

// SmallInteger(DxfNumber(text)); group codes of up to four digits the short way.
inline int SmallIntegerOf(std::string_view text) {
  if (!text.empty() && text.size() <= 4) {
    int value = 0;
    bool digits = true;
    for (const char c : text) {
      digits = digits && c >= '0' && c <= '9';
      value = value * 10 + (c - '0');
    }
    if (digits) return value;
  }
  return SmallInteger(DxfNumber(text));
}

}  // namespace postproc
