#pragma once
// How the program ends from wherever the operator or a failure ends it, and the exit statuses
// that scripts rely on.
#include "simulator/core/telban_state.h"

namespace simulator {

// Ends the program from wherever the operator or a failure ends it; main() catches it.
struct ProgramEnd {
  int exitStatus = 0;
};

// Exit statuses: a normal end, an end after findings in a run, a program that could not run.
constexpr int EXIT_NORMAL = 0;
constexpr int EXIT_FINDINGS = 1;
constexpr int EXIT_CANNOT_RUN = 2;

// Ends the program as the operator asked: status 1 when a run had findings, else 0.
[[noreturn]] void EndProgram(const Telban& telban);

}  // namespace simulator
