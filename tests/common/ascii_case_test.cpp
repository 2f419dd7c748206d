#include "common/ascii_case.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// Only ASCII letters change case; CP437 letters (\x84 is a small a umlaut) and the bytes
// next to the letter ranges stay.
TEST(AsciiCase, OnlyAsciiLettersChange) {
  EXPECT_EQ("@AZ[`AZ{\x84\x8E", AsciiUpperText("@AZ[`az{\x84\x8E"));
  EXPECT_EQ("@az[`az{\x84\x8E", AsciiLowerText("@AZ[`az{\x84\x8E"));
}

TEST(AsciiCase, LowerFileEndingFromTheLastDot) {
  const struct {
    const char* path;
    const char* ending;
  } cases[] = {
      {"OUT.PNG", ".png"}, {"dir.v2/Out.Svg", ".svg"}, {"a.b.PDF", ".pdf"},
      {"NOEND", ""},       {"trailing.", "."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ending, LowerFileEnding(c.path)) << c.path;
}

}  // namespace
}  // namespace common
