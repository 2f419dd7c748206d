// The real window under Xvfb: telban started in it shows, pixel for pixel and scaled x2, what
// the render mode draws, and takes the keys xdotool types (letters and Backspace into a typed
// line, End and Enter from key presses).
#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* XVFB_RUN = "/usr/bin/xvfb-run";
constexpr int SCALE = 2;
constexpr int TEXT_SCREEN_TOP = 40;  // the text screen's 400 rows in the middle of 480

struct Folder {
  fs::path dir;
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "telban-window-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    for (const char* name : {"telban.cfg", "telban.deu"}) {
      fs::copy_file(fs::path(SAW_SOURCE_DIR) / "examples" / name, dir / name);
    }
  }
  ~Folder() { fs::remove_all(dir); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

int RunShell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A picture read back from a PNG file.
class Picture {
 public:
  explicit Picture(const fs::path& file)
      : image_(cairo_image_surface_create_from_png(file.c_str())) {}
  ~Picture() { cairo_surface_destroy(image_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const { return cairo_surface_status(image_) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(image_); }
  int height() const { return cairo_image_surface_get_height(image_); }
  std::uint32_t At(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(image_);
    const int stride = cairo_image_surface_get_stride(image_);
    return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
  }

 private:
  cairo_surface_t* image_ = nullptr;
};

// Starts telban with `arguments` in a window under Xvfb, runs the shell `actions` once the
// window is there ($win is its id), takes a screenshot at "SHOT", and waits for the program
// to end. Returns the lines "name=value" it wrote: X, Y, WIDTH, HEIGHT of the window and
// status, the exit status of telban.
std::map<std::string, std::string> RunInWindow(const Folder& folder, const std::string& arguments,
                                               const std::string& actions) {
  const std::string script = R"(#!/bin/sh
cd ")" + folder.dir.string() +
                             R"("
")" + std::string(SAW_TELBAN_BIN) +
                             R"(" )" + arguments + R"( >telban.out 2>telban.err &
pid=$!
win=""
for i in $(seq 1 100); do
  win=$(xdotool search --name '^TELBAN$' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  sleep 0.1
done
if [ -z "$win" ]; then echo "status=nowindow" >result; kill $pid; exit 0; fi
xdotool getwindowgeometry --shell "$win" >result
xdotool mousemove --window "$win" 20 20
sleep 1
)" + actions + R"(
for i in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then kill $pid; echo "status=hangs" >>result; exit 0; fi
wait $pid
echo "status=$?" >>result
)";
  std::ofstream(folder.dir / "run.sh") << script;
  std::map<std::string, std::string> result;
  // Servers started at the same moment by parallel tests may race for a display number:
  // start the search at a number of this process, and try again when no server came up.
  for (int attempt = 0; attempt < 3; ++attempt) {
    fs::remove(folder.dir / "result");
    const int display = 100 + static_cast<int>(getpid() % 400) + 7 * attempt;
    RunShell("timeout 120 " + std::string(XVFB_RUN) + " -a -n " + std::to_string(display) +
             " -s '-screen 0 1600x1200x24' sh '" + (folder.dir / "run.sh").string() + "'");
    result.clear();
    std::istringstream lines(ReadAll(folder.dir / "result"));
    for (std::string line; std::getline(lines, line);) {
      const std::size_t equals = line.find('=');
      if (equals != std::string::npos) result[line.substr(0, equals)] = line.substr(equals + 1);
    }
    if (!result["status"].empty() && result["status"] != "nowindow") break;
  }
  return result;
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
    if (!fs::exists(XVFB_RUN)) GTEST_SKIP() << "xvfb-run is missing (scripts/install-deps.sh)";
#ifndef SAW_TELBAN_BIN
    GTEST_SKIP() << "telban is built without its window (SAW_BUILD_WINDOW off)";
#endif
  }
  Folder folder;
};

#ifdef SAW_TELBAN_BIN

TEST_F(WindowUnderXvfb, ShowsTheHelpAsRenderedAndEndsOnTheEndKey) {
  ASSERT_EQ(RunShell("cd '" + folder.dir.string() + "' && '" + SAW_TELBAN_BIN +
                     "' --render rendered.png /? >/dev/null"),
            0);
  std::map<std::string, std::string> window =
      RunInWindow(folder, "/?", std::string(SHOT) + "xdotool key End\n");
  ASSERT_EQ(window["status"], "0") << ReadAll(folder.dir / "telban.err");
  ExpectWindowShows(folder, window);
}

TEST_F(WindowUnderXvfb, EchoesATypedLineAndTakesEnter) {
  // At the file prompt: "x", Backspace, "e" leaves "e" at row 10, column 50, and Enter ends
  // the program, because "e" is the key letter for the end.
  std::ofstream(folder.dir / "answers.txt") << "e\n";
  ASSERT_EQ(RunShell("cd '" + folder.dir.string() + "' && '" + SAW_TELBAN_BIN +
                     "' --render rendered.png --script answers.txt >/dev/null"),
            0);
  std::map<std::string, std::string> window =
      RunInWindow(folder, "",
                  "xdotool type x\nxdotool key BackSpace\nxdotool type e\nsleep 0.5\n" +
                      std::string(SHOT) + "xdotool key Return\n");
  ASSERT_EQ(window["status"], "0") << ReadAll(folder.dir / "telban.err");
  ExpectWindowShows(folder, window, 10, 51);
}

#endif

}  // namespace
