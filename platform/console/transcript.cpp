/*
 * Writes a screen's rows as text, first searching upward for the last row with text so that blank
 * rows above it are kept.
 */
#include "platform/console/transcript.h"

#include <string>

#include "platform/console/display_text.h"

namespace platform {
namespace {

std::string ShownRow(const TextScreen& screen, int row) {
  std::string text = DisplayText(screen.RowText(row));
  // On a blank row npos + 1 wraps to 0 and everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

void WriteTranscript(const TextScreen& screen, std::ostream& out) {
  const int last = LastRowWithText(screen);
  for (int row = 1; row <= last; ++row) out << ShownRow(screen, row) << '\n';
}

int LastRowWithText(const TextScreen& screen) {
  for (int row = screen.rows(); row >= 1; --row) {
    if (!ShownRow(screen, row).empty()) return row;
  }
  return 0;
}

}  // namespace platform
