#pragma once
// The main loop: start screen, file prompt, the passes over the NC program, the end screen and
// the restart. It returns only by throwing ProgramEnd.
#include "simulator/telban_state.h"

namespace simulator {

// Ends the program from wherever the operator or a failure ends it; main() catches it.
struct ProgramEnd {
  int exitStatus = 0;
};

// Entered once by the start-up; never returns normally.
[[noreturn]] void RunMainLoop(Telban& telban);

}  // namespace simulator
