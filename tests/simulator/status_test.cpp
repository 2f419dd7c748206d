// The status rows while stepping and the wait for a key, read back from the virtual screen.
#include "simulator/screens/status.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "fake_graphics_console.h"
#include "platform/graphics/palette.h"
#include "startup_fixture.h"
#include "tests/support/files.h"

namespace {

using simulator_test::TestTelban;

TEST(ShowBlockStatus, XyRowsAndTheHint) {
  TestTelban t;
  t.console.ShowGraphicsScreen();
  simulator::RunState& run = t.telban.run;
  const std::string line = "N30 G1 X100.00 Y0.00 RB:=30 ...and a long comment behind it";
  run.ncLine = line;
  run.pass.aAngle = 90;
  t.console.QueueKey(" ");
  simulator::ShowBlockStatus(t.telban);
  EXPECT_EQ(t.Row(1), "T27");
  EXPECT_EQ(t.ColourAt(1, 1), 15);
  EXPECT_EQ(t.Row(29), "\"" + line + "\"");
  EXPECT_EQ(t.ColourAt(29, 1), 7);
  EXPECT_EQ(t.Row(30), "A akt.:  90");
  EXPECT_EQ(run.pass.stepKey, " ");
  EXPECT_EQ(run.aborted, 0);
}

TEST(ShowBlockStatus, AMessageIsShownOnceInLightRed) {
  TestTelban t;
  t.console.ShowGraphicsScreen();
  simulator::RunState& run = t.telban.run;
  run.line.statusMessage = "Position Achse A falsch !!!";
  simulator::ShowBlockStatus(t.telban);
  EXPECT_EQ(t.Row(1), "Position Achse A falsch !!!");
  EXPECT_EQ(t.ColourAt(1, 1), 12);
  EXPECT_TRUE(run.line.statusMessage.empty());
  EXPECT_EQ(run.findingsSeen, 1);
  simulator::ShowBlockStatus(t.telban);
  // Only the hint's own columns are written: the rest of the old message stays.
  EXPECT_EQ(t.Row(1), "T27ition Achse A falsch !!!");
  EXPECT_EQ(t.ColourAt(1, 1), 15);
}

TEST(ShowBlockStatus, StatusRowsAreBlankedBeforeTheyAreWritten) {
  TestTelban t;
  t.console.ShowGraphicsScreen();
  t.console.Locate(29, 1);
  t.console.Print(std::string(79, 'x'));
  t.telban.run.ncLine = "N5";
  simulator::ShowBlockStatus(t.telban);
  EXPECT_EQ(t.Row(29), "\"N5\"");
  EXPECT_EQ(t.Row(30), "A akt.:  270");
}

// The lines of a fixture program, line ends dropped.
std::vector<std::string> FixtureLines(const std::string& name) {
  return test_support::ReadLines(test_support::FixturePath("nc/" + name));
}

// A long line is cut at the end of row 29; it never runs past row 30, which would scroll the
// picture (and the contour with it) up by a text row.
TEST(ShowBlockStatus, ALongLineIsCutAndThePictureStays) {
  const std::vector<std::string> program = FixtureLines("long_line.CNC");
  ASSERT_EQ(program.at(2).size(), 200u);
  for (const std::string& line : {program[2], program[2].substr(0, 78), program[2].substr(0, 79),
                                  program[2].substr(0, 159)}) {
    simulator_test::StartupRig rig;
    platform::RenderConsole& console = rig.console;
    console.ShowGraphicsScreen();
    console.DrawLine(0, 300, 639, 300, 7);
    console.Locate(28, 1);
    console.Print("-100");
    rig.telban.run.ncLine = line;
    simulator::ShowBlockStatus(rig.telban);
    std::string shown = ("\"" + line + "\"").substr(0, 80);
    shown.resize(80, ' ');
    EXPECT_EQ(console.screen().RowText(29), shown) << line.size();
    EXPECT_EQ(rig.Row(28), "-100") << line.size();
    EXPECT_EQ(rig.Row(30), "A akt.:  270") << line.size();
    EXPECT_EQ(console.surface().Pixel(320, 300), platform::PALETTE[7]) << line.size();
    EXPECT_EQ(console.surface().Pixel(320, 300 - 16), 0u) << line.size();
  }
}

TEST(ShowBlockStatus, PolarRowThirtyExample) {
  TestTelban t;
  t.console.ShowGraphicsScreen();
  t.telban.config.machineCode = simulator::MACHINE_BRESKAL;
  t.telban.texts[35] = "R:####.## W:####.## A:####.## S:####.## D:####.##";
  simulator::RunState& run = t.telban.run;
  run.pass.lineCount = 12;
  run.polarDx = 3.5f;
  run.polarDy = -0.25f;
  run.polarRadius = std::hypot(100.0, 250.13);
  run.polarAngle = std::atan2(-250.13, 100.0) / simulator::DEG_TO_RAD;
  run.pass.aPosition = 90;
  run.pass.aExpected = 80.5;
  run.ncLine = "N120 X3.50 C1.25 A0.50 (30 ch)";  // 30 characters
  simulator::ShowBlockStatus(t.telban);
  EXPECT_EQ(t.Row(30),
            "Satz:  12 dx: +3.50 dy: -0.25 Xa: +100.00 Ya: -250.13 N120 X3.50 C1.25 A0.50 (3");
  EXPECT_EQ(t.ColourAt(30, 55), 2);
  EXPECT_EQ(t.ColourAt(30, 1), 7);
  EXPECT_EQ(t.Row(29).substr(0, 21), "R: 269.38 W: 338.21 A");
  EXPECT_EQ(t.Row(29).substr(t.Row(29).size() - 7), "   9.50");
}

TEST(WaitStepKey, EscapeBreaksOffAndOtherKeysBecomeTheStepKey) {
  struct Case {
    const char* key = "";
    const char* stepKey = "";
    int aborted = 0;
  };
  for (const Case& c :
       {Case{"\x1b", "", 1}, Case{" ", " ", 0}, Case{"\r", "\r", 0}, Case{"q", "q", 0}}) {
    TestTelban t;
    t.telban.run.pass.stepKey = "old";
    t.console.QueueKey(c.key);
    simulator::WaitStepKey(t.telban);
    EXPECT_EQ(t.telban.run.pass.stepKey, c.stepKey);
    EXPECT_EQ(t.telban.run.aborted, c.aborted);
  }
}

}  // namespace
