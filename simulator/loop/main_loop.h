#pragma once
// The main loop: start screen, file prompt, the passes over the NC program, the end screen and
// the restart. It returns only by throwing ProgramEnd.
#include <string>

#include "common/channels.h"
#include "simulator/core/program_end.h"
#include "simulator/core/telban_state.h"

namespace simulator {

// The NC program is read on this channel.
constexpr int PROGRAM_CHANNEL = 1;

// Entered once by the start-up; never returns normally.
[[noreturn]] void RunMainLoop(Telban& telban);

// The folder of the command line, else the configured one (an empty one is the root).
std::string ProgramFolder(const Telban& telban);

// The state every pass starts with.
void ResetRunState(Telban& telban);

// Reads the next line of the program into ncLine and counts it in lineCount and byteCount
// (its length plus the line end). A failure ends the program through the file error report.
void ReadProgramLine(Telban& telban, common::Channels& files);

}  // namespace simulator
