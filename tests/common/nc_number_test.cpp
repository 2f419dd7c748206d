#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/number_text.h"

namespace common {
namespace {

struct NcCase {
  float value;
  const char* text;
};

TEST(FormatNcNumber, WorkedExamples) {
  const NcCase cases[] = {
      {0.0f, "0.00"},     {0.5f, "0.50"},     {1.5f, "1.50"},      {-1.5f, "-1.50"},
      {270.0f, "270.00"}, {-90.0f, "-90.00"}, {-0.001f, "0.00"},   {12.5f, "12.50"},
      {0.25f, "0.25"},    {-0.25f, "-0.25"},  {100.0f, "100.00"},  {-250.13f, "-250.13"},
      {0.01f, "0.01"},    {-0.01f, "-0.01"},  {359.99f, "359.99"}, {33.333333f, "33.33"},
  };
  for (const NcCase& c : cases) {
    EXPECT_EQ(c.text, FormatNcNumber(c.value)) << c.value;
  }
}

// A remainder beyond the last whole step rounds away from zero once it reaches the half step
// less 0.0001 (0.0049 of 0.01), on both sides of zero alike.
TEST(FormatNcNumber, RoundsAtTheHalfStepLessOneTenThousandth) {
  const NcCase cases[] = {
      {0.0048f, "0.00"},   {0.00495f, "0.01"},   {-0.0048f, "0.00"},    {-0.00495f, "-0.01"},
      {1.0047f, "1.00"},   {1.00495f, "1.01"},   {-1.0047f, "-1.00"},   {-1.00495f, "-1.01"},
      {12.3446f, "12.34"}, {12.34495f, "12.35"}, {-12.3446f, "-12.34"}, {-12.34495f, "-12.35"},
  };
  for (const NcCase& c : cases) {
    EXPECT_EQ(c.text, FormatNcNumber(c.value)) << c.value;
  }
}

// A third decimal of 5 is past the threshold: the second decimal goes up, on both sides of zero,
// also where the single holds a hair less than the decimal written.
TEST(FormatNcNumber, AThirdDecimalOfFiveRoundsAwayFromZero) {
  const NcCase cases[] = {
      {0.125f, "0.13"},    {-0.125f, "-0.13"},    {0.005f, "0.01"},       {-0.005f, "-0.01"},
      {2.675f, "2.68"},    {-2.675f, "-2.68"},    {1.005f, "1.01"},       {0.015f, "0.02"},
      {99.995f, "100.00"}, {-99.995f, "-100.00"}, {1234.565f, "1234.57"}, {-0.035f, "-0.04"},
  };
  for (const NcCase& c : cases) {
    EXPECT_EQ(c.text, FormatNcNumber(c.value)) << c.value;
  }
}

TEST(FormatNcNumber, NegativeValuesThatRoundToZeroCarryNoSign) {
  for (float value : {-0.0f, -1e-8f, -0.0001f, -0.0047f}) {
    EXPECT_EQ("0.00", FormatNcNumber(value)) << value;
  }
}

// Their general text is in exponent form; the NC form never is.
TEST(FormatNcNumber, ExponentFormValuesComeOutFixed) {
  const NcCase cases[] = {
      {1e-8f, "0.00"},          {1.5e-7f, "0.00"},
      {1e7f, "10000000.00"},    {-1e7f, "-10000000.00"},
      {1.5e8f, "150000000.00"}, {12345678.0f, "12345680.00"},  // seven digits survive
  };
  for (const NcCase& c : cases) {
    EXPECT_EQ(c.text, FormatNcNumber(c.value)) << c.value;
  }
}

TEST(FormatNcNumber, SingleExactnessLimitsTheDecimals) {
  EXPECT_EQ("123456.80", FormatNcNumber(123456.78f));
  EXPECT_EQ("1234567.00", FormatNcNumber(1234567.1f));
}

// The step sets the number of decimals; the rounding before the cut decides the digits.
TEST(FormatNcNumber, OtherSteps) {
  EXPECT_EQ("2.5", FormatNcNumber(2.46f, 0.1f));
  EXPECT_EQ("3", FormatNcNumber(2.6f, 1.0f));
  EXPECT_EQ("0.001", FormatNcNumber(0.00123f, 0.001f));
  EXPECT_EQ("12350", FormatNcNumber(12345.0f, 10.0f));
}

TEST(FormatNcNumber, HugeValuesStayFinite) {
  std::string text = FormatNcNumber(3.4e38f);
  EXPECT_EQ(std::string::npos, text.find("inf"));
  EXPECT_EQ("34", text.substr(0, 2));
  EXPECT_EQ(42u, text.size());  // 39 digits, the point, two decimals
}

}  // namespace
}  // namespace common
