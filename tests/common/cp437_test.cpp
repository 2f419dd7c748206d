/*
 * Checks the conversion between code page 437 and UTF-8 against hand-written pairs, against itself
 * and against iconv as an independent reference. It also pins down what happens to text that does
 * not convert, and which byte strings count as UTF-8.
 */
#include "common/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace common {
namespace {

TEST(Cp437, GermanCharactersBothWays) {
  const struct {
    const char* cp437;
    const char* utf8;
  } cases[] = {
      {"\x84\x94\x81\x8E\x99\x9A\xE1", "äöüÄÖÜß"},
      {"90\xF8", "90°"},
      {"S\x84gepunkte", "Sägepunkte"},
      {"\xC9\xCD\xBB", "╔═╗"},
      {"plain", "plain"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.utf8, Cp437ToUtf8(c.cp437));
    EXPECT_EQ(c.cp437, Utf8ToCp437(c.utf8));
  }
}

// A round trip without loss needs a different character for each of the 256 bytes, control
// characters and 0 included.
TEST(Cp437, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(all, Utf8ToCp437(Cp437ToUtf8(all)));
}

// The table gives every byte the character iconv's CP437 gives it.
TEST(Cp437, EveryByteAsIconvShowsIt) {
  iconv_t converter = iconv_open("UTF-8", "CP437");
  // iconv_open reports failure as -1, not as a null pointer.
  ASSERT_NE(reinterpret_cast<iconv_t>(-1), converter);
  for (int byte = 0; byte < 256; ++byte) {
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    // iconv moves both pointers and lowers both counts, so they are set up afresh for each byte.
    char* from = in;
    char* to = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    ASSERT_NE(static_cast<size_t>(-1), iconv(converter, &from, &inLeft, &to, &outLeft)) << byte;
    // The length comes from the space used up, because byte 0 converts to a zero byte that would
    // end a C string.
    EXPECT_EQ(std::string(out, sizeof out - outLeft), Cp437ToUtf8(std::string(1, in[0]))) << byte;
  }
  iconv_close(converter);
}

TEST(Cp437, UnknownAndBrokenCharactersBecomeQuestionMarks) {
  EXPECT_EQ("a?b", Utf8ToCp437("a€b"));
  // The literal is split because the b would otherwise be read as part of the hex escape.
  EXPECT_EQ("a?b", Utf8ToCp437("a\xFF"
                               "b"));
  EXPECT_EQ("a?", Utf8ToCp437("a\xC3"));  // cut off at the end
  EXPECT_EQ("?x", Utf8ToCp437("\xF0\x9F\x98\x80x"));
}

TEST(Cp437, RecognisesModernText) {
  EXPECT_TRUE(IsUtf8WithNonAscii("H\xC3\xB6he"));
  EXPECT_TRUE(IsUtf8WithNonAscii("\xF0\x9F\x98\x80"));
  EXPECT_FALSE(IsUtf8WithNonAscii("plain ASCII"));
  EXPECT_FALSE(IsUtf8WithNonAscii(""));
  EXPECT_FALSE(IsUtf8WithNonAscii("H\x94he"));           // CP437
  EXPECT_FALSE(IsUtf8WithNonAscii("\xC0\x80"));          // overlong
  EXPECT_FALSE(IsUtf8WithNonAscii("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(IsUtf8WithNonAscii("\xF4\x90\x80\x80"));  // past U+10FFFF
  // One good character is not enough: the broken end makes the whole text fail.
  EXPECT_FALSE(IsUtf8WithNonAscii("\xC3\xB6\xC3"));      // cut off
}

}  // namespace
}  // namespace common
