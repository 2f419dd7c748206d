/*
 * Moves whole files in binary mode, so bytes pass unchanged, and builds source-tree paths from the
 * root compiled in as SAW_SOURCE_DIR.
 */
#include "tests/support/files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace test_support {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    // Binary mode leaves the CR of a CR LF in the line; only one at the very end is cut.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closing flushes the buffer, so an error that shows only then still reaches the check below.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

fs::path SourcePath(const std::string& relative) { return fs::path(SAW_SOURCE_DIR) / relative; }

fs::path ExamplePath(const std::string& name) { return SourcePath("examples") / name; }

fs::path FixturePath(const std::string& relative) {
  return SourcePath("tests/fixtures") / relative;
}

}  // namespace test_support
