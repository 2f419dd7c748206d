// The status rows while stepping and the wait for a key, read back from the virtual screen.
#include "simulator/screens/status.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "fake_graphics_console.h"
#include "platform/graphics/palette.h"
#include "simulator/view/view_draw.h"
#include "simulator/view/view_transform.h"
#include "startup_fixture.h"
#include "tests/support/files.h"

namespace {

using simulator_test::TestTelban;

// On a machine left at the fixture's default code, the call writes the hint in row 1, the block in
// quotes in row 29 and the A angle in row 30, then takes a key. The number follows its label with
// one blank and one sign place, so 90 and 270 both stand behind two blanks and are not padded to a
// width.
TEST(ShowBlockStatus, XyRowsAndTheHint) {
  TestTelban t;
  t.console.ShowGraphicsScreen();
  simulator::RunState& run = t.telban.run;
  const std::string line = "N30 G1 X100.00 Y0.00 RB:=30 ...and a long comment behind it";
  run.ncLine = line;
  run.pass.aAngle = 90;
  // The key has to be queued before the call, because the wait happens inside ShowBlockStatus;
  // afterwards it is found in stepKey, and aborted stays 0 since it is not Escape.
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

// A waiting statusMessage takes the place of the hint, is emptied once shown and raises
// findingsSeen to 1. The second call finds it empty and falls back to the hint in colour 15.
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

// Row 29 is filled beforehand because a short block would otherwise hide the need for blanking:
// without it, x characters would remain behind the closing quote. The 270 in row 30 is the angle
// the fixture starts with, as this test sets none.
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
  // The cuts below rely on this length: substr returns a shorter string without complaint, so a
  // shorter fixture line would quietly weaken the cases.
  ASSERT_EQ(program.at(2).size(), 200u);
  // The two quotes count towards the 80 columns. 78 characters fill row 29 exactly, 79 lose the
  // closing quote, and 159 make 161, one more than rows 29 and 30 hold together. The whole line
  // makes 202.
  for (const std::string& line : {program[2], program[2].substr(0, 78), program[2].substr(0, 79),
                                  program[2].substr(0, 159)}) {
    simulator_test::StartupRig rig;
    platform::RenderConsole& console = rig.console;
    console.ShowGraphicsScreen();
    // The line and the text in row 28 are markers for scrolling. A text row is 16 pixels high (480
    // / 30), so one scroll would move the line from y 300 to 284, where the last check expects
    // black, and carry "-100" out of row 28.
    console.DrawLine(0, 300, 639, 300, 7);
    console.Locate(28, 1);
    console.Print("-100");
    rig.telban.run.ncLine = line;
    simulator::ShowBlockStatus(rig.telban);
    // RowText gives the full width of the row, so the expected text must be 80 characters too.
    // With these four lengths the cut already yields that; the padding would matter only for a
    // shorter line.
    std::string shown = ("\"" + line + "\"").substr(0, 80);
    shown.resize(80, ' ');
    EXPECT_EQ(console.screen().RowText(29), shown) << line.size();
    EXPECT_EQ(rig.Row(28), "-100") << line.size();
    EXPECT_EQ(rig.Row(30), "A akt.:  270") << line.size();
    EXPECT_EQ(console.surface().Pixel(320, 300), platform::PALETTE[7]) << line.size();
    EXPECT_EQ(console.surface().Pixel(320, 300 - 16), 0u) << line.size();
  }
}

// The Breskal machine code selects the polar layout: row 29 is filled from template 35 and row 30
// holds the block number, the steps, the position and the block itself.
TEST(ShowBlockStatus, PolarRowThirtyExample) {
  TestTelban t;
  t.console.ShowGraphicsScreen();
  t.telban.config.machineCode = simulator::MACHINE_BRESKAL;
  t.telban.texts[35] = "R:####.## W:####.## A:####.## S:####.## D:####.##";
  simulator::RunState& run = t.telban.run;
  run.pass.lineCount = 12;
  run.polarDx = 3.5f;
  run.polarDy = -0.25f;
  // Only radius and angle are set, so Xa +100.00 and Ya -250.13 in row 30 have to be worked back
  // from them. The angle is -68.21 degrees, and W shows 270 + 68.21 = 338.21.
  run.polarRadius = std::hypot(100.0, 250.13);
  run.polarAngle = std::atan2(-250.13, 100.0) / simulator::DEG_TO_RAD;
  run.pass.aPosition = 90;
  run.pass.aExpected = 80.5;
  run.ncLine = "N120 X3.50 C1.25 A0.50 (30 ch)";  // 30 characters
  simulator::ShowBlockStatus(t.telban);
  // The fields before the block take 54 columns, so its text begins in column 55, in colour 2, and
  // is cut after 25 of its 30 characters to end in column 79.
  EXPECT_EQ(t.Row(30),
            "Satz:  12 dx: +3.50 dy: -0.25 Xa: +100.00 Ya: -250.13 N120 X3.50 C1.25 A0.50 (3");
  EXPECT_EQ(t.ColourAt(30, 55), 2);
  EXPECT_EQ(t.ColourAt(30, 1), 7);
  EXPECT_EQ(t.Row(29).substr(0, 21), "R: 269.38 W: 338.21 A");
  // The last field is the difference of the two A values, 90 - 80.5 = 9.50, right-aligned in the
  // seven places of ####.##.
  EXPECT_EQ(t.Row(29).substr(t.Row(29).size() - 7), "   9.50");
}

// Blanking between blocks is skipped where it would change nothing: after every step, the
// screen is the same cell for cell, colour for colour and pixel for pixel as one that blanked
// the rows every time.
TEST(BlankStatusRows, LeavesTheScreenAsBlankingEveryTimeDid) {
  simulator_test::StartupRig skipping;
  simulator_test::StartupRig always;
  // Each step runs on both rigs, so the screens can differ only through the way they are blanked
  // afterwards.
  const auto both = [&](const std::function<void(simulator_test::StartupRig&)>& step) {
    step(skipping);
    step(always);
  };
  both([](simulator_test::StartupRig& rig) {
    rig.console.ShowGraphicsScreen();
    simulator::ViewState& view = rig.telban.view;
    view.viewLeft = 0;
    view.viewRight = 640;
    view.viewBottom = 0;
    simulator::ComputeViewTransform(view, 0);
  });
  // A chord in view units: one unit a pixel, y up from the bottom edge.
  const auto chord = [](float x1, float y1, float x2, float y2) {
    return [=](simulator_test::StartupRig& rig) {
      rig.telban.run.pass.penX = x1;
      rig.telban.run.pass.penY = y1;
      rig.telban.run.segEndX = x2;
      rig.telban.run.segEndY = y2;
      simulator::DrawSegment(rig.telban);
    };
  };
  // With radius 6, a mark at y 10 covers pixel rows 464 to 476, inside text row 30 (464 to 479);
  // one at y 100 stays clear of it.
  const auto mark = [](float x, float y) {
    return [=](simulator_test::StartupRig& rig) {
      rig.telban.run.pass.penX = x;
      rig.telban.run.pass.penY = y;
      rig.telban.run.circleRadius = 6;
      simulator::DrawCircle(rig.telban);
    };
  };
  // The colour set here stays in force, so the blanks printed after the step carry it as well. A
  // skip must notice a changed colour even where the characters are blank already.
  const auto print = [](int row, int col, int colour, const std::string& text) {
    return [=](simulator_test::StartupRig& rig) {
      rig.console.SetColour(colour);
      rig.console.Locate(row, col);
      rig.console.Print(text);
    };
  };
  // The order counts, since the screens carry over from step to step. Empty steps repeat the
  // blanking on rows just blanked, where skipping is possible; the others touch a row by drawing,
  // by printing, or change just the colour or the cursor. The 90 characters from row 29 run on
  // into row 30.
  const std::function<void(simulator_test::StartupRig&)> steps[] = {
      [](simulator_test::StartupRig&) {},
      [](simulator_test::StartupRig&) {},
      chord(100, 240, 300, 200),  // in the middle: no row touched
      chord(10, 2, 600, 3),       // along row 30
      [](simulator_test::StartupRig&) {},
      chord(50, 470, 250, 478),   // along row 1
      chord(400, 470, 500, 478),  // row 1 beyond the columns blanked
      mark(100, 10),
      mark(200, 100),
      print(30, 5, 7, "A akt.:  90"),
      print(1, 1, 15, "T27"),
      [](simulator_test::StartupRig& rig) { rig.console.SetColour(12); },
      [](simulator_test::StartupRig& rig) { rig.console.Locate(12, 12); },
      print(29, 1, 7, std::string(90, 'x')),
      chord(320, 240, 320, 900),  // off the screen across the top
      [](simulator_test::StartupRig& rig) { rig.console.ShowGraphicsScreen(); },
      [](simulator_test::StartupRig&) {},
  };
  int stepNumber = 0;
  for (const auto& step : steps) {
    both(step);
    simulator::BlankStatusRows(skipping.telban);
    // This is the plain blanking to compare with: 40 columns of row 1, then 79 of row 30. It also
    // moves the cursor, so a skipped blanking must still leave the cursor at the same place.
    always.console.Locate(1, 1);
    always.console.Print(std::string(40, ' '));
    always.console.Locate(30, 1);
    always.console.Print(std::string(79, ' '));
    ++stepNumber;
    const platform::TextScreen& a = skipping.console.screen();
    const platform::TextScreen& b = always.console.screen();
    ASSERT_EQ(a.cursorRow(), b.cursorRow()) << stepNumber;
    ASSERT_EQ(a.cursorCol(), b.cursorCol()) << stepNumber;
    for (int row = 1; row <= b.rows(); ++row) {
      for (int col = 1; col <= b.cols(); ++col) {
        ASSERT_EQ(a.At(row, col).ch, b.At(row, col).ch) << stepNumber << ": " << row << "," << col;
        ASSERT_EQ(a.At(row, col).colour, b.At(row, col).colour) << stepNumber;
      }
    }
    // The cells hold characters and colours only; a piece of a chord left in a blank row shows up
    // in the pixels alone.
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        ASSERT_EQ(skipping.console.surface().Pixel(x, y), always.console.surface().Pixel(x, y))
            << stepNumber << ": " << x << "," << y;
      }
    }
  }
}

// The key is preset to "old" so that Escape is seen to clear it, not merely to leave it alone.
// Other keys replace it unchanged, Enter included, and leave aborted at 0.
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
