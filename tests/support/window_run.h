#pragma once
// telban in its real window under Xvfb, driven by xdotool: tests/scripts/telban-window.sh
// started without a shell of ours, the shell lines of the test in files beside it.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace test_support {

// What a run in the window gave: the window's geometry from xdotool (X, Y, WIDTH, HEIGHT) and
// status (telban's exit status as the shell reports it; "nowindow" or "hangs" when it went
// wrong), and telban's standard output and standard error.
struct WindowRun {
  std::map<std::string, std::string> values;
  std::string out;
  std::string err;
  int Number(const std::string& name) { return std::stoi("0" + values[name]); }
};

// True when xvfb-run and xdotool are there.
bool WindowToolsThere();

// Starts `telban` with `arguments` in `folder` under Xvfb on a screen of `screen` ("1366x768"),
// after the shell lines `before` (they may set variables or properties of the root window);
// runs the shell lines `actions` once its window is there ($win is the window, $pid is
// telban), and waits for the end. SIGINT is restored to its default, as in a terminal.
WindowRun RunInWindow(const std::filesystem::path& folder, const std::string& telban,
                      const std::string& screen, const std::vector<std::string>& arguments,
                      const std::string& actions, const std::string& before = "");

// `text` split at its blanks ("--scale 3 /?").
std::vector<std::string> Words(const std::string& text);

}  // namespace test_support
