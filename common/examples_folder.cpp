#include "common/examples_folder.h"

#include <filesystem>

namespace common {
namespace {

namespace fs = std::filesystem;

// Where the install rule of the top-level CMakeLists puts them, below the prefix.
const fs::path INSTALLED_EXAMPLES = fs::path("share") / "contour-saw" / "examples";

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

}  // namespace

std::string ExamplesFolder() {
  // The prefix is found from the program itself, so a package built for /usr and a build
  // installed anywhere else both name their own folder.
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    const fs::path installed = program.parent_path().parent_path() / INSTALLED_EXAMPLES;
    if (IsFolder(installed)) return installed.string();
  }
#ifdef SAW_SOURCE_EXAMPLES_DIR
  if (IsFolder(SAW_SOURCE_EXAMPLES_DIR)) return SAW_SOURCE_EXAMPLES_DIR;
#endif
  return "";
}

}  // namespace common
