#pragma once
// Whole files in and out, and the files of the source tree the tests take as they are.
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// The file's lines, each without its line end (LF or CR LF).
std::vector<std::string> ReadLines(const std::filesystem::path& path);
// Replaces the file with `bytes`; throws std::runtime_error when it cannot be written whole.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// Files of the source tree: `relative` to its root, examples/<name>, tests/fixtures/<relative>.
std::filesystem::path SourcePath(const std::string& relative);
std::filesystem::path ExamplePath(const std::string& name);
std::filesystem::path FixturePath(const std::string& relative);
inline std::string ExampleText(const std::string& name) { return ReadFile(ExamplePath(name)); }
inline std::string FixtureText(const std::string& relative) {
  return ReadFile(FixturePath(relative));
}

}  // namespace test_support
