// The programs' own texts: written in UTF-8 in the source, held as code page 437.
#include "common/cp437_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/cp437.h"
#include "source_literals.h"
#include "tests/support/files.h"

namespace common {
namespace {

namespace fs = std::filesystem;

TEST(Cp437Text, EachLetterIsTheByteOfTheCodePage) {
  for (const Cp437Letter& letter : CP437_LETTERS) {
    const std::string byte(1, letter.cp437);
    EXPECT_EQ(byte, Utf8ToCp437(letter.utf8)) << letter.utf8;
    EXPECT_EQ(letter.utf8, Cp437ToUtf8(byte)) << letter.utf8;
  }
  // The bytes as the DOS programs wrote them.
  EXPECT_EQ(
      "S\x84gepunkte \x81"
      "bertragen, H\x94he 90\xF8, \x8E\x99\x9A\xE1",
      Cp437("Sägepunkte übertragen, Höhe 90°, ÄÖÜß"));
}

TEST(Cp437Text, AsciiStaysAndOtherCharactersBecomeQuestionMarks) {
  EXPECT_EQ("plain \"text\"\r\n\x1A", LettersToCp437("plain \"text\"\r\n\x1A"));
  EXPECT_EQ("", LettersToCp437(""));
  EXPECT_EQ("a?b", LettersToCp437("a€b"));
  EXPECT_EQ("?", LettersToCp437("é"));       // in the code page, but no text uses it
  EXPECT_EQ("a?", LettersToCp437("a\xC3"));  // cut off at the end
  EXPECT_EQ("?z", LettersToCp437("\x84z"));  // a CP437 byte is no UTF-8
  EXPECT_EQ("?x", LettersToCp437("\xF0\x9F\x98\x80x"));
}

bool IsAscii(const std::string& bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Every text given to Cp437 in the sources, tests included, has each of its characters in the
// table; and the programs hold no UTF-8 text that would reach the screen unconverted (the
// table itself aside).
TEST(Cp437Text, EveryTextOfTheSourcesConvertsWithoutQuestionMarks) {
  const fs::path root = test_support::SourcePath("");
  const fs::path table = root / "common" / "cp437_text.h";
  int converted = 0;
  for (const char* folder :
       {"common", "platform", "postproc", "simulator", "tests", "fuzz", "bench"}) {
    const bool production = std::string(folder) != "tests" && std::string(folder) != "fuzz" &&
                            std::string(folder) != "bench";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ending = entry.path().extension().string();
      if (ending != ".cpp" && ending != ".h") continue;
      for (const common_test::SourceLiteral& literal :
           common_test::StringLiterals(test_support::ReadFile(entry.path()))) {
        const std::string where = entry.path().string() + ":" + std::to_string(literal.line);
        if (literal.toCp437) {
          ++converted;
          const std::string cp437 = LettersToCp437(literal.bytes);
          EXPECT_EQ(std::count(literal.bytes.begin(), literal.bytes.end(), '?'),
                    std::count(cp437.begin(), cp437.end(), '?'))
              << where << ": " << literal.bytes;
        } else if (production && entry.path() != table) {
          EXPECT_TRUE(IsAscii(literal.written))
              << where << ": UTF-8 text outside Cp437(...): " << literal.bytes;
        }
      }
    }
  }
  EXPECT_GT(converted, 0) << "no Cp437(...) found under " << root;
}

}  // namespace
}  // namespace common
