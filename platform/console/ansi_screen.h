#pragma once
// The virtual screen drawn on an ANSI terminal: black background as on the PC, colours 0..15
// as SGR colours (8..15 the bright ones), +16 blinking, CP437 shown as UTF-8.
#include <string>

#include "platform/console/text_screen.h"

namespace platform {

std::string SgrForColour(int colour);
// Moves to the start of `row` and draws its cells, the first `width` of them when `width`
// is greater than 0 (a terminal narrower than the screen).
std::string AnsiRow(const TextScreen& screen, int row, int width = 0);
std::string AnsiCursor(int row, int col);
// Written when the program takes the terminal: line wrap at the right edge off (writing the
// last cell of the last row must not scroll), the terminal blanked.
std::string AnsiTakeScreen();
// Written on every way out: colours, line wrap and cursor back, the cursor at the start of
// the row below `lastUsedRow`, so the last screen stays standing above the shell's prompt
// without scrolling; only when that row is past the terminal's `terminalRows` does it scroll.
std::string AnsiLeaveScreen(int lastUsedRow, int terminalRows);

}  // namespace platform
