#pragma once
// The main loop: start screen, file prompt, the passes over the NC program, the end screen and
// the restart. It returns only by throwing ProgramEnd.
#include <string>

#include "common/channels.h"
#include "simulator/telban_state.h"

namespace simulator {

// Ends the program from wherever the operator or a failure ends it; main() catches it.
struct ProgramEnd {
  int exitStatus = 0;
};

// Exit statuses: a normal end, an end after findings in a run, a program that could not run.
constexpr int EXIT_NORMAL = 0;
constexpr int EXIT_FINDINGS = 1;
constexpr int EXIT_CANNOT_RUN = 2;

// The NC program is read on this channel.
constexpr int PROGRAM_CHANNEL = 1;

// Entered once by the start-up; never returns normally.
[[noreturn]] void RunMainLoop(Telban& telban);

// The folder of the command line, else the configured one (an empty one is the root).
std::string ProgramFolder(const Telban& telban);

// The run state every pass starts with.
void ResetRunState(Telban& telban);

// Reads the next line of the program into ncLine and counts it in lineCount and byteCount
// (its length plus the line end). A failure ends the program through the file error report.
void ReadProgramLine(Telban& telban, common::Channels& files);

// Ends the program as the operator asked: status 1 when a run had findings, else 0.
[[noreturn]] void EndProgram(const Telban& telban);

}  // namespace simulator
