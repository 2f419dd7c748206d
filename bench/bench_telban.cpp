// telban's block reader and tracing on a long generated XY program: the measuring pass (extents
// only) and the drawing pass into the render mode's frame, in lines and chords a second;
// and the real window (under Xvfb) drawing a 4 000-block program with no drawing delay.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/render_console.h"
#include "simulator/core/telban_state.h"
#include "simulator/view/view_transform.h"
#include "simulator/xy/xy_reader.h"
#include "tests/support/files.h"
#include "tests/support/run.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int BLOCKS = 100000;
constexpr int WINDOW_BLOCKS = 4000;

// Blocks as pravix writes them: straight moves with and without a turn, half circles and turn
// blocks, wandering about the origin so that the drawing stays on the screen.
std::vector<std::string> GenerateProgram(int blocks = BLOCKS) {
  std::vector<std::string> lines = {"%471", "N5 (Postprozessor Version 3.4)", "N7 R42<>0 M17",
                                    "N10 HEND"};
  int number = 10;
  for (int i = 0; i < blocks; ++i) {
    number += 5;
    const std::string n = std::to_string(number);
    const int sign = (i / 4) % 2 == 0 ? 1 : -1;
    switch (i % 4) {
      case 0:
        lines.push_back("N" + n + " G1 X" + std::to_string(sign * 37) + ".25 Y0.00 RB:=" + n);
        break;
      case 1:
        lines.push_back("N" + n + " G3 X0.00 Y" + std::to_string(sign * 50) + ".00 I0.00 J" +
                        std::to_string(sign * 25) + ".00 A180.00 RB:=" + n);
        break;
      case 2:
        lines.push_back("N" + n + " RA:=90.00 TURN RB:=" + n);
        break;
      default:
        lines.push_back("N" + n + " G1 X" + std::to_string(-sign * 37) + ".25 Y" +
                        std::to_string(-sign * 50) + ".00 RB:=" + n + " A0.00");
        break;
    }
  }
  return lines;
}

const std::vector<std::string>& Program() {
  static const std::vector<std::string> program = GenerateProgram();
  return program;
}

// Counts the chords that a pass hands on, through a console that counts the lines drawn.
class CountingRenderConsole : public platform::RenderConsole {
 public:
  explicit CountingRenderConsole(std::ostream& transcript)
      : platform::RenderConsole(platform::RenderScript(), transcript) {}
  void DrawLine(double x1, double y1, double x2, double y2, int colour) override {
    ++lines;
    platform::RenderConsole::DrawLine(x1, y1, x2, y2, colour);
  }
  long long lines = 0;
};

void StartPass(simulator::Telban& telban, int measurePass) {
  simulator::RunState& run = telban.run;
  run = simulator::RunState{};
  run.measurePass = measurePass;
  run.pass.inHeader = 0;
  run.pass.stepLength = 5;
}

void PassOverProgram(simulator::Telban& telban) {
  for (const std::string& line : Program()) {
    telban.run.ncLine = line;
    simulator::ReadXyLine(telban);
  }
}

simulator::Telban MakeTelban(platform::GraphicsConsole& console) {
  simulator::Telban telban(console);
  telban.config.markWord = "SM";
  telban.config.headerEndWord = "HEND";
  telban.view.viewLeft = -300;
  telban.view.viewRight = 340;
  telban.view.viewBottom = -240;
  simulator::ComputeViewTransform(telban.view, 0);
  return telban;
}

void BM_MeasuringPass(benchmark::State& state) {
  std::ostringstream transcript;
  CountingRenderConsole console(transcript);
  simulator::Telban telban = MakeTelban(console);
  long long chords = 0;
  for (auto _ : state) {
    StartPass(telban, 1);
    PassOverProgram(telban);
    benchmark::DoNotOptimize(telban.view.extentMaxX);
  }
  // The drawing pass hands on the same chords; count them once there.
  StartPass(telban, 0);
  PassOverProgram(telban);
  chords = console.lines;
  state.counters["lines/s"] = benchmark::Counter(
      static_cast<double>(Program().size()) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
  state.counters["chords/s"] =
      benchmark::Counter(static_cast<double>(chords) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MeasuringPass)->Unit(benchmark::kMillisecond);

void BM_DrawingPassRendered(benchmark::State& state) {
  std::ostringstream transcript;
  CountingRenderConsole console(transcript);
  console.ShowGraphicsScreen();
  simulator::Telban telban = MakeTelban(console);
  for (auto _ : state) {
    StartPass(telban, 0);
    PassOverProgram(telban);
  }
  state.counters["lines/s"] = benchmark::Counter(
      static_cast<double>(Program().size()) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
  state.counters["chords/s"] =
      benchmark::Counter(static_cast<double>(console.lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawingPassRendered)->Unit(benchmark::kMillisecond);

namespace fs = std::filesystem;

#ifdef SAW_TELBAN_BIN
constexpr const char* TELBAN = SAW_TELBAN_BIN;
#else
constexpr const char* TELBAN = "";  // built without its window
#endif

// A folder with an XY configuration that waits for nothing (autoPause 1) and no drawing delay.
void WriteWindowJob(const fs::path& dir, int blocks) {
  std::ofstream config(dir / "telban.cfg", std::ios::binary);
  for (const char* value : {".",      "-300", "340", "-240", ".CNC", "2", "SM", "SR", "SW",  "HEND",
                            "LC",     "RC",   "AC",  "1",    "1",    "1", "HL", "AM", "M61", "M60",
                            "MARVOK", "3.08", "0",   "0",    "deu",  "0", "1",  "0",  "0"}) {
    config << value << "\r\n";
  }
  fs::copy_file(test_support::ExamplePath("telban.deu"), dir / "telban.deu",
                fs::copy_options::overwrite_existing);
  std::ofstream program(dir / "4000.CNC", std::ios::binary);
  for (const std::string& line : GenerateProgram(blocks)) program << line << "\r\n";
}

// Seconds of one whole run of the window (start, measuring, fixed pauses, drawing, end).
double TimeWindowRun(const fs::path& dir) {
  const auto start = std::chrono::steady_clock::now();
  const int status =
      test_support::Run(dir, "env", {"SDL_AUDIODRIVER=dummy", "xvfb-run", "-a", TELBAN, "4000"}, "",
                        0)
          .status;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return status == 0 ? took.count() : -1;
}

// The time the window needs for 4 000 blocks beyond what it needs for none (start-up, Xvfb,
// the fixed pauses): the measuring and the drawing pass with stepDelay 0.
void BM_WindowDrawing(benchmark::State& state) {
  if (*TELBAN == '\0' || !test_support::OnPath("xvfb-run")) {
    state.SkipWithError("telban or xvfb-run is missing");
    return;
  }
  const test_support::TempFolder folder("bench-telban");
  const fs::path& dir = folder.path();
  for (auto _ : state) {
    WriteWindowJob(dir, 0);
    const double empty = TimeWindowRun(dir);
    WriteWindowJob(dir, WINDOW_BLOCKS);
    const double full = TimeWindowRun(dir);
    if (empty < 0 || full < 0) {
      state.SkipWithError("telban did not end normally");
      break;
    }
    state.SetIterationTime(full - empty);
    state.counters["whole run s"] = full;
    state.counters["empty run s"] = empty;
  }
}
BENCHMARK(BM_WindowDrawing)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
