// The real window under Xvfb: telban started in it shows, pixel for pixel and scaled x2, what
// the render mode draws, and takes the keys xdotool types (letters and Backspace into a typed
// line, End and Enter from key presses).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/picture.h"
#include "tests/support/run.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int SCALE = 2;
constexpr int TEXT_SCREEN_TOP = 40;  // the text screen's 400 rows in the middle of 480
#ifdef SAW_TELBAN_BIN
constexpr const char* TELBAN = SAW_TELBAN_BIN;
#else
constexpr const char* TELBAN = "";
#endif

struct Folder : test_support::TempFolder {
  Folder() : TempFolder("telban-window") {
    for (const char* name : {"telban.cfg", "telban.deu"}) CopyExample(name);
  }
  const fs::path& dir = path();
};

using test_support::Picture;
using test_support::ReadFile;

// telban in render mode in the folder; its exit status.
int Render(const Folder& folder, const std::vector<std::string>& arguments) {
  return test_support::Run(folder.dir, TELBAN, arguments).status;
}

// Starts telban with `arguments` in a window under Xvfb, runs the shell `actions` once the
// window is there, and waits for the program to end. Returns X, Y, WIDTH, HEIGHT of the window
// and status, the exit status of telban.
std::map<std::string, std::string> RunInWindow(const Folder& folder, const std::string& arguments,
                                               const std::string& actions) {
  // The pointer out of the way before the keys.
  return test_support::RunInWindow(folder.dir, TELBAN, "1600x1200", test_support::Words(arguments),
                                   "xdotool mousemove --window \"$win\" 20 20\nsleep 1\n" + actions)
      .values;
}

const char* SHOT = "/usr/bin/import -window root shot.png\n";

// Compares the window in the screenshot with the render mode's picture of the text screen,
// leaving out one cell (the cursor of a typed line blinks there).
void ExpectWindowShows(const Folder& folder, std::map<std::string, std::string>& window,
                       int skipRow = 0, int skipCol = 0) {
  ASSERT_EQ(window["WIDTH"], "1280");
  ASSERT_EQ(window["HEIGHT"], "960");
  const int left = std::stoi(window["X"]);
  const int top = std::stoi(window["Y"]);
  const Picture shot(folder.dir / "shot.png");
  const Picture rendered(folder.dir / "rendered.png");
  ASSERT_TRUE(shot.ok());
  ASSERT_TRUE(rendered.ok());
  ASSERT_EQ(rendered.height(), 400);
  int differing = 0;
  for (int y = 0; y < rendered.height(); ++y) {
    for (int x = 0; x < rendered.width(); ++x) {
      if (x / 8 + 1 == skipCol && y / 16 + 1 == skipRow) continue;
      const int sx = left + SCALE * x;
      const int sy = top + SCALE * (TEXT_SCREEN_TOP + y);
      for (int d = 0; d < SCALE * SCALE; ++d) {
        differing += shot.At(sx + d % SCALE, sy + d / SCALE) != rendered.At(x, y);
      }
    }
  }
  EXPECT_EQ(differing, 0);
  int lit = 0;  // the frame above the text screen stays black
  for (int y = 0; y < SCALE * TEXT_SCREEN_TOP; ++y) {
    for (int x = 0; x < 1280; ++x) lit += shot.At(left + x, top + y) != 0;
  }
  EXPECT_EQ(lit, 0);
}

class WindowUnderXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test_support::WindowToolsThere()) {
      GTEST_SKIP() << "xvfb-run or xdotool is missing (scripts/install-deps.sh)";
    }
#ifndef SAW_TELBAN_BIN
    GTEST_SKIP() << "telban is built without its window (SAW_BUILD_WINDOW off)";
#endif
  }
  Folder folder;
};

#ifdef SAW_TELBAN_BIN

TEST_F(WindowUnderXvfb, ShowsTheHelpAsRenderedAndEndsOnTheEndKey) {
  ASSERT_EQ(Render(folder, {"--render", "rendered.png", "/?"}), 0);
  std::map<std::string, std::string> window =
      RunInWindow(folder, "/?", std::string(SHOT) + "xdotool key End\n");
  ASSERT_EQ(window["status"], "0") << ReadFile(folder.dir / "telban.err");
  ExpectWindowShows(folder, window);
}

TEST_F(WindowUnderXvfb, EchoesATypedLineAndTakesEnter) {
  // At the file prompt: "x", Backspace, "e" leaves "e" at row 10, column 50, and Enter ends
  // the program, because "e" is the key letter for the end.
  folder.Write("answers.txt", "e\n");
  ASSERT_EQ(Render(folder, {"--render", "rendered.png", "--script", "answers.txt"}), 0);
  std::map<std::string, std::string> window =
      RunInWindow(folder, "",
                  "xdotool type x\nxdotool key BackSpace\nxdotool type e\nsleep 0.5\n" +
                      std::string(SHOT) + "xdotool key Return\n");
  ASSERT_EQ(window["status"], "0") << ReadFile(folder.dir / "telban.err");
  ExpectWindowShows(folder, window, 10, 51);
}

#endif

}  // namespace
