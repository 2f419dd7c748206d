#include "common/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/decimal_digits.h"

namespace common {
namespace {

constexpr int SINGLE_DIGITS = 7;
constexpr int DOUBLE_DIGITS = 16;
// Sign, 16 digits, the point and up to 15 zeros after it; or the exponent form.
constexpr std::size_t GENERAL_TEXT_SPACE = 40;

// A text being written into a buffer on the stack.
struct TextBuffer {
  char text[GENERAL_TEXT_SPACE] = {};
  std::size_t size = 0;

  void Add(char c) { text[size++] = c; }
  void Add(const char* from, std::size_t count) {
    std::memcpy(text + size, from, count);
    size += count;
  }
  void AddZeros(std::size_t count) {
    std::memset(text + size, '0', count);
    size += count;
  }
};

// The significant digits of a magnitude, trailing zeros dropped, and the exponent of the first.
struct GeneralDigits {
  char digits[24] = {};
  int count = 0;
  int exponent = 0;
};

// True for a whole `magnitude` below 10^significant (at most 10^16, exact in a double and in
// 64 bits), given as `whole`.
bool WholeBelowLimit(double magnitude, int significant, std::uint64_t& whole) {
  constexpr double LIMITS[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                               1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
  if (significant < 0 || significant > 16 || !(magnitude < LIMITS[significant])) return false;
  whole = static_cast<std::uint64_t>(magnitude);
  return static_cast<double>(whole) == magnitude;
}

GeneralDigits RoundedDigits(double magnitude, int significant) {
  GeneralDigits rounded;
  std::uint64_t whole = 0;
  if (WholeBelowLimit(magnitude, significant, whole)) {
    // A whole number of at most `significant` digits is its own rounding.
    char* end = std::to_chars(rounded.digits, rounded.digits + sizeof rounded.digits, whole).ptr;
    rounded.count = static_cast<int>(end - rounded.digits);
    rounded.exponent = rounded.count - 1;
  } else if (RoundToSignificantWhole(magnitude, significant, whole, rounded.exponent)) {
    char* end = std::to_chars(rounded.digits, rounded.digits + sizeof rounded.digits, whole).ptr;
    rounded.count = static_cast<int>(end - rounded.digits);
  } else {
    const SignificantDigits slow = RoundToSignificant(magnitude, significant);
    slow.digits.copy(rounded.digits, slow.digits.size());
    rounded.count = static_cast<int>(slow.digits.size());
    rounded.exponent = slow.exponent;
  }
  while (rounded.count > 1 && rounded.digits[rounded.count - 1] == '0') --rounded.count;
  return rounded;
}

void AddNonFiniteText(TextBuffer& text, double value) {
  const char* shown = std::isnan(value) ? " nan" : (value < 0 ? "-inf" : " inf");
  text.Add(shown, 4);
}

// Appends the n digits, e the exponent of the last one, in fixed form.
void AddFixedForm(TextBuffer& text, const GeneralDigits& rounded, int e) {
  const int n = rounded.count;
  const auto size = static_cast<std::size_t>(n);
  if (e + n <= 0) {
    text.Add('.');
    text.AddZeros(static_cast<std::size_t>(-(e + n)));
    text.Add(rounded.digits, size);
  } else if (e >= 0) {
    text.Add(rounded.digits, size);
    text.AddZeros(static_cast<std::size_t>(e));
  } else {
    const auto before = static_cast<std::size_t>(e + n);
    text.Add(rounded.digits, before);
    text.Add('.');
    text.Add(rounded.digits + before, size - before);
  }
}

void AddExponentForm(TextBuffer& text, const GeneralDigits& rounded, int exponent, char letter) {
  text.Add(rounded.digits[0]);
  if (rounded.count > 1) {
    text.Add('.');
    text.Add(rounded.digits + 1, static_cast<std::size_t>(rounded.count - 1));
  }
  text.Add(letter);
  text.Add(exponent < 0 ? '-' : '+');
  const int power = std::abs(exponent);
  if (power < 10) text.Add('0');
  text.size = static_cast<std::size_t>(
      std::to_chars(text.text + text.size, text.text + GENERAL_TEXT_SPACE, power).ptr - text.text);
}

// Sign position, then the magnitude rounded half up to `significant` digits, trailing zeros
// dropped; fixed form while the exponent of the last digit and the length stay in range.
TextBuffer GeneralText(double value, int significant, char letter) {
  TextBuffer text;
  if (!std::isfinite(value)) {
    AddNonFiniteText(text, value);
    return text;
  }
  text.Add(value >= 0 ? ' ' : '-');
  if (value == 0) {
    text.Add('0');
    return text;
  }
  const GeneralDigits rounded = RoundedDigits(std::fabs(value), significant);
  const int n = rounded.count;
  const int e = rounded.exponent - n + 1;
  if (std::abs(e) <= significant && e + n <= significant) {
    AddFixedForm(text, rounded, e);
  } else {
    AddExponentForm(text, rounded, e + n - 1, letter);
  }
  return text;
}

// A blank or "-", then all the digits.
TextBuffer IntegerText(long long value) {
  TextBuffer text;
  if (value >= 0) text.Add(' ');
  text.size = static_cast<std::size_t>(
      std::to_chars(text.text + text.size, text.text + GENERAL_TEXT_SPACE, value).ptr - text.text);
  return text;
}

std::string WithoutSign(const TextBuffer& text) {
  return std::string(text.text + 1, text.size - 1);
}

std::string WithBlank(TextBuffer text) {
  text.Add(' ');
  return std::string(text.text, text.size);
}

}  // namespace

std::string GeneralNumberText(float value) {
  const TextBuffer text = GeneralText(value, SINGLE_DIGITS, 'E');
  return std::string(text.text, text.size);
}

std::string GeneralNumberTextDouble(double value) {
  const TextBuffer text = GeneralText(value, DOUBLE_DIGITS, 'D');
  return std::string(text.text, text.size);
}

std::string GeneralIntegerText(long long value) {
  const TextBuffer text = IntegerText(value);
  return std::string(text.text, text.size);
}

std::string PlainNumberText(float value) {
  return WithoutSign(GeneralText(value, SINGLE_DIGITS, 'E'));
}

std::string PlainNumberTextDouble(double value) {
  return WithoutSign(GeneralText(value, DOUBLE_DIGITS, 'D'));
}

std::string PrintedNumber(float value) { return WithBlank(GeneralText(value, SINGLE_DIGITS, 'E')); }

std::string PrintedNumberDouble(double value) {
  return WithBlank(GeneralText(value, DOUBLE_DIGITS, 'D'));
}

std::string PrintedInteger(long long value) { return WithBlank(IntegerText(value)); }

}  // namespace common
