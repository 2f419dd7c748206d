// The polar pass of the main loop on a program on disk: the status rows between the move and
// the new position, single steps after a zero word, Escape, a program without header end,
// the exit status and the percentage setting kept across runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/cp437_text.h"
#include "loop_rig.h"
#include "platform/console/console.h"
#include "polar_fixture.h"
#include "simulator/loop/main_loop.h"

namespace {

namespace fs = std::filesystem;
using simulator_test::FakeGraphicsConsole;
using simulator_test::PolarTelban;

const std::string ESC = platform::KEY_ESCAPE;

struct PolarLoop : testing::Test {
  PolarTelban t;
  simulator_test::ProgramFolder folder{"telban-polar"};
  const fs::path& dir = folder.dir();

  PolarLoop() {
    t.telban.config.ncFolder = dir.string();
    t.telban.commandProgram = "250";
    t.telban.texts[22] = "Bytes:####### Zeilen:######";
    t.telban.texts[35] = "R:#####.## C:+####.## A:###.## A soll:+###.## dA:+###.##";
    t.telban.texts[36] = "";  // no contour size over the end screen's title
  }
  void WriteProgram(const std::vector<std::string>& lines) const { folder.Write("250.CNC", lines); }

  int Run() { return simulator_test::RunMainLoopToEnd(t.telban); }

  // The screens at the waits of ShowBlockStatus (their row 30 holds a block's report).
  std::vector<FakeGraphicsConsole::Snapshot> StatusWaits() const {
    std::vector<FakeGraphicsConsole::Snapshot> found;
    for (const auto& snapshot : t.console.screensAtWaits) {
      if (snapshot.size() == 30 && snapshot[29].rfind("Satz:", 0) == 0) found.push_back(snapshot);
    }
    return found;
  }
};

const std::vector<std::string> HEADER = {"RADIUS=100", "WINKEL=0", "BEGINN"};

std::vector<std::string> WithHeader(std::vector<std::string> blocks) {
  blocks.insert(blocks.begin(), HEADER.begin(), HEADER.end());
  return blocks;
}

// The worked example: the finding stops the run at its block; the rows show the position
// before the move with the move itself, and only then the position moves on.
TEST_F(PolarLoop, AFindingStopsWithThePositionBeforeTheMove) {
  WriteProgram(WithHeader({"N10 X10"}));
  EXPECT_EQ(Run(), 1);
  const auto waits = StatusWaits();
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0][0], "Position Achse A falsch !!!");
  EXPECT_EQ(waits[0][28], "R:  100.00 C:   +0.00 A: 90.00 A soll:+270.00 dA:-180.00");
  EXPECT_EQ(waits[0][29], "Satz:   4 dx: +0.00 dy:-10.00 Xa:   +0.00 Ya: -100.00 N10 X10");
  EXPECT_DOUBLE_EQ(t.telban.run.polarRadius, 110);
  EXPECT_FLOAT_EQ(t.telban.run.pass.pathLength, 10);
  // The header opened the graphics screen once; the move is drawn in light red.
  EXPECT_EQ(t.console.screenSwitches, (std::vector<bool>{false, true}));
  ASSERT_FALSE(t.console.lines.empty());
  EXPECT_EQ(t.console.lines.back().colour, 12);
}

TEST_F(PolarLoop, AProgramWithoutFindingsEndsWithStatusZero) {
  WriteProgram(WithHeader({"N10 X10 A180", "N20 C90 A-135", "N30 PR=110"}));
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(StatusWaits().empty());
}

// A zero word switches to single steps: a blank at the wait keeps them, Enter ends them.
TEST_F(PolarLoop, AZeroWordStepsUntilAnotherKey) {
  WriteProgram(WithHeader({"N10 A0", "N20 A90", "N30 A90", "N40 A90"}));
  t.console.QueueKey("\r");  // view panel
  for (const char* key : {" ", " ", "\r"}) {
    t.console.QueueKey("");  // the poll after the block
    t.console.QueueKey(key);
  }
  EXPECT_EQ(Run(), 1);
  const auto waits = StatusWaits();
  ASSERT_EQ(waits.size(), 3u);
  EXPECT_EQ(waits[0][0], common::Cp437("Fehler: Achse A dreht 360°"));
  EXPECT_EQ(waits[1][0], "T27");
  EXPECT_EQ(waits[2][29].substr(0, 9), "Satz:   6");
  // The end screen warns about the error.
  EXPECT_EQ(t.Row(29), "T21");
}

// Escape at the poll: the block is drawn, the next is not read, the end screen reports it.
TEST_F(PolarLoop, EscapeBreaksOffAfterTheBlock) {
  WriteProgram(WithHeader({"N10 X10 A180", "N20 X10", "N30 X10"}));
  t.console.QueueKey("\r");
  t.console.QueueKey(ESC);
  EXPECT_EQ(Run(), 0);
  EXPECT_FLOAT_EQ(t.telban.run.pass.lineCount, 4);
  EXPECT_DOUBLE_EQ(t.telban.run.polarRadius, 110);
  EXPECT_EQ(t.Row(1).substr(0, 3), "T20");
  EXPECT_EQ(t.telban.run.pass.byteCount, 12 + 10 + 8 + 14);  // no final byte after a break
}

// Without the header end every line is a header line: nothing is drawn, and the end screen
// stands on the text screen, its two report rows on the last two rows there.
TEST_F(PolarLoop, WithoutHeaderEndTheEndScreenStaysOnTheTextScreen) {
  WriteProgram({"%250", "N10 X10"});
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(t.console.graphicsShown());
  EXPECT_EQ(t.console.screen().rows(), 25);
  EXPECT_TRUE(t.console.linesRead.empty());
  EXPECT_EQ(t.Row(25), "Bytes:     16 Zeilen:     2");
  EXPECT_EQ(t.Row(24), "");
  EXPECT_EQ(t.Row(1).substr(0, 3), "T34");
}

// saPercent is kept when the same program runs again.
TEST_F(PolarLoop, ThePercentSettingIsKeptAcrossRuns) {
  WriteProgram(WithHeader({"N10 M17", "N20 M750"}));
  for (int run = 0; run < 2; ++run) {
    t.console.QueueKey("\r");  // view panel
    t.console.QueueKey(" ");   // step at N10
    t.console.QueueKey("\r");  // and run on
    t.console.QueueKey("");    // the poll at N20
    t.console.QueueKey(run == 0 ? "W" : "E");
  }
  EXPECT_EQ(Run(), 0);
  const auto waits = StatusWaits();
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_EQ(waits[0][0].substr(71), "SA%= 0");
  EXPECT_EQ(waits[1][0].substr(71), "SA%= 50");
}

}  // namespace
