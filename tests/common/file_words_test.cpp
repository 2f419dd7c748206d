// Words looked for in a file's bytes: never missed where a reading of the file could meet
// them, and answered "maybe" wherever the bytes cannot be looked at first.
#include "common/file_words.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <string>
#include <vector>

#include "common/line_reader.h"
#include "temp_folder.h"

namespace common {
namespace {

constexpr std::size_t PIECE = 65536;  // what is looked at at once

const std::vector<std::string_view> WORDS = {"REFPOS", "$INSUNITS"};

// `count` bytes of lines of `c`, the last one ending with its line end.
std::string Lines(std::size_t count, char c = 'y') {
  std::string text;
  while (count - text.size() > 100) text += std::string(98, c) + "\r\n";
  return text + std::string(count - text.size() - 2, c) + "\r\n";
}

TEST(FileWords, FoundWhereverTheBytesHoldThem) {
  const std::string filler = Lines(PIECE - 4, 'x');
  const struct {
    const char* shows;
    std::string text;
    std::vector<bool> found;
    bool nonAscii = false;
  } cases[] = {
      {"neither", "0\r\nSECTION\r\n2\r\nENTITIES\r\n", {false, false}},
      {"empty", "", {false, false}},
      {"both", "1\r\nREFPOS\r\n9\r\n$INSUNITS\r\n", {true, true}},
      {"inside a longer item", "REFPOS2,x$INSUNITSy\r\n", {true, true}},
      {"across the edge of a piece", filler + "REFPOS\r\n", {true, false}},
      {"in a later piece", filler + Lines(3 * PIECE) + "$INSUNITS", {false, true}},
      {"beside UTF-8", "H\xC3\xB6he REFPOS\r\n", {true, false}, true},
      {"CP437 in a later piece", filler + Lines(2 * PIECE) + "\x94", {false, false}, true},
      {"not split by case", "refpos $insunits", {false, false}},
      // Every reading stops at a line too long: what lies beyond counts as there.
      {"beyond a line too long",
       std::string(MAX_LINE_LENGTH + 1, 'y') + "\r\n",
       {true, true},
       true},
      {"before a line too long", "REFPOS\r\n" + std::string(PIECE, 'y') + "\r\n", {true, false}},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    folder.Write("in.dxf", c.text);
    const FileWords words = WordsInFile(folder / "in.dxf", WORDS);
    EXPECT_EQ(c.found, words.found) << c.shows;
    EXPECT_EQ(c.nonAscii, words.nonAscii) << c.shows;
  }
}

// The search finds each word where a plain search finds it, from every place: words of one
// byte, words whose rarest byte stands first, last or twice, overlapping occurrences, a word
// at the very end, texts of the bytes the words are made of.
TEST(FileWords, WordSearchFindsWhatAPlainSearchFinds) {
  const std::vector<std::string_view> words = {"REFPOS", "$INSUNITS", "E",   "FF", "KEK",
                                               "ENDSEC", "AAAF",      "xFx", "$"};
  const WordSearch search(words);
  std::mt19937 random(7);
  const std::string bytes = "REFPOSIN$UTKDCAxF\r\n0";
  for (int n = 0; n < 3000; ++n) {
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, 40)(random);
    for (int i = 0; i < length; ++i) {
      text += bytes[std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random)];
    }
    if (n % 3 == 0) text += words[static_cast<std::size_t>(n) % words.size()];
    for (std::size_t from = 0; from <= text.size() + 1; ++from) {
      for (std::size_t k = 0; k < words.size(); ++k) {
        const std::size_t plain =
            from <= text.size() ? text.find(words[k], from) : std::string::npos;
        ASSERT_EQ(plain, search.Find(text, from, k))
            << "'" << text << "' from " << from << ": " << words[k];
      }
    }
  }
}

TEST(FileWords, MaybeWhereTheBytesCannotBeLookedAtFirst) {
  TempFolder folder;
  const std::string fifo = folder / "pipe";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  for (const std::string& name : {std::string("NUL"), fifo}) {
    const FileWords words = WordsInFile(name, WORDS);
    EXPECT_EQ(std::vector<bool>({true, true}), words.found) << name;
    EXPECT_TRUE(words.nonAscii) << name;
  }
}

}  // namespace
}  // namespace common
