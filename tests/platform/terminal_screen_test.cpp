/*
 * Fills TextScreen objects and checks the two forms their cells are written out in: plain UTF-8
 * rows without colour, and escape sequences that redraw a row on a terminal. Cells hold CP437
 * bytes, so both convert characters on the way out.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/console/ansi_screen.h"
#include "platform/console/text_screen.h"
#include "platform/console/transcript.h"

namespace platform {
namespace {

TEST(TranscriptTest, PrintsRowsInUtf8UpToTheLastRowWithText) {
  TextScreen screen;
  screen.Locate(1, 3);
  screen.Print("LORVANT   ");
  screen.Locate(3, 1);
  screen.Print("\x84\xe1 \xc4\xc4 \x07");  // a bell character shows as a blank
  screen.Locate(5, 1);
  screen.Print(std::string(1, '\0') + "   ");  // blanks only: no text
  std::ostringstream out;
  WriteTranscript(screen, out);
  EXPECT_EQ(out.str(), "  LORVANT\n\näß ──\n");
}

TEST(TranscriptTest, ABlankScreenLeavesNothing) {
  TextScreen screen;
  screen.SetColour(4);
  screen.Clear();
  std::ostringstream out;
  WriteTranscript(screen, out);
  EXPECT_EQ(out.str(), "");
}

// The two colour orders swap red and blue: PC red is 4 but SGR red is 1, giving 31. Adding 8 moves
// to the 90s, and 16 adds blink, so 20 = 16 + 4 becomes 31;5.
TEST(AnsiScreenTest, PcColoursBecomeSgrColoursOnBlack) {
  const struct {
    int colour;
    const char* sgr;
  } cases[] = {
      {0, "\x1b[0;30;40m"},  {1, "\x1b[0;34;40m"},  {2, "\x1b[0;32;40m"},  {3, "\x1b[0;36;40m"},
      {4, "\x1b[0;31;40m"},  {6, "\x1b[0;33;40m"},  {7, "\x1b[0;37;40m"},  {8, "\x1b[0;90;40m"},
      {12, "\x1b[0;91;40m"}, {14, "\x1b[0;93;40m"}, {15, "\x1b[0;97;40m"}, {20, "\x1b[0;31;5;40m"},
  };
  for (const auto& c : cases) EXPECT_EQ(SgrForColour(c.colour), c.sgr) << c.colour;
}

// Six cells make three runs: two in 7, two in 12, and two untouched ones in 7.
TEST(AnsiScreenTest, ARowIsDrawnInColourRunsAtItsStart) {
  TextScreen screen(2, 6);
  screen.Locate(2, 1);
  screen.Print("ab");
  screen.SetColour(12);
  screen.Print("\x84\r");  // a carriage return must not move the terminal's cursor
  EXPECT_EQ(AnsiRow(screen, 2), "\x1b[2;1H\x1b[0;37;40mab\x1b[0;91;40m\xc3\xa4 \x1b[0;37;40m  ");
}

}  // namespace
}  // namespace platform
