#pragma once
// The end of every run: its summary or break report, and the choice to draw again or end.
#include "common/channels.h"
#include "simulator/core/telban_state.h"

namespace simulator {

// Shows the end screen and closes every file. Returns when the operator pressed keyRepeat
// (the main loop then starts again); otherwise ends the program.
void FinishRun(Telban& telban, common::Channels& files);

}  // namespace simulator
