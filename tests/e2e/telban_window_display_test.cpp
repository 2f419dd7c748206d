// telban's window on the screens people have, under Xvfb: without --scale it takes the largest
// whole scale that fits the usable part of the display, an explicit --scale too large for it is
// reduced with a note, the sound system's probing stays off standard error, and Ctrl-C ends
// the program with status 130 (a closed window is a normal end). In render mode Ctrl-C leaves
// an existing picture as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "tests/support/window_run.h"

namespace {

namespace fs = std::filesystem;
using e2e::ShellQuoted;
using e2e::TELBAN;

struct Folder : e2e::TempFolder {
  Folder() : TempFolder("telban-window-display") {
    CopyExample("telban.cfg");
    CopyExample("telban.deu");
  }
};

using test_support::WindowRun;

// Starts telban with `arguments` under Xvfb on a screen of `screen` ("1366x768"), after the
// shell lines `before` (they may set properties of the root window), runs `actions` once
// its window is there ($pid is telban), and waits for the end.
WindowRun RunInWindow(const Folder& folder, const std::string& screen, const std::string& arguments,
                      const std::string& actions, const std::string& before = "") {
  return test_support::RunInWindow(folder.path(), TELBAN, screen, test_support::Words(arguments),
                                   actions, before);
}

class TelbanWindowDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
    if (!test_support::WindowToolsThere()) {
      GTEST_SKIP() << "xvfb-run or xdotool is missing (scripts/install-deps.sh installs them)";
    }
  }
  Folder folder;
};

TEST_F(TelbanWindowDisplay, TheWindowFitsTheUsableArea) {
  const struct {
    const char* screen;
    int area[4];  // x, y, width and height of the usable part
    bool panel;   // the area is set as a panel would leave it (_NET_WORKAREA)
    const char* arguments;
    int width;
    int height;
    const char* note;  // the line on standard error; "" for none
  } cases[] = {
      {"1366x768", {0, 0, 1366, 768}, false, "/?", 640, 480, ""},
      {"1600x1200", {0, 0, 1600, 1200}, false, "/?", 1280, 960, ""},
      {"1920x1080", {0, 0, 1920, 1080}, false, "/?", 1280, 960, ""},
      {"1600x1200", {0, 300, 1600, 900}, true, "/?", 640, 480, ""},
      {"1600x1200", {0, 0, 1600, 1200}, false, "--scale 1 /?", 640, 480, ""},
      {"1366x768",
       {0, 0, 1366, 768},
       false,
       "--scale 3 /?",
       640,
       480,
       "telban: --scale 3 passt nicht auf den Bildschirm (1366 x 768 frei), das Fenster nimmt "
       "--scale 1\n"},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.screen) + " " + c.arguments;
    std::string before;
    if (c.panel) {
      before = "xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA '" + std::to_string(c.area[0]) +
               ", " + std::to_string(c.area[1]) + ", " + std::to_string(c.area[2]) + ", " +
               std::to_string(c.area[3]) + "'\n";
    }
    WindowRun run = RunInWindow(folder, c.screen, c.arguments, "xdotool key Return\n", before);
    EXPECT_EQ(run.values["status"], "0") << what << "\n" << run.err;
    EXPECT_EQ(run.Number("WIDTH"), c.width) << what;
    EXPECT_EQ(run.Number("HEIGHT"), c.height) << what;
    EXPECT_EQ(run.err, c.note) << what;
    EXPECT_GE(run.Number("X"), c.area[0]) << what;
    EXPECT_GE(run.Number("Y"), c.area[1]) << what;
    EXPECT_LE(run.Number("X") + c.width, c.area[0] + c.area[2]) << what;
    EXPECT_LE(run.Number("Y") + c.height, c.area[1] + c.area[3]) << what;
  }
}

TEST_F(TelbanWindowDisplay, NoSoundSystemNoiseWithoutASoundDevice) {
  // A missing program beeps; then any key, and E at the prompt ends the program.
  WindowRun run = RunInWindow(folder, "1366x768", "999",
                              "sleep 1\nxdotool key Return\nsleep 0.5\n"
                              "xdotool type e\nxdotool key Return\n",
                              "unset SDL_AUDIODRIVER\n");
  EXPECT_EQ(run.values["status"], "0") << folder.Read("telban.out");
  // telban's own line about the program, and nothing of the sound libraries.
  EXPECT_EQ(run.err, "telban: Datei nicht gefunden: .\\999.CNC\n");
}

TEST_F(TelbanWindowDisplay, CtrlCEndsTheProgramWithStatus130) {
  const struct {
    const char* arguments;
    const char* actions;
  } cases[] = {
      {"/?", "kill -INT $pid\n"},                                       // waiting for a key
      {"", "sleep 2.5\nxdotool type 47\nsleep 0.2\nkill -INT $pid\n"},  // in a typed line
  };
  for (const auto& c : cases) {
    WindowRun run = RunInWindow(folder, "1366x768", c.arguments, c.actions);
    EXPECT_EQ(run.values["status"], "130") << c.arguments << "\n" << run.err;
    EXPECT_EQ(run.err, "") << c.arguments;
  }
}

TEST(TelbanRenderSignal, CtrlCLeavesAnExistingPictureAsItWas) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  Folder folder;
  folder.Write("out.png", "the picture of the last run");
  // The script comes from a pipe that nobody writes: telban waits for it until Ctrl-C.
  folder.Write("driver.sh",
               "mkfifo keys\n"
               "env --default-signal=INT " +
                   ShellQuoted(TELBAN) +
                   " --render out.png --script keys 471 >telban.out 2>&1 &\n"
                   "pid=$!\n"
                   "sleep 1\n"
                   "kill -INT $pid\n"
                   "wait $pid\n"
                   "echo $?\n");
  const e2e::RunResult run = e2e::Run(folder.path(), "sh", {"driver.sh"}, "", 60);
  EXPECT_EQ(run.out, "130\n") << folder.Read("telban.out");
  EXPECT_EQ(folder.Read("out.png"), "the picture of the last run");
  // A finished run replaces it, leaves no temporary file behind and keeps the file's mode.
  chmod((folder.path() / "out.png").c_str(), 0640);
  const e2e::RunResult finished = e2e::Run(folder.path(), TELBAN, {"--render", "out.png", "/?"});
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_EQ(folder.Read("out.png").substr(1, 3), "PNG");
  EXPECT_EQ(fs::status(folder.path() / "out.png").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"driver.sh", "keys", "out.png", "telban.cfg",
                                             "telban.deu", "telban.out"}));
}

}  // namespace
