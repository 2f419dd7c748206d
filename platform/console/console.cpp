/*
 * Forwards the basic output calls to the virtual screen; showing the result is left to derived
 * classes that override them.
 */
#include "platform/console/console.h"

namespace platform {

void Console::Clear() { screen_.Clear(); }
void Console::Locate(int row, int col) { screen_.Locate(row, col); }
void Console::SetColour(int colour) { screen_.SetColour(colour); }

void Console::Print(const std::string& cp437Text, bool newLine) {
  screen_.Print(cp437Text);
  if (newLine) screen_.NewLine();
}

}  // namespace platform
