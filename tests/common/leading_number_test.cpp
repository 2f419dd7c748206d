#include "common/leading_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace common {
namespace {

TEST(LeadingNumber, Table) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12.5", 12.5},
      {"  -3", -3},
      {"+7", 7},
      {"1 2", 12},  // blanks are skipped inside the number too
      {"\t1\n2 . 5", 12.5},
      {"- 5", -5},
      {".5", 0.5},
      {"5.", 5},
      {"1.5E3", 1500},
      {"1.5e-3", 0.0015},
      {"2D2", 200},
      {"2d+2", 200},
      {"1E", 1},  // a letter without digits is no exponent
      {"1E+", 1},
      {"3X10", 3},  // reading stops at the first other character
      {"1.2.3", 1.2},
      {"1,5", 1},
      {"G1", 0},  // not a number at the start
      {"", 0},
      {"-", 0},
      {".", 0},
      {"--5", 0},
      {"\r5", 0},  // a carriage return is no blank
      {"&H1F", 31},
      {"&hff", 255},
      {"&HFFFF", -1},  // 16-bit two's complement, as the DOS constants
      {"&H8000", -32768},
      {"&H10000", 65536},
      {"&O17", 15},
      {"&o777", 511},
      {"&H", 0},
      {"&17", 0},
      {"0.1", 0.1},
      {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value, LeadingNumber(c.text)) << '"' << c.text << '"';
  }
}

// Where the number ends: what follows it is the text's own.
TEST(LeadingNumberLength, TheCharactersTheNumberTakes) {
  const struct {
    const char* text;
    std::size_t length;
  } cases[] = {
      {"12.5", 4},       {"1OOO", 1},   {"0,5", 1},  {"12mm", 2}, {"12 x", 2}, {"1 2", 3},
      {"\t1\n2 . 5", 8}, {" 7", 2},     {"-5", 2},   {"- 5", 3},  {".5", 2},   {"5.", 2},
      {"5.x", 2},        {"1.5E3x", 5}, {"2d+2", 4}, {"1E", 1},   {"1E+", 1},  {"1E+x", 1},
      {"1.2.3", 3},      {"&H1Fz", 4},  {"&o17", 4}, {"&H", 0},   {"&17", 0},  {"", 0},
      {"-", 0},          {".", 0},      {"--5", 0},  {"G1", 0},   {"\r5", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.length, LeadingNumberLength(c.text)) << '"' << c.text << '"';
  }
}

TEST(LeadingNumber, OutOfRangeAndLongTexts) {
  EXPECT_EQ(HUGE_VAL, LeadingNumber("1E400"));
  EXPECT_EQ(-HUGE_VAL, LeadingNumber("-1E99999999999999999999"));
  EXPECT_EQ(0, LeadingNumber("1E-400"));
  EXPECT_EQ(0, LeadingNumber("0E99999"));
  // Long runs of digits are rounded correctly: the digits far behind still decide a tie.
  std::string ones(1000000, '1');
  EXPECT_EQ(HUGE_VAL, LeadingNumber(ones));
  EXPECT_EQ(1.0 / 9.0, LeadingNumber("0." + ones));
  const std::string tie = "1.00000000000000011102230246251565404236316680908203125";
  EXPECT_EQ(1.0, LeadingNumber(tie));  // 1 + 2^-53: the even neighbour
  EXPECT_EQ(std::nextafter(1.0, 2.0), LeadingNumber(tie + std::string(1000, '0') + "1"));
  EXPECT_EQ(1.0, LeadingNumber(std::string(5000, '0') + "1"));
}

TEST(RoundToInteger, HalvesGoToTheEvenNeighbour) {
  const struct {
    double value;
    long long rounded;
  } cases[] = {
      {12.6, 13}, {12.4, 12}, {-12.6, -13}, {2.5, 2},          {3.5, 4},
      {-2.5, -2}, {-3.5, -4}, {0.5, 0},     {1.5, 2},          {70.0, 70},
      {7.0, 7},   {-5.0, -5}, {129.0, 129}, {1e30, LLONG_MAX}, {-1e30, LLONG_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.rounded, RoundToInteger(c.value)) << c.value;
  }
  EXPECT_EQ(0, RoundToInteger(NAN));
}

}  // namespace
}  // namespace common
