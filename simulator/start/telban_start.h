#pragma once
// The start of telban: configuration and texts, key letters, the help for "/?", the folder and
// program number of the command line, the view transform; then the main loop.
#include <string>

#include "simulator/core/telban_state.h"

namespace simulator {

// The help screen: an empty line, text 0, two empty lines, text 1, an empty line, texts 2, 3
// and 4; then one key, and the program ends (status 0).
[[noreturn]] void ShowHelpScreen(Telban& telban);

// Everything before the main loop, in its order; `commandLine` is CP437. Ends the program
// (ProgramEnd) for "/?" and for a configuration or texts file that cannot be used.
void StartTelban(Telban& telban, const std::string& commandLine);

// The start and the main loop on `telban.console`, for the command line in UTF-8; returns the
// exit status: 0 normal end, 1 findings in a run, 2 could not run.
int RunTelban(Telban& telban, const std::string& commandLine);

}  // namespace simulator
