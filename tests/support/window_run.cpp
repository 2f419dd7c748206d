#include "tests/support/window_run.h"

#include <unistd.h>

#include <sstream>

#include "tests/support/files.h"
#include "tests/support/run.h"

namespace test_support {

namespace fs = std::filesystem;

bool WindowToolsThere() { return OnPath("xvfb-run") && OnPath("xdotool"); }

WindowRun RunInWindow(const fs::path& folder, const std::string& telban, const std::string& screen,
                      const std::vector<std::string>& arguments, const std::string& actions,
                      const std::string& before) {
  WriteFile(folder / "before.sh", before);
  WriteFile(folder / "actions.sh", actions);
  std::vector<std::string> args = {"-a",
                                   "-n",
                                   "",
                                   "-s",
                                   "-screen 0 " + screen + "x24 -noreset",
                                   "sh",
                                   SourcePath("tests/scripts/telban-window.sh").string(),
                                   telban};
  args.insert(args.end(), arguments.begin(), arguments.end());
  WindowRun run;
  // -noreset: the root window keeps a property set before telban connects. Servers started at
  // the same moment by parallel tests may race for a display number: start the search at a
  // number of this process, and try again when no server came up.
  for (int attempt = 0; attempt < 3; ++attempt) {
    fs::remove(folder / "result");
    args[2] = std::to_string(100 + static_cast<int>(getpid() % 400) + 7 * attempt);
    Run(folder, "xvfb-run", args, "", 120);
    run.values.clear();
    std::istringstream lines(ReadFile(folder / "result"));
    for (std::string line; std::getline(lines, line);) {
      const std::size_t equals = line.find('=');
      if (equals != std::string::npos) run.values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    if (!run.values["status"].empty() && run.values["status"] != "nowindow") break;
  }
  run.out = ReadFile(folder / "telban.out");
  run.err = ReadFile(folder / "telban.err");
  return run;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream split(text);
  std::vector<std::string> words;
  for (std::string word; split >> word;) words.push_back(word);
  return words;
}

}  // namespace test_support
