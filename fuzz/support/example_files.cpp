#include "fuzz/support/example_files.h"

#include <fstream>
#include <iterator>

#include "fuzz/support/rules.h"

namespace fuzz {

std::string SourceText(const std::string& relative) {
  const std::string path = std::string(SAW_SOURCE_DIR) + "/" + relative;
  std::ifstream in(path, std::ios::binary);
  Require(in.good(), "the example file exists", path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ExampleText(const std::string& name) { return SourceText("examples/" + name); }

}  // namespace fuzz
