#include <gtest/gtest.h>

#include "common/number_text.h"

namespace common {
namespace {

TEST(TemplateNumberText, StatusLineExample) {
  EXPECT_EQ("Satz:  12 dx: +3.50 dy: -0.25 Xa: +100.00 Ya: -250.13",
            TemplateNumberText("Satz:#### dx:+##.## dy:+##.## Xa:+####.## Ya:+####.##",
                               {12, 3.5, -0.25, 100, -250.13}));
}

TEST(TemplateNumberText, OverflowWritesTheValueInFullBehindAPercent) {
  EXPECT_EQ("a %123 b", TemplateNumberText("a ## b", {123}));
  EXPECT_EQ("Konturbreite: %12345.68 mm ",
            TemplateNumberText("Konturbreite: ####.## mm ", {12345.678}));
  EXPECT_EQ("%-1234.50|", TemplateNumberText("####.##|", {-1234.5}));  // "-" takes a place
  EXPECT_EQ("%+100|", TemplateNumberText("+##|", {100}));
}

struct FieldCase {
  const char* pattern;
  double value;
  const char* text;
};

TEST(TemplateNumberText, Fields) {
  const FieldCase cases[] = {
      {"#####", 42, "   42"},
      {"#####", -42, "  -42"},
      {"##.##", 0.25, " 0.25"},  // a "#" before the point: 0 below 1
      {".##", 0.25, ".25"},      // none: no 0
      {"####", 0.3, "   0"},
      {"##.##", 1.005, " 1.00"},  // 1.00499999999999989...
      {"##.##", 0.125, " 0.13"},  // exact half: away from zero
      {"##.##", -0.125, "-0.13"},
      {"###", 2.5, "  3"},
      {"##.##", -0.001, " 0.00"},  // rounds to zero: no sign
      {"+##.##", -0.001, " +0.00"},
      {"+#", 5, "+5"},
      {"###.", 12, " 12."},  // a point not followed by "#" is text
      {"+ #", 5, "+ 5"},     // so is a "+" not followed by the field
      {"#", 9.6, "%10"},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(c.text, TemplateNumberText(c.pattern, {c.value})) << c.pattern << " " << c.value;
  }
}

TEST(TemplateNumberText, TextAroundAndTooFewOrManyValues) {
  EXPECT_EQ("...  lese Zeile    17    ... Abbruch mit <END>",
            TemplateNumberText("...  lese Zeile #####    ... Abbruch mit <END>", {17}));
  EXPECT_EQ("1: 1 2: ", TemplateNumberText("1: # 2: # 3: #", {1}));  // stops at an empty field
  EXPECT_EQ("1 2", TemplateNumberText("# #", {1, 2, 3}));
  EXPECT_EQ("kein Feld", TemplateNumberText("kein Feld", {}));
}

}  // namespace
}  // namespace common
