// The texts file: any telban.deu gives a run of the example program that ends normally, with
// its prompts, key letters and report templates taken from the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/rules.h"
#include "fuzz/support/telban_run.h"

namespace {

// The example program needs a handful of answers; key letters that repeat the run for ever
// make the operator give up.
constexpr int MAX_ANSWERS = 100;
// Every typed question is answered with Enter.
const char* const TYPED_LINE = "";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TelbanFiles examples = fuzz::ExampleTelbanFilesWithProgram();
  fuzz::TelbanFiles files = examples;
  files.germanTexts.assign(reinterpret_cast<const char*>(data), size);
  const fuzz::TelbanOutcome outcome =
      fuzz::RunTelbanOnFiles(files, "1", fuzz::FuzzOperator{MAX_ANSWERS, TYPED_LINE});
  fuzz::CheckTelbanOutcome(outcome);
  if (!outcome.operatorGone) {
    fuzz::Require(outcome.exitStatus != 2, "the texts alone never keep telban from running",
                  outcome.standardError);
  }
  return 0;
}
