#pragma once
// The texts file "telban." plus the configured extension: line i (from 0) is text i, without
// its first five characters; the file sets the simulator's language.
#include <string>

#include "common/channels.h"
#include "simulator/core/telban_state.h"

namespace simulator {

// The name of the texts file for `textsExtension`.
std::string TextsFileName(const std::string& textsExtension);

// Fills `texts` from the lines of an open input channel. A line of 5 characters or fewer
// leaves its entry as it was; lines beyond the 256th are read and dropped.
void LoadTextLines(Texts& texts, common::Channels& files, int channel);

// Reads the texts file from the current folder (found without regard to case). A missing file
// ends the program (status 2) with a line that names it; `extensionLine` is the line of
// telban.cfg that named it (0: not known).
void LoadTexts(Telban& telban, int extensionLine = 0);

}  // namespace simulator
