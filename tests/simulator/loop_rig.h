#pragma once
// What the tests of whole runs of the main loop share: a temporary program folder and a run
// to the program's end.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "simulator/loop/main_loop.h"

namespace simulator_test {

// A fresh folder for NC programs, removed with its contents when the test ends.
class ProgramFolder {
 public:
  explicit ProgramFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    dir_ = mkdtemp(pattern.data());
  }
  ~ProgramFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  // The lines of a program, each ending with CR LF.
  void Write(const std::string& name, const std::vector<std::string>& lines) const {
    std::ofstream file(dir_ / name, std::ios::binary);
    for (const std::string& line : lines) file << line << "\r\n";
  }

 private:
  std::filesystem::path dir_;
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
