/*
 * The order of the checks matters: a run that ends with status 2 returns after its overflow check,
 * so the run state is read only for other endings.
 */
#include "fuzz/support/program_run.h"

#include <cmath>

#include "fuzz/support/rules.h"

namespace fuzz {

void CheckProgramRun(const TelbanFiles& machine, const std::string& program, const FuzzOperator& op,
                     const ProgramRules& rules) {
  TelbanFiles files = machine;
  files.programName = "1.CNC";
  files.program = program;
  const TelbanOutcome outcome = RunTelbanOnFiles(files, "1", op);
  CheckTelbanOutcome(outcome);
  Require(!outcome.operatorGone, rules.answers);
  if (outcome.exitStatus == 2) {
    Require(StoppedWithOverflow(outcome), rules.runs, outcome.standardError);
    return;
  }
  const simulator::RunState& run = outcome.telban->run;
  // The line count is a float; whole numbers compare exactly up to 16777216.
  Require(run.pass.lineCount == static_cast<float>(LinesOf(files.program)), rules.lines);
  Require(!std::isnan(run.pass.pathLength), "the path length is a number");
}

}  // namespace fuzz
