// An NC program of the XY dialect through telban: the block reader with its tracing in the
// measuring pass, the fitted view, the drawing pass on the real surface, the end screen. Any
// program ends normally or with findings, reads every one of its lines, and leaves a view that
// maps to the screen and a path length that is a number.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/program_run.h"

namespace {

// Far more than one wait a line, so that only a dialogue that asks for ever gives up.
constexpr int MAX_ANSWERS = 100000;
// Every typed question is answered with Enter.
const char* const TYPED_LINE = "";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TelbanFiles examples = fuzz::ExampleTelbanFiles();
  fuzz::CheckProgramRun(examples, std::string(reinterpret_cast<const char*>(data), size),
                        fuzz::FuzzOperator{MAX_ANSWERS, TYPED_LINE},
                        {"an XY program needs no more answers than a run has",
                         "an XY program that exists can be run, unless a number leaves its range",
                         "the drawing pass reads every line of the program"});
  return 0;
}
