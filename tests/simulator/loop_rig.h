#pragma once
// What the tests of whole runs of the main loop share: a temporary program folder and a run
// to the program's end.
#include <filesystem>
#include <string>
#include <vector>

#include "simulator/loop/main_loop.h"
#include "tests/support/temp_folder.h"

namespace simulator_test {

// A fresh folder for NC programs, removed with its contents when the test ends.
class ProgramFolder : public test_support::TempFolder {
 public:
  explicit ProgramFolder(const std::string& prefix) : TempFolder(prefix) {}

  const std::filesystem::path& dir() const { return path(); }
  // The lines of a program, each ending with CR LF.
  void Write(const std::string& name, const std::vector<std::string>& lines) const {
    WriteLines(name, lines);
  }
};

// Runs the main loop until the program ends and returns its exit status.
inline int RunMainLoopToEnd(simulator::Telban& telban) {
  try {
    simulator::RunMainLoop(telban);
  } catch (const simulator::ProgramEnd& end) {
    return end.exitStatus;
  }
}

}  // namespace simulator_test
