// telban.cfg: any file either lets telban run the example program, or ends the start-up with
// status 2 and a line on standard error that says why.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/telban_run.h"

namespace {

// The example program needs a handful of answers; a polar machine a few more.
constexpr int MAX_ANSWERS = 1000;
// Every typed question is answered with Enter.
const char* const TYPED_LINE = "";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TelbanFiles examples = fuzz::ExampleTelbanFilesWithProgram();
  fuzz::TelbanFiles files = examples;
  files.config.assign(reinterpret_cast<const char*>(data), size);
  fuzz::CheckTelbanOutcome(
      fuzz::RunTelbanOnFiles(files, "1", fuzz::FuzzOperator{MAX_ANSWERS, TYPED_LINE}));
  return 0;
}
