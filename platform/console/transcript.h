#pragma once
// What a run without a terminal leaves on standard output: the rows of the screen, top to
// bottom, in UTF-8, trailing blanks cut, up to the last row that holds text.
#include <ostream>

#include "platform/console/text_screen.h"

namespace platform {

void WriteTranscript(const TextScreen& screen, std::ostream& out);
// The last row that shows a character other than a blank; 0 when the screen is blank.
int LastRowWithText(const TextScreen& screen);

}  // namespace platform
