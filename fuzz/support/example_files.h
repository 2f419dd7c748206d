#pragma once
// The shipped example files, which the targets take as the fixed side of a run (the
// configuration beside a fuzzed drawing, the texts beside a fuzzed telban.cfg).
#include <string>

namespace fuzz {

// The bytes of a file of the source tree (`relative` to its root); aborts when the file is
// missing, since every run would be meaningless without it.
std::string SourceText(const std::string& relative);
// The bytes of examples/<name>.
std::string ExampleText(const std::string& name);

}  // namespace fuzz
