#include "common/leading_number.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <system_error>

namespace common {
namespace {

// Exponents beyond this are out of every range already; the cap keeps the sum from
// overflowing.
constexpr long long EXPONENT_CAP = 100000;
// More significant digits than any double needs to be rounded correctly.
constexpr size_t KEPT_DIGITS = 800;
// Digits of a number that the short reading takes: all below 2 to the power 53.
constexpr int MAX_SHORT_DIGITS = 15;

// Reads a text character by character, passing over blanks, tabs and line feeds wherever
// they stand.
struct NumberScanner {
  std::string_view text;
  size_t pos = 0;

  int Peek() {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n')) {
      ++pos;
    }
    return pos < text.size() ? static_cast<unsigned char>(text[pos]) : -1;
  }
  bool Take(int c) {
    if (Peek() != c) return false;
    ++pos;
    return true;
  }
  bool TakeEither(char upper) { return Take(upper) || Take(upper - 'A' + 'a'); }
};

int DigitValue(int c, int radix) {
  int value = 99;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < radix ? value : -1;
}

// "&H" and "&O" numbers. Like the DOS constants they are 16-bit, then 32-bit two's
// complement: &HFFFF is -1, &H10000 is 65536.
double RadixNumber(NumberScanner& in) {
  int radix = 0;
  if (in.TakeEither('H')) radix = 16;
  if (radix == 0 && in.TakeEither('O')) radix = 8;
  if (radix == 0) return 0;
  double value = 0;
  for (int digit = DigitValue(in.Peek(), radix); digit >= 0; digit = DigitValue(in.Peek(), radix)) {
    value = value * radix + digit;
    ++in.pos;
  }
  if (value <= 0xFFFF) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  if (value <= 0xFFFFFFFFu) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return value;
}

// The digits of a number as one integer and a power of ten, as a text for the parser:
// no decimal point, so no locale. Leading zeros are dropped; of a very long run of digits
// all but enough to round correctly, with one sticky "1" standing for any non-zero digit
// dropped.
struct DigitText {
  // Left unset: only the first `length` characters are read, and clearing all would cost
  // more than the parse.
  char text[KEPT_DIGITS + 1 + 24];
  size_t length = 0;
  long long dropped = 0;  // digits past KEPT_DIGITS
  bool nonZeroDropped = false;

  void Add(char digit) {
    if (length == 0 && digit == '0') return;
    if (length < KEPT_DIGITS) {
      text[length++] = digit;
      return;
    }
    ++dropped;
    if (digit != '0') nonZeroDropped = true;
  }
  // Closes the text with the sticky digit and the exponent; returns the exponent written.
  long long Finish(long long exponent) {
    exponent += dropped;
    if (nonZeroDropped) {
      text[length++] = '1';
      --exponent;
    }
    text[length++] = 'e';
    length = static_cast<size_t>(std::to_chars(text + length, std::end(text), exponent).ptr - text);
    return exponent;
  }
};

// Takes the digits at the scanner and returns how many there were.
size_t TakeDigits(NumberScanner& in, DigitText& digits) {
  size_t count = 0;
  for (int c = in.Peek(); c >= '0' && c <= '9'; c = in.Peek()) {
    digits.Add(static_cast<char>(c));
    ++in.pos;
    ++count;
  }
  return count;
}

// An exponent after "E" or "D"; a letter without digits is no exponent and is left unread.
long long TakeExponent(NumberScanner& in) {
  size_t start = in.pos;
  if (!in.TakeEither('E') && !in.TakeEither('D')) return 0;
  bool negative = in.Take('-');
  if (!negative) in.Take('+');
  long long exponent = 0;
  size_t count = 0;
  for (int c = in.Peek(); c >= '0' && c <= '9'; c = in.Peek()) {
    exponent = std::min(exponent * 10 + (c - '0'), EXPONENT_CAP);
    ++in.pos;
    ++count;
  }
  if (count == 0) {
    in.pos = start;
    return 0;
  }
  return negative ? -exponent : exponent;
}

// The correctly rounded value of the digit text, as strtod gives it: beyond the range of a
// double an infinity, below it 0.
double ParseDigits(DigitText& digits, long long exponent) {
  if (digits.length == 0) return 0;  // only zeros
  const auto significant = static_cast<long long>(digits.length);
  const long long written = digits.Finish(exponent);
  double value = 0;
  const std::from_chars_result parsed =
      std::from_chars(digits.text, digits.text + digits.length, value);
  if (parsed.ec == std::errc::result_out_of_range) {
    // The magnitude is about 10 to the power of the last digit's exponent plus the number of
    // digits: far above 1 it overflowed, far below it underflowed.
    return written + significant > 0 ? HUGE_VAL : 0;
  }
  return value;
}

bool IsBlankOfNumber(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool IsDecimalDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The common case, a short number with no blank or exponent inside ("-37.25 Y"), read as a
// whole number divided by a power of ten: both are exact doubles (at most 15 digits), so the
// one division rounds correctly, as strtod does. False where the full reading is needed.
bool ReadShortDecimal(const char* at, const char* end, double& value) {
  static constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  while (at < end && IsBlankOfNumber(*at)) ++at;
  bool negative = false;
  if (at < end && (*at == '-' || *at == '+')) {
    negative = *at == '-';
    ++at;
  }
  // More digits than 15 make the whole number inexact; the count stops the loops early.
  std::uint64_t whole = 0;
  const char* const digitsStart = at;
  const char* digitsEnd =
      end - digitsStart > MAX_SHORT_DIGITS + 1 ? digitsStart + MAX_SHORT_DIGITS + 1 : end;
  for (; at < digitsEnd && IsDecimalDigit(*at); ++at) {
    whole = whole * 10 + static_cast<unsigned>(*at - '0');
  }
  int digits = static_cast<int>(at - digitsStart);
  int decimals = 0;
  const bool point = at < end && *at == '.' && digits <= MAX_SHORT_DIGITS;
  if (point) {
    ++at;
    const char* const fractionStart = at;
    const int room = MAX_SHORT_DIGITS + 1 - digits;
    digitsEnd = end - fractionStart > room ? fractionStart + room : end;
    for (; at < digitsEnd && IsDecimalDigit(*at); ++at) {
      whole = whole * 10 + static_cast<unsigned>(*at - '0');
    }
    decimals = static_cast<int>(at - fractionStart);
    digits += decimals;
  }
  if (digits == 0 || digits > MAX_SHORT_DIGITS) return false;
  // Blanks are passed over: the number ends only where no digit, point or exponent follows.
  while (at < end && IsBlankOfNumber(*at)) ++at;
  if (at < end) {
    const char c = *at;
    if (IsDecimalDigit(c) || (c == '.' && !point)) return false;
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') return false;
  }
  value = static_cast<double>(whole) / POWERS_OF_TEN[decimals];
  if (negative && whole != 0) value = -value;  // a zero has no sign, as in the full reading
  return true;
}

// Every other number: the rule read step by step, the digits parsed as strtod does. Kept out
// of the short reading's way, so that it stays small.
[[gnu::noinline]] double ReadLongNumber(std::string_view text) {
  NumberScanner in{text};
  if (in.Take('&')) return RadixNumber(in);
  bool negative = in.Take('-');
  if (!negative) in.Take('+');
  DigitText digits;
  size_t whole = TakeDigits(in, digits);
  size_t fraction = in.Take('.') ? TakeDigits(in, digits) : 0;
  if (whole + fraction == 0) return 0;
  long long exponent = TakeExponent(in) - static_cast<long long>(fraction);
  double value = ParseDigits(digits, exponent);
  if (value == 0) return 0;
  return negative ? -value : value;
}

}  // namespace

double LeadingNumber(std::string_view text) {
  double shortValue = 0;
  if (ReadShortDecimal(text.data(), text.data() + text.size(), shortValue)) return shortValue;
  return ReadLongNumber(text);
}

std::size_t LeadingNumberLength(std::string_view text) {
  NumberScanner in{text};
  size_t taken = 0;
  const auto takeDigits = [&in, &taken](int radix) {
    size_t count = 0;
    for (int c = in.Peek(); c >= 0 && DigitValue(c, radix) >= 0; c = in.Peek()) {
      taken = ++in.pos;
      ++count;
    }
    return count;
  };
  if (in.Take('&')) {
    const int radix = in.TakeEither('H') ? 16 : (in.TakeEither('O') ? 8 : 0);
    return radix != 0 && takeDigits(radix) > 0 ? taken : 0;
  }
  if (!in.Take('-')) in.Take('+');
  size_t digits = takeDigits(10);
  if (in.Take('.')) {
    taken = in.pos;
    digits += takeDigits(10);
  }
  if (digits == 0) return 0;
  if (in.TakeEither('E') || in.TakeEither('D')) {
    if (!in.Take('-')) in.Take('+');
    takeDigits(10);  // a letter without digits is no exponent and stays outside
  }
  return taken;
}

long long RoundToInteger(double value) {
  if (std::isnan(value)) return 0;
  double rounded = std::nearbyint(value);
  if (rounded >= 9.2233720368547758e18) return LLONG_MAX;
  if (rounded <= -9.2233720368547758e18) return LLONG_MIN;
  return static_cast<long long>(rounded);
}

}  // namespace common
