#pragma once
// For the start-up's tests: a temporary folder made the current one (telban reads its files
// from there), and a Telban on the render console, whose screen the tests read back.
#include <filesystem>
#include <sstream>
#include <string>

#include "platform/graphics/render_console.h"
#include "simulator/core/program_end.h"
#include "simulator/core/telban_state.h"
#include "tests/support/temp_folder.h"

namespace simulator_test {

namespace fs = std::filesystem;

struct CurrentFolder : test_support::CurrentFolder {
  CurrentFolder() : test_support::CurrentFolder("telban-start") {}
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
