#pragma once
// A fuzzed NC program through a whole telban run beside the example files of its machine, and
// the rules every program of either dialect obeys there.
#include <string>

#include "fuzz/support/fuzz_console.h"
#include "fuzz/support/telban_run.h"

namespace fuzz {

// The rules as a finding of each dialect names them.
struct ProgramRules {
  const char* answers = "";  // the run needs no more answers than the operator gives
  const char* runs = "";     // status 2 only through the overflow report
  const char* lines = "";    // the pass reads every line
};

// Runs `program` as 1.CNC with the files of `machine`, answered by `op`: the run obeys the
// general rules, ends before the operator gives up, can run unless a number leaves its range,
// reads every line of the program and leaves a path length that is a number.
void CheckProgramRun(const TelbanFiles& machine, const std::string& program, const FuzzOperator& op,
                     const ProgramRules& rules);

}  // namespace fuzz
