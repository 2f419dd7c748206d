// What the end-to-end tests share: files in and out, a temporary working folder, and running a
// built program in it without a shell (all from the test-support library), and the built
// telban.
#pragma once

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/files.h"
#include "tests/support/run.h"
#include "tests/support/temp_folder.h"

namespace e2e {

namespace fs = std::filesystem;

// telban as built; none when it is built without its window.
#ifdef SAW_TELBAN_BIN
constexpr const char* TELBAN = SAW_TELBAN_BIN;
#else
constexpr const char* TELBAN = nullptr;
#endif

using test_support::ExamplePath;
using test_support::ExampleText;
using test_support::ReadFile;
using test_support::Run;
using test_support::RunResult;
using test_support::TempFolder;
using test_support::WriteFile;

// `text` as one word for sh: in single quotes, each quote inside closed, escaped and reopened.
inline std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Sum of the X and Y words of the move blocks of an NC program: where the machine ends, seen
// from its start.
inline void SumOfIncrements(const std::string& program, double& x, double& y) {
  x = y = 0;
  const std::regex move(" G[123] X(-?[0-9.]+) Y(-?[0-9.]+)");
  std::istringstream lines(program);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch words;
    if (std::regex_search(line, words, move)) {
      x += std::stod(words[1]);
      y += std::stod(words[2]);
    }
  }
}

}  // namespace e2e
