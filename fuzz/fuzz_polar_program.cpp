// An NC program of the polar machine through telban: the header with its start values (asked
// for when missing, answered with empty lines), the block reader with the rotary axis checks
// and the check words, the moves about the rotation centre on the real surface, the end
// screen. Any program ends normally or with findings, reads every one of its lines, and leaves
// a path length that is a number.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/program_run.h"

namespace {

// Far more than one wait a line, so that only a dialogue that asks for ever gives up.
constexpr int MAX_ANSWERS = 100000;
// Start values the header leaves out are typed as 100.
const char* const TYPED_LINE = "100";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TelbanFiles examples = fuzz::ExampleTelbanFiles("telban-polar.cfg");
  fuzz::CheckProgramRun(examples, std::string(reinterpret_cast<const char*>(data), size),
                        fuzz::FuzzOperator{MAX_ANSWERS, TYPED_LINE},
                        {"a polar program needs no more answers than a run has",
                         "a polar program that exists can be run, unless a number leaves its range",
                         "the pass reads every line of the program"});
  return 0;
}
