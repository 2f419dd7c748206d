#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/channels.h"
#include "common/line_reader.h"
#include "common/run_error.h"

namespace common {
namespace {

std::vector<std::string> AllLines(const std::string& text) {
  Channels channels;
  channels.OpenInputText(1, "TEST.TXT", text);
  std::vector<std::string> lines;
  while (!channels.AtEnd(1)) lines.push_back(channels.ReadLine(1));
  return lines;
}

std::vector<std::string> AllItems(const std::string& text) {
  Channels channels;
  channels.OpenInputText(1, "TEST.TXT", text);
  std::vector<std::string> items;
  while (!channels.AtEnd(1)) items.push_back(channels.ReadItem(1));
  return items;
}

using Lines = std::vector<std::string>;

TEST(ReadLine, LineEnds) {
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\nB\n", {"A", "B"}},
      {"A\r\nB", {"A", "B"}},  // no line end after the last line
      {"A\r\n\r\nB\r\n", {"A", "", "B"}},
      {"A\r\nB\r\n\x1A", {"A", "B"}},  // final Ctrl-Z
      {"A\r\n\x1A"
       "B\r\n",
       {"A"}},  // Ctrl-Z ends the file
      {"", {}},
      {"\r\n", {""}},
      {"  lead, and trail  \r\n", {"  lead, and trail  "}},  // exactly as it stands
      {"A\rB\r\n", {"A\rB"}},                                // a lone CR is a character
      {std::string("N\0L\r\n", 5), {std::string("N\0L", 3)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.lines, AllLines(c.text)) << c.text;
  }
}

TEST(ReadItem, FreeFormat) {
  const struct {
    std::string text;
    Lines items;
  } cases[] = {
      {"  0\r\nLINE\r\n", {"0", "LINE"}},
      {"A,B\r\nC\r\n", {"A", "B", "C"}},
      {"  A  ,  B  \r\n", {"A", "B"}},       // blanks cut on both sides
      {"\"x, y\"\r\nz\r\n", {"x, y", "z"}},  // quoted: commas belong to it
      {"\"  q  \"\r\n", {"  q  "}},
      {"\"a\"rest,b\r\n", {"a", "b"}},           // after the quote up to the comma
      {"\"open\r\nnext\r\n", {"open", "next"}},  // no closing quote: to the line end
      {"\r\n\r\n", {"", ""}},                    // empty lines are empty items
      {"A,\r\n", {"A", ""}},
      {"\tTAB\t\r\n", {"TAB"}},
      {"1,2\n3", {"1", "2", "3"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.items, AllItems(c.text)) << c.text;
  }
}

TEST(ReadItem, LineNumbersCountLinesNotItems) {
  Channels channels;
  channels.OpenInputText(1, "T", "A,B\r\nC\r\n");
  channels.ReadItem(1);
  EXPECT_EQ(1, channels.LineNumber(1));
  channels.ReadItem(1);
  EXPECT_EQ(1, channels.LineNumber(1));
  channels.ReadItem(1);
  EXPECT_EQ(2, channels.LineNumber(1));
}

TEST(ReadLine, AfterAnItemReadsTheRestOfItsLine) {
  Channels channels;
  channels.OpenInputText(1, "T", "A, rest of it\r\nNEXT\r\n");
  EXPECT_EQ("A", channels.ReadItem(1));
  EXPECT_EQ(" rest of it", channels.ReadLine(1));
  EXPECT_EQ("NEXT", channels.ReadLine(1));
  EXPECT_TRUE(channels.AtEnd(1));
}

TEST(Channels, ReadingPastTheEndNamesTheFile) {
  Channels channels;
  channels.OpenInputText(1, "PRAVIX.CFG", "ONE\r\n");
  channels.ReadLine(1);
  try {
    channels.ReadItem(1);
    FAIL() << "no error";
  } catch (const RunError& error) {
    EXPECT_STREQ("Eingabe nach Dateiende: PRAVIX.CFG", error.what());
    EXPECT_EQ(ERROR_INPUT_PAST_END, error.errorCode());
  }
  EXPECT_THROW(channels.ReadLine(1), RunError);
}

TEST(Channels, Utf8TextBecomesCp437) {
  EXPECT_EQ(Lines({"H\x94he \x84\x81\xE1\xF8"}),
            AllLines("H\xC3\xB6he \xC3\xA4\xC3\xBC\xC3\x9F\xC2\xB0\r\n"));
  EXPECT_EQ(Lines({"\x84", "B"}), AllLines("\xEF\xBB\xBF\xC3\xA4\r\nB\r\n"));  // byte order mark
  // Not valid UTF-8: already CP437, taken as it stands.
  EXPECT_EQ(Lines({"H\x94he"}), AllLines("H\x94he\r\n"));
}

TEST(Channels, UnopenedChannelsAreReported) {
  Channels channels;
  EXPECT_THROW(channels.ReadLine(3), RunError);
  EXPECT_THROW(channels.WriteLine(2, "x"), RunError);
  channels.Close(4);  // closing a closed channel does nothing
}

// Every byte value, long lines and many separators: nothing crashes and nothing is lost.
TEST(Channels, AnyBytesAreReadSafely) {
  std::string text;
  for (int i = 0; i < 256; ++i) text += static_cast<char>(i == 0x1A ? 'z' : i);
  text += std::string(MAX_LINE_LENGTH - 300, ',');
  text += "\r\r\n\n";
  Channels channels;
  channels.OpenInputText(1, "T", text);
  size_t items = 0;
  while (!channels.AtEnd(1)) {
    channels.ReadItem(1);
    ++items;
  }
  EXPECT_GT(items, MAX_LINE_LENGTH - 300);
  EXPECT_EQ(3, channels.LineNumber(1));
}

}  // namespace
}  // namespace common
