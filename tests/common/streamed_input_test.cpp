// An input file is read in pieces as its lines are taken; whatever falls on the edge of a
// piece, a file must read exactly as its whole text read in one go.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/channels.h"
#include "common/cp437_text.h"
#include "common/line_reader.h"
#include "common/run_error.h"
#include "temp_folder.h"

namespace common {
namespace {

constexpr std::size_t PIECE = 65536;  // what the reader takes from a file at once

struct Reading {
  std::vector<std::string> lines;
  std::vector<std::string> items;
  std::vector<int> lineNumbers;  // after each item
  bool operator==(const Reading& other) const {
    return lines == other.lines && items == other.items && lineNumbers == other.lineNumbers;
  }
};

template <typename Open>
Reading ReadAll(const Open& open) {
  Reading reading;
  Channels channels;
  open(channels);
  while (!channels.AtEnd(1)) reading.lines.push_back(channels.ReadLine(1));
  open(channels);
  while (!channels.AtEnd(1)) {
    reading.items.push_back(channels.ReadItem(1));
    reading.lineNumbers.push_back(channels.LineNumber(1));
  }
  return reading;
}

// The message of the error that reading every line and then every item stops with.
template <typename Open>
std::string MessageOfReading(const Open& open) {
  try {
    ReadAll(open);
  } catch (const RunError& error) {
    return error.what();
  }
  return "read whole";
}

Reading FromText(const std::string& text) {
  return ReadAll([&](Channels& channels) { channels.OpenInputText(1, "T", text); });
}

Reading FromFile(const TempFolder& folder, const std::string& text) {
  folder.Write("in.txt", text);
  return ReadAll([&](Channels& channels) { channels.OpenInput(1, folder / "in.txt"); });
}

// `count` bytes of ASCII lines with items, ending in a line end.
std::string AsciiLines(std::size_t count) {
  std::string text;
  for (int n = 0; text.size() < count; ++n) text += " 10, N" + std::to_string(n) + " G1\r\n";
  text.resize(count);
  text.back() = '\n';
  return text;
}

// `count` bytes of lines that end with CR alone, the last byte a CR.
std::string CrLines(std::size_t count) {
  std::string text;
  for (int n = 0; text.size() < count; ++n) text += "N" + std::to_string(n) + " G1\r";
  text.resize(count);
  text.back() = '\r';
  return text;
}

// `text` with its byte `at` moved to `where` by ASCII filler in front of it.
std::string At(std::size_t where, const std::string& text) { return AsciiLines(where) + text; }

TEST(StreamedInput, AFileReadsAsItsWholeText) {
  const std::string umlauts = "H\xC3\xB6he \xC3\xA4\xC3\xBC\r\n";
  const std::string longLine = std::string(MAX_LINE_LENGTH - 10, 'x') + ",y, \"q,\"z\r\nend";
  const struct {
    const char* shows;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"short", "A,B\r\n\"x, y\"\r\nlast"},
      {"a final CR", "A\r\nB\r"},
      {"CR LF across the edge", At(PIECE - 3, "ab\r\ncd\r\n")},
      {"a line as long as allowed", longLine},
      {"a line as long as allowed across an edge", At(PIECE / 2, longLine)},
      {"CR line ends", "A,B\rC\r\rD"},
      {"CR line ends, a CR LF across an edge", CrLines(2 * PIECE - 1) + "\nA\rB"},
      {"CR line ends, a CR at the end of a piece", CrLines(2 * PIECE) + "A\rB"},
      {"Ctrl-Z in a later piece", AsciiLines(PIECE + 100) + "\x1A" + "after\r\n"},
      {"Ctrl-Z first", "\x1A" + AsciiLines(PIECE)},
      {"UTF-8 after the first piece", AsciiLines(PIECE + 10) + umlauts + AsciiLines(PIECE)},
      {"a character across the edge", At(PIECE - 3, umlauts) + AsciiLines(10)},
      {"a character across the edge of a later piece",
       umlauts + AsciiLines(2 * PIECE - 1) + "\xE2\x82\xAC\r\n"},
      {"UTF-8 spoilt far behind", umlauts + AsciiLines(3 * PIECE) + "\x94\r\n"},
      {"UTF-8 spoilt across an edge", umlauts + AsciiLines(2 * PIECE - 1) + "\xC3\r\n"},
      {"a character cut at the end", umlauts + AsciiLines(PIECE) + "\xE2\x82"},
      {"spoilt only behind Ctrl-Z", umlauts + AsciiLines(2 * PIECE) + "\x1A\x94"},
      {"CP437 from the start", "H\x94he\r\n" + umlauts + AsciiLines(PIECE)},
      {"byte order mark", "\xEF\xBB\xBF" + AsciiLines(PIECE + 5)},
      {"byte order mark and UTF-8", "\xEF\xBB\xBF" + AsciiLines(PIECE) + umlauts},
      {"byte order mark alone", "\xEF\xBB\xBF"},
      {"a mark that is not at the start", "A\r\n\xEF\xBB\xBF" + umlauts},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    const Reading whole = FromText(c.text);
    EXPECT_TRUE(whole == FromFile(folder, c.text)) << c.shows;
  }
  // The cases read as the rules say, not merely alike.
  const Reading crLines = FromFile(folder, CrLines(2 * PIECE - 1) + "\nA\rB");
  EXPECT_EQ("N0 G1", crLines.lines.front());
  EXPECT_EQ((std::vector<std::string>{"A", "B"}),
            std::vector<std::string>(crLines.lines.end() - 2, crLines.lines.end()));
  const std::vector<std::string> acrossAnEdge = FromFile(folder, At(PIECE / 2, longLine)).lines;
  EXPECT_TRUE(longLine.substr(0, longLine.find('\r')) == acrossAnEdge.end()[-2]);
  EXPECT_EQ("H\x94he \x84\x81", FromFile(folder, AsciiLines(PIECE + 10) + umlauts).lines.back());
  EXPECT_EQ("\x94", FromFile(folder, umlauts + AsciiLines(3 * PIECE) + "\x94\r\n").lines.back());
  EXPECT_EQ("H\xC3\xB6he \xC3\xA4\xC3\xBC",
            FromFile(folder, umlauts + AsciiLines(3 * PIECE) + "\x94\r\n").lines.front());
}

// A line beyond the limit is refused where it passes it, naming its number; what lies after it
// is never read (the file of NUL bytes is a gigabyte, held on disk as a hole).
TEST(StreamedInput, ALineTooLongIsRefusedWithItsNumber) {
  const std::string tooLong(MAX_LINE_LENGTH + 1, 'x');
  const struct {
    const char* shows;
    std::string text;  // empty: the file of NUL bytes
    int line;
  } cases[] = {
      {"the first line", tooLong + "\r\n", 1},
      {"the third line, without an end", "A\r\nB\r\n" + tooLong, 3},
      {"CR line ends", "A\rB\r" + tooLong + "\r", 3},
      {"NUL bytes are no line ends", "", 1},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    const std::string message =
        Cp437("Zeile ") + std::to_string(c.line) + " zu lang (mehr als 65536 Zeichen): ";
    if (!c.text.empty()) {
      EXPECT_EQ(message + "T", MessageOfReading([&](Channels& channels) {
                  channels.OpenInputText(1, "T", c.text);
                }))
          << c.shows;
      folder.Write("in.txt", c.text);
    } else {
      folder.Write("in.txt", "");
      ASSERT_EQ(0, truncate((folder / "in.txt").c_str(), 1L << 30));
    }
    EXPECT_EQ(message + (folder / "in.txt"), MessageOfReading([&](Channels& channels) {
                channels.OpenInput(1, folder / "in.txt");
              }))
        << c.shows;
  }
  // As long as allowed is read.
  EXPECT_EQ(std::string(MAX_LINE_LENGTH, 'x'),
            FromText(std::string(MAX_LINE_LENGTH, 'x') + "\r\n").lines.front());
}

// What reading every item finds on the lines that hold one of `words`: each item with the
// number of its line.
using LineItems = std::vector<std::pair<int, std::string>>;

template <typename Open>
LineItems ItemsOfLinesHolding(const Open& open, const std::vector<std::string_view>& words) {
  Channels channels;
  open(channels);
  std::vector<bool> holds(1, false);
  while (!channels.AtEnd(1)) {
    const std::string line = channels.ReadLine(1);
    holds.push_back(std::any_of(words.begin(), words.end(), [&](std::string_view word) {
      return line.find(word) != std::string::npos;
    }));
  }
  open(channels);
  LineItems items;
  while (!channels.AtEnd(1)) {
    std::string item = channels.ReadItem(1);
    if (holds[channels.LineNumber(1)]) items.emplace_back(channels.LineNumber(1), item);
  }
  return items;
}

// The same found by skipping to them.
template <typename Open>
LineItems ItemsSkippedTo(const Open& open, const std::vector<std::string_view>& words) {
  Channels channels;
  open(channels);
  LineItems items;
  while (channels.SkipToLineHolding(1, words)) {
    std::string item = channels.ReadItem(1);
    items.emplace_back(channels.LineNumber(1), item);
  }
  return items;
}

template <typename Read>
std::string MessageOf(const Read& read) {
  try {
    read();
  } catch (const RunError& error) {
    return error.what();
  }
  return "read whole";
}

// Skipping the lines without a word finds the items and line numbers that reading every item
// finds, wherever the lines stand, and stops with the same message at a line too long.
TEST(StreamedInput, SkippingToAWordFindsWhatReadingEveryItemFinds) {
  const std::vector<std::string_view> words = {"REFPOS", "HAERTE"};
  const std::string umlauts = "H\xC3\xB6he \xC3\xA4\xC3\xBC\r\n";
  const std::string tooLong(MAX_LINE_LENGTH + 1, 'x');
  std::string many;
  for (int n = 0; many.size() < 3 * PIECE; ++n) {
    many += n % 7 == 0 ? " REFPOS , " + std::to_string(n) + "\r\n"
                       : "10\r\n" + std::to_string(n) + "\r\n";
  }
  const struct {
    const char* shows;
    std::string text;
  } cases[] = {
      {"no word", AsciiLines(3 * PIECE)},
      {"the first line", "REFPOS\r\n" + AsciiLines(PIECE)},
      {"the last line, without an end", AsciiLines(PIECE) + "1,HAERTE"},
      {"a line across the edge", At(PIECE - 3, "xREFPOSx,\"q\"\r\n") + AsciiLines(10)},
      {"the word across the edge", At(PIECE - 3, "REFPOS\r\n") + AsciiLines(10)},
      {"a word on every seventh line", many},
      {"LF alone, a CR inside a line", "A\nB\rREFPOS\nC\n" + AsciiLines(PIECE)},
      {"CR line ends", CrLines(2 * PIECE - 1) + "\rREFPOS, 1\rB\r"},
      {"a long line before", At(PIECE / 2, std::string(MAX_LINE_LENGTH, 'x') + "\r\nHAERTE\r\n")},
      {"a long line holding it", std::string(MAX_LINE_LENGTH - 6, 'x') + "HAERTE\r\nA\r\n"},
      {"UTF-8 on the line", AsciiLines(PIECE + 10) + umlauts + "REFPOS \xC3\xA4,1\r\n"},
      {"Ctrl-Z before the word", AsciiLines(PIECE + 100) + "\x1A" + "REFPOS\r\n"},
      {"a line too long before the word", "A\r\n" + tooLong + "\r\nREFPOS\r\n"},
      {"a line too long, lines, the word", "A\r\n" + tooLong + "\r\n" + AsciiLines(200) + "REFPOS"},
      {"as long as allowed with its CR, lines, the word",
       "A\r\n" + std::string(MAX_LINE_LENGTH, 'x') + "\r\n" + AsciiLines(200) + "HAERTE"},
      {"one shorter, lines, the word",
       "A\n" + std::string(MAX_LINE_LENGTH - 1, 'x') + "\r\n" + AsciiLines(200) + "HAERTE"},
      {"a line too long after the word", "REFPOS\r\n" + AsciiLines(PIECE) + tooLong},
      {"a line too long holding the word", "A\r\nREFPOS" + tooLong},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    folder.Write("in.txt", c.text);
    using Open = std::function<void(Channels&)>;
    const Open fromText = [&](Channels& channels) { channels.OpenInputText(1, "T", c.text); };
    const Open fromFile = [&](Channels& channels) { channels.OpenInput(1, folder / "in.txt"); };
    for (const Open& open : {fromText, fromFile}) {
      LineItems everyItem;
      LineItems skipped;
      const std::string stop = MessageOf([&] { everyItem = ItemsOfLinesHolding(open, words); });
      EXPECT_EQ(stop, MessageOf([&] { skipped = ItemsSkippedTo(open, words); })) << c.shows;
      EXPECT_EQ(everyItem, skipped) << c.shows;
    }
  }
  // The lines were found, not merely missed alike.
  const auto many7 = [&](Channels& channels) { channels.OpenInputText(1, "T", many); };
  const LineItems found = ItemsSkippedTo(many7, words);
  ASSERT_GE(found.size(), 4u);
  EXPECT_EQ((LineItems{{1, "REFPOS"}, {1, "0"}, {14, "REFPOS"}, {14, "7"}}),
            LineItems(found.begin(), found.begin() + 4));
}

// A pipe cannot be read ahead to judge the UTF-8; it reads as its text all the same.
TEST(StreamedInput, APipeReadsAsItsWholeText) {
  const std::string texts[] = {
      AsciiLines(3 * PIECE) + "\xC3\xA4\r\n" + AsciiLines(PIECE),
      AsciiLines(3 * PIECE) + "\xC3\xA4\r\n\x94",
      "\xEF\xBB\xBF" + AsciiLines(PIECE),
  };
  TempFolder folder;
  const std::string fifo = folder / "pipe";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  for (const std::string& text : texts) {
    std::vector<std::string> lines;
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << text; });
    Channels channels;
    channels.OpenInput(1, fifo);
    while (!channels.AtEnd(1)) lines.push_back(channels.ReadLine(1));
    writer.join();
    EXPECT_EQ(FromText(text).lines, lines);
  }
}

}  // namespace
}  // namespace common
