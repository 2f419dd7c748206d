// pravix on a drawing filled to every capacity: 50 contour blocks placed in the drawing, 200
// polylines of 10 vertices each (2000 vertices) chained end to start, and 200 saw points at
// the joints. Measured: the whole run in the process (configuration, parameter pre-scan,
// reading, sequencing, writing), sequencing and writing alone, and, as separate processes,
// the built pravix beside `cat` of the same file. `bench_pravix --write-drawing FOLDER` only
// writes PRAVIX.CFG and 100.DXF into FOLDER, for timing whole processes from a script.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/channels.h"
#include "platform/console/scripted_console.h"
#include "postproc/nc/nc_output.h"
#include "postproc/start/pravix_run.h"
#include "tests/support/files.h"
#include "tests/support/run.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int BLOCKS = 50;
constexpr int POLYLINES_PER_BLOCK = 4;
constexpr int VERTICES_PER_POLYLINE = 10;
constexpr int POLYLINE_LENGTH = VERTICES_PER_POLYLINE - 1;  // mm along X

std::string Group(int code, const std::string& value) {
  return std::to_string(code) + "\r\n" + value + "\r\n";
}

std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// One polyline of the chain in block coordinates: a zigzag along X, every third segment an
// arc; it ends at its start moved by POLYLINE_LENGTH along X.
std::string ChainPolyline(int indexInBlock) {
  std::string text = Group(0, "POLYLINE") + Group(8, "KONTUR") + Group(66, "1") + Group(70, "0");
  const double x0 = indexInBlock * POLYLINE_LENGTH;
  for (int j = 0; j < VERTICES_PER_POLYLINE; ++j) {
    const bool raised = j % 2 == 1 && j < VERTICES_PER_POLYLINE - 1;
    text += Group(0, "VERTEX") + Group(8, "KONTUR") + Group(10, Number(x0 + j)) +
            Group(20, raised ? "2.0" : "0.0");
    if (j % 3 == 1) text += Group(42, "0.25");
  }
  return text + Group(0, "SEQEND") + Group(8, "KONTUR");
}

std::string CapacityDrawing() {
  std::string text = Group(0, "SECTION") + Group(2, "BLOCKS");
  for (int b = 1; b <= BLOCKS; ++b) {
    text += Group(0, "BLOCK") + Group(8, "0") + Group(2, "KETTE" + std::to_string(b)) +
            Group(70, "0") + Group(10, "0.0") + Group(20, "0.0") + Group(30, "0.0");
    for (int m = 0; m < POLYLINES_PER_BLOCK; ++m) text += ChainPolyline(m);
    text += Group(0, "ENDBLK") + Group(8, "0");
  }
  text += Group(0, "ENDSEC") + Group(0, "SECTION") + Group(2, "ENTITIES");
  text += Group(0, "TEXT") + Group(8, "PARAM") + Group(1, "REFPOS") + Group(1001, "PRAVIX") +
          Group(1000, "x") + Group(1000, "m") + Group(1040, "0.125");
  const int blockLength = POLYLINES_PER_BLOCK * POLYLINE_LENGTH;
  for (int b = 1; b <= BLOCKS; ++b) {
    text += Group(0, "INSERT") + Group(8, "0") + Group(2, "KETTE" + std::to_string(b)) +
            Group(10, Number((b - 1) * blockLength)) + Group(20, "0.0");
  }
  const int sawPoints = BLOCKS * POLYLINES_PER_BLOCK;
  for (int k = 0; k < sawPoints; ++k) {
    std::string label = std::to_string(k + 1);
    if (k % 10 == 3) label += "R";
    if (k % 7 == 5) label += "H";
    text += Group(0, "INSERT") + Group(8, "SAEGE") + Group(66, "1") + Group(2, "SP") +
            Group(10, Number(k * POLYLINE_LENGTH)) + Group(20, "0.0") + Group(0, "ATTRIB") +
            Group(8, "SAEGE") + Group(1, label) + Group(2, "NR") + Group(0, "SEQEND") +
            Group(8, "SAEGE");
  }
  return text + Group(0, "ENDSEC") + Group(0, "EOF");
}

// The example machine: RA / TURN / RB, turn limits 5 / 30 / 20, no rotation limit.
std::string Configuration() {
  std::string text =
      "0.5\r\nKONTUR\r\nSAEGE\r\nTURN\r\nRA\r\nRB\r\n\r\n\r\n0\r\nNEIN\r\n0.0001\r\n5\r\n"
      "30\r\n20\r\n1000\r\nBlock Starttext:\r\nSTART-1\r\nBlock End\r\nBlock Endtext:\r\n"
      "END-1\r\nBlock End\r\n";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    text +=
        std::string(1, letter) + (letter == 'R' ? " R-OFF/R-ON" : std::string(" CMD-") + letter);
    text += "\r\n";
  }
  return text;
}

void WriteDrawing(const fs::path& dir) {
  test_support::WriteFile(dir / "PRAVIX.CFG", Configuration());
  test_support::WriteFile(dir / "100.DXF", CapacityDrawing());
}

// The folder with PRAVIX.CFG and the drawing 100.DXF, the working folder of the benchmark;
// removed when the program ends.
struct WorkFolder : test_support::CurrentFolder {
  WorkFolder() : CurrentFolder("bench_pravix") { WriteDrawing(path()); }
};

const fs::path& Folder() {
  static const WorkFolder folder;
  return folder.path();
}

void RunOnce(postproc::Pravix& p) {
  if (postproc::RunPravix(p, "100 ") != postproc::RunOutcome::ProgramWritten) {
    throw std::runtime_error("no program written");
  }
}

void BM_WholeRun(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    platform::ScriptedConsole console;
    common::Channels channels;
    postproc::Pravix p(console, channels);
    RunOnce(p);
  }
  state.SetLabel(std::to_string(fs::file_size(Folder() / "100.DXF")) + " bytes in, " +
                 std::to_string(fs::file_size(Folder() / "100.CNC")) + " bytes out");
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);

void BM_SequenceAndWrite(benchmark::State& state) {
  Folder();
  platform::ScriptedConsole readConsole;
  common::Channels readChannels;
  postproc::Pravix read(readConsole, readChannels);
  RunOnce(read);
  if (read.store.pointCount != 2000 || read.store.polylineCount != 200 ||
      read.store.sawPointCount != 200 || read.reader.drawing.blockCount != BLOCKS) {
    state.SkipWithError("the drawing does not fill the capacities");
    return;
  }
  std::size_t lines = 0;
  for (auto _ : state) {
    platform::ScriptedConsole console;
    common::Channels channels;
    postproc::Pravix p(console, channels);
    p.config = read.config;
    p.store = read.store;
    p.nameNumber = read.nameNumber;
    p.nc.parameterBlock = read.nc.parameterBlock;
    channels.OpenOutput(postproc::OUTPUT_CHANNEL, "NUL");
    postproc::SequenceContours(p);
    lines = channels.Written(postproc::OUTPUT_CHANNEL).size();
  }
  state.SetLabel(std::to_string(lines) + " bytes of program");
}
BENCHMARK(BM_SequenceAndWrite)->Unit(benchmark::kMillisecond);

// Runs `program` with `args` in the working folder, waiting for it as long as it runs.
void RunProgram(benchmark::State& state, const std::string& program,
                const std::vector<std::string>& args) {
  Folder();
  for (auto _ : state) {
    if (test_support::Run(Folder(), program, args, "", 0).status != 0) {
      state.SkipWithError(("failed: " + program).c_str());
      return;
    }
  }
}

void BM_PravixProcess(benchmark::State& state) { RunProgram(state, SAW_PRAVIX_BIN, {"100 "}); }
BENCHMARK(BM_PravixProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(15)
    ->ReportAggregatesOnly();

void BM_CatProcess(benchmark::State& state) { RunProgram(state, "cat", {"100.DXF"}); }
BENCHMARK(BM_CatProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(15)
    ->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--write-drawing") {
    fs::create_directories(argv[2]);
    WriteDrawing(argv[2]);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
