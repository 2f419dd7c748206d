/*
 * Builds the escape strings that draw the virtual screen; writing them is left to the caller.
 * AnsiRow places the cursor, then joins neighbouring cells of equal colour into runs, so a colour
 * sequence is sent once per run.
 */
#include "platform/console/ansi_screen.h"

#include <algorithm>

#include "platform/console/colours.h"
#include "platform/console/display_text.h"

namespace platform {
namespace {

// The PC numbers its colours blue-green-red, ANSI red-green-blue.
constexpr int ANSI_COLOUR_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int BRIGHT_FLAG = 8;

}  // namespace

std::string SgrForColour(int colour) {
  // Colour 12 is 8 + 4, giving 90 + 1 = 91; colour 28 gives 91 as well, plus the blink below.
  const int foreground = ((colour & BRIGHT_FLAG) ? 90 : 30) + ANSI_COLOUR_OF_PC[colour & 7];
  // The leading 0 resets the attributes, so blinking does not carry over from the previous run.
  std::string sgr = "\x1b[0;" + std::to_string(foreground);
  if (colour & COLOUR_BLINKING) sgr += ";5";
  return sgr + ";40m";
}

std::string AnsiRow(const TextScreen& screen, int row, int width) {
  const int cols = width > 0 ? std::min(width, screen.cols()) : screen.cols();
  std::string text = AnsiCursor(row, 1);
  int col = 1;
  while (col <= cols) {
    const int colour = screen.At(row, col).colour;
    std::string run;
    while (col <= cols && screen.At(row, col).colour == colour) {
      run.push_back(static_cast<char>(screen.At(row, col).ch));
      ++col;
    }
    text += SgrForColour(colour) + DisplayText(run);
  }
  return text;
}

std::string AnsiCursor(int row, int col) {
  return "\x1b[" + std::to_string(row) + ';' + std::to_string(col) + 'H';
}

std::string AnsiTakeScreen() { return "\x1b[?7l\x1b[0m\x1b[H\x1b[2J"; }

std::string AnsiLeaveScreen(int lastUsedRow, int terminalRows) {
  const std::string reset = "\x1b[0m\x1b[?7h\x1b[?25h";
  // With 25 terminal rows, last used row 10 puts the cursor on row 11.
  if (lastUsedRow < terminalRows) return reset + AnsiCursor(lastUsedRow + 1, 1);
  return reset + AnsiCursor(terminalRows, 1) + "\n";  // no row left below: one scrolls
}

}  // namespace platform
