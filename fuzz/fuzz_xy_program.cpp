// An NC program of the XY dialect through telban: the block reader with its tracing in the
// measuring pass, the fitted view, the drawing pass on the real surface, the end screen. Any
// program ends normally or with findings, reads every one of its lines, and leaves a view that
// maps to the screen and a path length that is a number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/rules.h"
#include "fuzz/support/telban_run.h"

namespace {

// Far more than one wait a line, so that only a dialogue that asks for ever gives up.
constexpr int MAX_ANSWERS = 100000;
// Every typed question is answered with Enter.
const char* const TYPED_LINE = "";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TelbanFiles examples = fuzz::ExampleTelbanFiles();
  fuzz::TelbanFiles files = examples;
  files.programName = "1.CNC";
  files.program.assign(reinterpret_cast<const char*>(data), size);
  const fuzz::TelbanOutcome outcome =
      fuzz::RunTelbanOnFiles(files, "1", fuzz::FuzzOperator{MAX_ANSWERS, TYPED_LINE});
  fuzz::CheckTelbanOutcome(outcome);
  fuzz::Require(!outcome.operatorGone, "an XY program needs no more answers than a run has");
  if (outcome.exitStatus == 2) {
    fuzz::Require(fuzz::StoppedWithOverflow(outcome),
                  "an XY program that exists can be run, unless a number leaves its range",
                  outcome.standardError);
    return 0;
  }
  const simulator::RunState& run = outcome.telban->run;
  fuzz::Require(run.lineCount == static_cast<float>(fuzz::LinesOf(files.program)),
                "the drawing pass reads every line of the program");
  fuzz::Require(!std::isnan(run.pathLength), "the path length is a number");
  return 0;
}
