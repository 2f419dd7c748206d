// The leading number through std::from_chars against the reader it replaced, which built the
// digit text and handed it to strtod: both must give the same bits for every text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/leading_number.h"

namespace common {
namespace {

// The earlier reader, kept as it was, as the reference.
namespace reference {

// Applied after every digit, so a long exponent text cannot overflow: the largest intermediate
// value is 100000 * 10 + 9.
constexpr long long EXPONENT_CAP = 100000;
// No double, nor any midpoint between two doubles, has as many as 800 significant digits, so these
// and one mark for a nonzero rest settle every rounding.
constexpr size_t KEPT_DIGITS = 800;

struct NumberScanner {
  std::string_view text;
  size_t pos = 0;

  // Blanks are skipped for good by moving `pos`, which is what lets them stand inside a number.
  // The unsigned cast keeps a byte such as 0xFF apart from -1, the end of the text. A carriage
  // return is not skipped and so ends the number.
  int Peek() {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n')) {
      ++pos;
    }
    return pos < text.size() ? static_cast<unsigned char>(text[pos]) : -1;
  }
  // On a mismatch the character stays, but the blanks before it are already consumed.
  bool Take(int c) {
    if (Peek() != c) return false;
    ++pos;
    return true;
  }
  // Expects an upper-case letter: 'E' - 'A' + 'a' gives 'e'.
  bool TakeEither(char upper) { return Take(upper) || Take(upper - 'A' + 'a'); }
};

// 99 lies above both radices, so a character that is no digit, the end mark -1 and a digit too
// large for the radix (8 in octal) all come out as -1 and end the number.
int DigitValue(int c, int radix) {
  int value = 99;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < radix ? value : -1;
}

// Runs after the '&' is taken. Another letter than H or O gives 0, and so does a letter without
// digits.
double RadixNumber(NumberScanner& in) {
  int radix = 0;
  if (in.TakeEither('H')) radix = 16;
  if (radix == 0 && in.TakeEither('O')) radix = 8;
  if (radix == 0) return 0;
  // Summed as a double, so a long run of digits grows or rounds where an integer would overflow.
  double value = 0;
  for (int digit = DigitValue(in.Peek(), radix); digit >= 0; digit = DigitValue(in.Peek(), radix)) {
    value = value * radix + digit;
    ++in.pos;
  }
  // The size of the value picks the width: FFFF becomes -1 and 8000 becomes -32768, but 10000
  // exceeds 16 bits and stays 65536, while FFFFFFFF is -1 again. The unsigned cast comes first
  // because converting a double beyond the signed range is undefined.
  if (value <= 0xFFFF) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  if (value <= 0xFFFFFFFFu) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return value;
}

// Appends to `digits`, so the whole part and the fraction end up in one string. The count includes
// leading zeros, which the caller needs to place the point.
size_t TakeDigits(NumberScanner& in, std::string& digits) {
  size_t count = 0;
  for (int c = in.Peek(); c >= '0' && c <= '9'; c = in.Peek()) {
    digits += static_cast<char>(c);
    ++in.pos;
    ++count;
  }
  return count;
}

long long TakeExponent(NumberScanner& in) {
  size_t start = in.pos;
  if (!in.TakeEither('E') && !in.TakeEither('D')) return 0;
  bool negative = in.Take('-');
  if (!negative) in.Take('+');
  std::string digits;
  if (TakeDigits(in, digits) == 0) {
    // A letter without digits is no exponent: "1E+" reads as 1, and the position goes back to
    // before the letter.
    in.pos = start;
    return 0;
  }
  long long exponent = 0;
  for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), EXPONENT_CAP);
  return negative ? -exponent : exponent;
}

// Returns what the exponent must gain for the digits cut off. With 900 ones, 800 are kept, a '1'
// is added for the nonzero rest, and 99 is returned.
long long ShortenDigits(std::string& digits) {
  // For zeros alone the search gives npos, and the minimum turns that into erasing the whole
  // string.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.size() <= KEPT_DIGITS) return 0;
  bool nonZeroDropped = digits.find_first_not_of('0', KEPT_DIGITS) != std::string::npos;
  long long dropped = static_cast<long long>(digits.size() - KEPT_DIGITS);
  digits.resize(KEPT_DIGITS);
  // The extra '1' keeps the number just above a tie that the kept digits alone would show. It
  // fills one place, hence one dropped digit less.
  if (nonZeroDropped) {
    digits += '1';
    --dropped;
  }
  return dropped;
}

// Gathers all digits without the point and moves the point into the exponent: "37.25" becomes
// "3725e-2". That text has no decimal point, so strtod's locale does not matter.
double LeadingNumber(std::string_view text) {
  NumberScanner in{text};
  if (in.Take('&')) return RadixNumber(in);
  bool negative = in.Take('-');
  // One sign at most is taken: in "+-1" the '-' is then no digit, and the result is 0.
  if (!negative) in.Take('+');
  std::string digits;
  size_t whole = TakeDigits(in, digits);
  size_t fraction = in.Take('.') ? TakeDigits(in, digits) : 0;
  if (whole + fraction == 0) return 0;
  long long exponent = TakeExponent(in) - static_cast<long long>(fraction);
  exponent += ShortenDigits(digits);
  std::string number = digits + "e" + std::to_string(exponent);
  double value = std::strtod(number.c_str(), nullptr);
  // Zero loses its sign here, so "-0" and "-1e-400" give +0, a difference that the comparison of
  // bits would show.
  if (value == 0) return 0;
  return negative ? -value : value;
}

}  // namespace reference

// Tells +0 from -0, which compare equal as doubles.
std::uint64_t Bits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The unqualified call reaches the reader under test; the earlier one needs its namespace.
void ExpectSameBits(const std::string& text) {
  const double expected = reference::LeadingNumber(text);
  const double got = LeadingNumber(text);
  EXPECT_EQ(Bits(expected), Bits(got)) << '"' << text << "\": " << expected << " / " << got;
}

// `format` must take the precision through a '*' ahead of the value.
std::string Printed(const char* format, double value, int precision) {
  char buffer[1400];
  std::snprintf(buffer, sizeof buffer, format, precision, value);
  return buffer;
}

// The exact decimal expansion of the point halfway between `value` and the next double up,
// in 1 101 digits: the texts where rounding is hardest. `above` puts a 1 in the last digit, far
// behind the digits a reader keeps, which must still decide the tie.
std::string Halfway(double value, bool above) {
  // Needs a long double with at least one mantissa bit more than a double; otherwise the middle
  // would round to one of its two neighbours.
  const long double middle =
      (static_cast<long double>(value) + std::nextafter(value, HUGE_VAL)) / 2;
  char buffer[1400];
  std::snprintf(buffer, sizeof buffer, "%.1100Le", middle);
  std::string text = buffer;
  // The exact expansion ends long before 1100 decimals, so this last digit was 0.
  if (above) text[text.find('e') - 1] = '1';
  return text;
}

// A number text as people and programs write it, with the exponent letter and blanks varied.
std::string Dressed(std::string text, std::mt19937_64& random) {
  const char* letters = "EeDd";
  const size_t e = text.find_first_of("eE");
  if (e != std::string::npos) text[e] = letters[random() % 4];
  // The blank may land anywhere, even between two digits, since both readers skip it there.
  if (random() % 4 == 0) text.insert(random() % (text.size() + 1), 1, " \t\n"[random() % 3]);
  if (random() % 8 == 0) text += "X12";
  return text;
}

// Random bits make every binary exponent equally likely. Infinities and NaN, which are no number
// texts, are replaced by a third.
double RandomDouble(std::mt19937_64& random) {
  const std::uint64_t bits = random();
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return std::isfinite(value) ? value : 1.0 / 3.0;
}

TEST(LeadingNumberExact, EdgeTexts) {
  // Among them are the borders of the range: 1.7976931348623158079e308 still rounds to the largest
  // double, while 2.4703282292062327e-324 lies just below half the smallest one. 9007199254740993
  // is 2^53 + 1, a tie that goes to the even neighbour. The runs of 799 to 901 digits lie around
  // KEPT_DIGITS.
  const std::vector<std::string> texts = {"0",
                                          "-0",
                                          "+0.0",
                                          "0e5",
                                          "1",
                                          "-1",
                                          "37.25",
                                          "-250.13",
                                          "N30",
                                          "  .5",
                                          "5.",
                                          "1E",
                                          "1E+",
                                          "1e-",
                                          "1D308",
                                          "1.7976931348623157E308",
                                          "1.7976931348623158e308",
                                          "1.7976931348623159e308",
                                          "1.797693134862315807e308",
                                          "1.7976931348623158079e308",
                                          "2.2250738585072014e-308",
                                          "2.2250738585072011e-308",
                                          "4.9406564584124654e-324",
                                          "2.4703282292062327e-324",
                                          "2.4703282292062328e-324",
                                          "2.4703282292062327209e-324",
                                          "1e-324",
                                          "3e-324",
                                          "1e-400",
                                          "1e400",
                                          "-1e400",
                                          "1e99999999999",
                                          "0.000e-99999999",
                                          "9007199254740993",
                                          "9007199254740992.5",
                                          "9007199254740993.0000000000000000001",
                                          "0.1",
                                          "0.30000000000000004",
                                          "123456789012345678901234567890",
                                          std::string(799, '9') + "5",
                                          std::string(800, '9') + "5",
                                          std::string(801, '1'),
                                          "0." + std::string(900, '0') + "1e900",
                                          "1" + std::string(900, '0') + "e-900",
                                          "&H1F",
                                          "&HFFFFFFFF",
                                          "&O7777777777777",
                                          "&",
                                          "+-1",
                                          "-.e5",
                                          ". 5 E 1 0"};
  for (const std::string& text : texts) ExpectSameBits(text);
}

TEST(LeadingNumberExact, RandomValuesPrintedAndHalfway) {
  std::mt19937_64 random(16);
  for (int i = 0; i < 20000; ++i) {
    const double value = RandomDouble(random);
    const int precision = static_cast<int>(random() % 26);
    ExpectSameBits(Dressed(Printed("%.*e", value, precision), random));
    // The remainder by 1e12 keeps the fixed form to twelve digits before the point, where a large
    // double would have some three hundred.
    ExpectSameBits(Dressed(Printed("%.*f", std::fmod(value, 1e12), precision), random));
    // Exact ties and texts just above them take turns: i = 0 is above, i = 8 is a tie.
    if (i % 8 == 0) ExpectSameBits(Dressed(Halfway(std::fabs(value), i % 16 == 0), random));
  }
  // Coordinates as NC programs hold them.
  for (int i = 0; i < 20000; ++i) {
    // The cast to a signed type comes before the subtraction, which would wrap around in unsigned
    // arithmetic. The values run from -10000.00 to 10000.00.
    const double value =
        static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) / 100;
    ExpectSameBits(Printed("%.*f", value, 2));
  }
}

TEST(LeadingNumberExact, RandomTexts) {
  std::mt19937_64 random(61);
  // The digits stand four times, 40 of 59 characters, so that longer numbers form between the
  // signs, letters and blanks.
  const std::string alphabet = "0123456789012345678901234567890123456789..+-EeDd \t\n\r&HhOoX,";
  for (int i = 0; i < 100000; ++i) {
    std::string text(random() % 40, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    ExpectSameBits(text);
  }
}

}  // namespace
}  // namespace common
