#pragma once
// For the start-up's tests: a temporary folder made the current one (telban reads its files
// from there), and a Telban on the render console, whose screen the tests read back.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/graphics/render_console.h"
#include "simulator/core/program_end.h"
#include "simulator/core/telban_state.h"

namespace simulator_test {

namespace fs = std::filesystem;

class CurrentFolder {
 public:
  CurrentFolder() {
    std::string pattern = (fs::temp_directory_path() / "telban-start-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    previous_ = fs::current_path();
    fs::current_path(dir_);
  }
  ~CurrentFolder() {
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

  const fs::path& dir() const { return dir_; }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  void CopyExample(const std::string& name, const std::string& as = "") const {
    fs::copy_file(fs::path(SAW_SOURCE_DIR) / "examples" / name, dir_ / (as.empty() ? name : as),
                  fs::copy_options::overwrite_existing);
  }

 private:
  fs::path dir_;
  fs::path previous_;
};

// The 29 value lines of a valid configuration, one a line, with `line` (1..29) replaced.
inline std::string ConfigWith(int line = 0, const std::string& value = "") {
  const char* values[29] = {
      ".",      "-100", "540", "-100", ".CNC", "2",   "RA:=",  "RADIUS=", "WINKEL=", "M17",
      "PL=",    "PR=",  "PW=", "0.5",  "0.5",  "0.5", "CMD-H", "STOPP",   "M03",     "M05",
      "MARVOK", "3.08", "0",   "0",    "deu",  "0",   "0",     "0",       "0"};
  std::string text;
  for (int i = 1; i <= 29; ++i) text += (i == line ? value : values[i - 1]) + std::string("\r\n");
  return text;
}

struct StartupRig {
  std::ostringstream transcript;
  platform::RenderConsole console;
  simulator::Telban telban{console};

  explicit StartupRig(const std::string& script = "")
      : console(platform::RenderScript("test", script), transcript) {}

  // Runs `step`; the exit status when it ends the program, -1 when it returns.
  template <typename Step>
  int EndStatusOf(Step step) {
    try {
      step();
    } catch (const simulator::ProgramEnd& end) {
      return end.exitStatus;
    }
    return -1;
  }

  std::string Row(int row) const {
    std::string text = console.screen().RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
};

}  // namespace simulator_test
