/*
 * SourceText opens the file once just to prove it is there, so a missing one aborts with its full
 * path; ExampleText goes through the same check.
 */
#include "fuzz/support/example_files.h"

#include <filesystem>
#include <fstream>

#include "fuzz/support/rules.h"
#include "tests/support/files.h"

namespace fuzz {

std::string SourceText(const std::string& relative) {
  const std::filesystem::path path = test_support::SourcePath(relative);
  Require(std::ifstream(path).good(), "the example file exists", path.string());
  return test_support::ReadFile(path);
}

std::string ExampleText(const std::string& name) { return SourceText("examples/" + name); }

}  // namespace fuzz
