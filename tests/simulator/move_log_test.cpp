// The example programs as telban draws them, compared with the move logs committed in
// tests/fixtures/moves/: every line and circle of the last graphics screen, one a line, then the
// contour size, the path length and the exit status. SAW_UPDATE_GOLDEN=1
// writes the logs instead of comparing them.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <initializer_list>
#include <string>

#include "fake_graphics_console.h"
#include "simulator/start/telban_start.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace {

using simulator_test::FakeGraphicsConsole;

// A number of the log: three decimals, trailing zeros cut ("142", "4.812", "-0.5").
std::string Number(double value) {
  char text[64];
  snprintf(text, sizeof text, "%.3f", value);
  std::string number = text;
  number.erase(number.find_last_not_of('0') + 1);
  if (number.back() == '.') number.pop_back();
  return number == "-0" ? "0" : number;
}

std::string Entry(const std::string& what, std::initializer_list<double> numbers) {
  std::string entry = what;
  for (const double number : numbers) entry += " " + Number(number);
  return entry + "\n";
}

// The drawing and the measurement of a run, as the committed logs hold them.
std::string MoveLog(const FakeGraphicsConsole& console, const simulator::Telban& telban,
                    int exitStatus) {
  std::string log;
  for (const simulator_test::DrawnLine& l : console.lines) {
    log += Entry("line", {l.x1, l.y1, l.x2, l.y2, static_cast<double>(l.colour)});
  }
  for (const simulator_test::DrawnCircle& c : console.circles) {
    log += Entry("circle", {c.cx, c.cy, c.radius, static_cast<double>(c.colour)});
  }
  log += Entry("contour", {telban.view.contourWidth, telban.view.contourHeight});
  log += Entry("path", {telban.run.pass.pathLength});
  log += Entry("exit", {static_cast<double>(exitStatus)});
  return log;
}

struct Example {
  const char* log;      // in tests/fixtures/moves/
  const char* config;   // examples/<config> as telban.cfg
  const char* program;  // the NC program in the source tree
  const char* number;   // on telban's command line
};

// Runs telban on the example in a folder of its own, as an operator who takes every default and
// ends at the end screen, and returns its move log.
std::string LogOfRun(const Example& example) {
  const test_support::CurrentFolder folder("telban-moves");
  folder.CopyExample(example.config, "telban.cfg");
  folder.CopyExample("telban.deu");
  folder.Write(std::string(example.number) + ".CNC",
               test_support::ReadFile(test_support::SourcePath(example.program)));
  FakeGraphicsConsole console;
  simulator::Telban telban{console};
  console.atWait = [&] {
    if (console.Showed(telban.texts[23])) console.QueueKey("E");
  };
  const int status = simulator::RunTelban(telban, example.number);
  return MoveLog(console, telban, status);
}

TEST(MoveLog, TheExampleProgramsDrawTheirCommittedLogs) {
  const Example examples[] = {
      {"471.moves", "telban.cfg", "tests/fixtures/nc/471.CNC", "471"},
      {"0815.moves", "telban.cfg", "tests/fixtures/nc/0815.CNC", "0815"},
      {"250.moves", "telban-polar.cfg", "examples/250.CNC", "250"},
      {"251.moves", "telban-polar.cfg", "examples/251.CNC", "251"},
  };
  const char* update = getenv("SAW_UPDATE_GOLDEN");
  for (const Example& example : examples) {
    const std::string log = LogOfRun(example);
    const auto file = test_support::FixturePath(std::string("moves/") + example.log);
    if (update != nullptr && std::string(update) == "1") {
      test_support::WriteFile(file, log);
      continue;
    }
    EXPECT_EQ(log, test_support::ReadFile(file))
        << example.log << " differs; SAW_UPDATE_GOLDEN=1 writes what telban draws now";
  }
}

}  // namespace
