/*
 * Pins the exact text that numbers turn into, for floats with seven significant digits and doubles
 * with sixteen. Each table row goes through one formatter and is compared as a whole string, so a
 * stray blank, digit or exponent letter fails. The plain and printed forms are then checked
 * against the same layout: one drops the leading sign position, the other adds a blank behind. The
 * tests share no state, so their order does not matter.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace common {
namespace {

struct GeneralCase {
  float value;
  const char* general;
};

TEST(GeneralNumberText, FixedAndExponentForms) {
  // The fixed form holds while seven digits suffice: 9999999 stays fixed and 1e7 turns to an
  // exponent. Below 1, 1e-7 fits in seven decimals, but 1.5e-7 would need eight. Floats of this
  // size step by 1, so 9999999.5f is already 10000000 before the call.
  const GeneralCase cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {5.0f, " 5"},
      {105.0f, " 105"},
      {540.0f, " 540"},
      {12.5f, " 12.5"},
      {0.5f, " .5"},
      {-2.5f, "-2.5"},
      {150.0f, " 150"},
      {0.25f, " .25"},
      {1234567.0f, " 1234567"},
      {9999999.0f, " 9999999"},
      {1e7f, " 1E+07"},
      {1e-8f, " 1E-08"},
      {1.5e8f, " 1.5E+08"},
      {12345678.0f, " 1.234568E+07"},
      {-12345678.0f, "-1.234568E+07"},
      {1e-7f, " .0000001"},
      {1.5e-7f, " 1.5E-07"},
      {0.1f, " .1"},
      {100.0f / 3.0f, " 33.33333"},
      {2.0f / 3.0f, " .6666667"},
      {3.4e38f, " 3.4E+38"},
      {1.401298e-45f, " 1.401298E-45"},
      {9999999.5f, " 1E+07"},
  };
  for (const GeneralCase& c : cases) {
    EXPECT_EQ(c.general, GeneralNumberText(c.value)) << c.value;
  }
}

// The digits are those of the exact binary value rounded half up, not of a float rounding
// and not half to even.
TEST(GeneralNumberText, RoundsTheExactValueHalfUp) {
  // 12345665 has eight digits; half to even would end in 1.234566E+07, half up gives 1.234567E+07.
  // Likewise 1048576.5 would drop to 1048576.
  const GeneralCase cases[] = {
      {12345665.0f, " 1.234567E+07"},  // exact tie, even neighbour below
      {1048576.5f, " 1048577"},        // exact tie after the point
      {2.675f, " 2.675"},              // 2.67499995... needs no eighth digit
      {0.3f, " .3"},                   // 0.30000001192...
      {16777215.0f, " 1.677722E+07"},
  };
  for (const GeneralCase& c : cases) {
    EXPECT_EQ(c.general, GeneralNumberText(c.value)) << c.value;
  }
}

TEST(GeneralNumberText, DoublesUseSixteenDigitsAndD) {
  // 1e15 has sixteen digits and stays fixed, 1e16 needs seventeen. A float widened to double shows
  // its own error, as 0.1f does in the last row.
  const struct {
    double value;
    const char* general;
  } cases[] = {
      {0.1, " .1"},
      {1.0 / 3.0, " .3333333333333333"},
      {-2.5, "-2.5"},
      {1e15, " 1000000000000000"},
      {1e16, " 1D+16"},
      {123456789012345678.0, " 1.234567890123457D+17"},
      {2251799813685248.5, " 2251799813685249"},  // exact tie, half up
      {1e-300, " 1D-300"},
      {-1.5e-120, "-1.5D-120"},
      {double{0.1f}, " .1000000014901161"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.general, GeneralNumberTextDouble(c.value)) << c.value;
  }
}

// The first position goes even when it holds a minus, so -2.5 loses its sign.
TEST(PlainNumberText, DropsTheSignPosition) {
  EXPECT_EQ("0", PlainNumberText(0.0f));
  EXPECT_EQ("5", PlainNumberText(5.0f));
  EXPECT_EQ("105", PlainNumberText(105.0f));
  EXPECT_EQ("12.5", PlainNumberText(12.5f));
  EXPECT_EQ(".5", PlainNumberText(0.5f));
  EXPECT_EQ(".25", PlainNumberText(0.25f));
  EXPECT_EQ("2.5", PlainNumberText(-2.5f));  // callers never pass negatives
  EXPECT_EQ("1E+07", PlainNumberText(1e7f));
  EXPECT_EQ(".3333333333333333", PlainNumberTextDouble(1.0 / 3.0));
}

// Integers are not held to seven digits: -123456789 is written in full. The general integer text
// has no blank behind it.
TEST(PrintedNumber, IsTheGeneralTextAndOneBlank) {
  EXPECT_EQ(" 12.5 ", PrintedNumber(12.5f));
  EXPECT_EQ("-2.5 ", PrintedNumber(-2.5f));
  EXPECT_EQ(" 1D+16 ", PrintedNumberDouble(1e16));
  EXPECT_EQ(" 65536 ", PrintedInteger(65536));
  EXPECT_EQ("-123456789 ", PrintedInteger(-123456789));
  EXPECT_EQ(" 0", GeneralIntegerText(0));
}

TEST(GeneralNumberText, NonFiniteValuesGiveAText) {
  EXPECT_EQ(" inf", GeneralNumberText(INFINITY));
  EXPECT_EQ("-inf", GeneralNumberText(-INFINITY));
  EXPECT_EQ(" nan", GeneralNumberTextDouble(NAN));
}

}  // namespace
}  // namespace common
