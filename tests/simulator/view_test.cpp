// The view: the transform and its fallback, the pixel mapping, segments with their colours and
// delay, circles, the axes with their ticks, the corner values, the fit to the contour and
// the view panel.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/cp437_text.h"
#include "fake_graphics_console.h"
#include "simulator/core/program_end.h"
#include "simulator/screens/view_panel.h"
#include "simulator/view/view_draw.h"
#include "simulator/view/view_fit.h"
#include "simulator/view/view_transform.h"

namespace {

using simulator_test::TestTelban;

// The window runs from -100 to 540, 640 units on 640 pixels. Its top follows from the 4:3 screen:
// -100 + 640 x 480 / 640 = 380. Pixel rows count downwards, so y 0 lies at pixel 380 and the top
// limit at pixel 0.
TEST(ViewTransform, TheDefaultWindowIsOneMillimetreAPixel) {
  TestTelban t;
  const simulator::ViewState& view = t.telban.view;
  EXPECT_FLOAT_EQ(view.viewWidth, 640);
  EXPECT_FLOAT_EQ(view.viewHeight, 480);
  EXPECT_FLOAT_EQ(view.viewTop, 380);
  EXPECT_FLOAT_EQ(view.unitsPerPixelX, 1);
  EXPECT_FLOAT_EQ(view.gridStep, 100);
  EXPECT_FLOAT_EQ(simulator::PixelX(view, 0), 100);
  EXPECT_FLOAT_EQ(simulator::PixelY(view, 0), 380);
  EXPECT_FLOAT_EQ(simulator::PixelY(view, -100), 480);
  EXPECT_FLOAT_EQ(simulator::PixelY(view, 380), 0);
}

TEST(ViewTransform, ZeroWidthFallsBackToTheDefaultWindow) {
  simulator::ViewState view;  // an empty configuration: every limit 0
  simulator::ComputeViewTransform(view, 0);
  EXPECT_FLOAT_EQ(view.viewLeft, -100);
  EXPECT_FLOAT_EQ(view.viewRight, 540);
  EXPECT_FLOAT_EQ(view.viewBottom, -100);
  EXPECT_FLOAT_EQ(view.viewTop, 380);
  EXPECT_FLOAT_EQ(simulator::PixelX(view, 0), 100);

  struct Window {
    float left = 0, right = 0, bottom = 0;
  };
  // Three ways to an unusable window: equal limits away from 0, an infinite width, and a bottom
  // that is not a number although the width of 100 is fine. The second argument 1 changes the grid
  // step to 7.64, while the fallback window stays the same.
  for (const Window& w :
       {Window{200, 200, 7}, Window{-INFINITY, INFINITY, 0}, Window{0, 100, NAN}}) {
    // All three limits are written anew for each case, because the call before has replaced them
    // with the fallback values.
    view.viewLeft = w.left;
    view.viewRight = w.right;
    view.viewBottom = w.bottom;
    simulator::ComputeViewTransform(view, 1);
    EXPECT_FLOAT_EQ(view.unitsPerPixelX, 1) << w.left << " .. " << w.right << ", " << w.bottom;
    EXPECT_FLOAT_EQ(view.viewTop, 380);
    EXPECT_FLOAT_EQ(view.gridStep, 7.64f);
  }
}

// The order of the calls is fixed: two axes, then the X ticks from index 2, then the Y ticks from
// index 10. The ticks start at the lower limit and run up to viewWidth and viewHeight, so there
// are eight up to 600 and six up to 400, each reaching 10 pixels to both sides of its axis.
TEST(DrawAxes, TicksOfTheDefaultWindow) {
  TestTelban t;
  simulator::DrawAxes(t.telban);
  const std::vector<simulator_test::DrawnLine>& lines = t.console.lines;
  ASSERT_EQ(lines.size(), 2u + 8u + 6u);
  // X axis from viewLeft to viewWidth (640 lies beyond the right edge at pixel 740).
  EXPECT_DOUBLE_EQ(lines[0].x1, 0);
  EXPECT_DOUBLE_EQ(lines[0].x2, 740);
  EXPECT_DOUBLE_EQ(lines[0].y1, 380);
  EXPECT_DOUBLE_EQ(lines[1].y1, 480);
  EXPECT_DOUBLE_EQ(lines[1].y2, -100);
  for (int k = 0; k < 8; ++k) {  // X ticks at -100, 0, ..., 600
    const simulator_test::DrawnLine& tick = lines[2 + k];
    EXPECT_DOUBLE_EQ(tick.x1, 100.0 * k);
    EXPECT_DOUBLE_EQ(tick.y1, 390);
    EXPECT_DOUBLE_EQ(tick.y2, 370);
  }
  for (int k = 0; k < 6; ++k) {  // Y ticks at -100 .. 400
    const simulator_test::DrawnLine& tick = lines[10 + k];
    EXPECT_DOUBLE_EQ(tick.y1, 480 - 100.0 * k);
    EXPECT_DOUBLE_EQ(tick.x1, 90);
    EXPECT_DOUBLE_EQ(tick.x2, 110);
  }
  for (const auto& line : lines) EXPECT_EQ(line.colour, 7);
  EXPECT_TRUE(t.console.circles.empty());
}

// Both circles are centred on (0, 250), which is pixel (100, 380 - 250). The first, of radius 250,
// passes through the origin; the second is 20 units larger and in colour 12. The cross accounts
// for the two extra lines.
TEST(DrawAxes, PolarMachineAddsItsCirclesAndCross) {
  TestTelban t;
  t.telban.config.machineCode = simulator::MACHINE_BRESKAL;
  simulator::DrawAxes(t.telban);
  ASSERT_EQ(t.console.circles.size(), 2u);
  EXPECT_DOUBLE_EQ(t.console.circles[0].cx, 100);
  EXPECT_DOUBLE_EQ(t.console.circles[0].cy, 130);  // (0, 250)
  EXPECT_DOUBLE_EQ(t.console.circles[0].radius, 250);
  EXPECT_EQ(t.console.circles[0].colour, 7);
  EXPECT_DOUBLE_EQ(t.console.circles[1].radius, 270);
  EXPECT_EQ(t.console.circles[1].colour, 12);
  EXPECT_EQ(t.console.lines.size(), 2u + 8u + 6u + 2u);
}

// At a step of 100 this window would need 2e10 ticks for each axis. Near 1e12 neighbouring floats
// are also 65536 apart, so adding 100 to one leaves it unchanged and a loop relying on that sum
// would not end. The bound allows 10000 ticks an axis besides the two axes.
TEST(DrawAxes, AHugeWindowEndsItsTickLoop) {
  TestTelban t;
  simulator::ViewState& view = t.telban.view;
  view.viewLeft = -1e12f;
  view.viewRight = 1e12f;
  view.viewBottom = -1e12f;
  simulator::ComputeViewTransform(view, 0);
  simulator::DrawAxes(t.telban);
  EXPECT_LE(t.console.lines.size(), 2u + 2u * 10000u);
}

// Move mode writes 13 into drawColour itself, so the 2 set before is gone and later segments stay
// at 13 after the mode ends. The error highlight is put on last to show that it wins even in move
// mode.
TEST(DrawSegment, MoveModeColourStaysAndErrorColourWins) {
  TestTelban t;
  simulator::RunState& run = t.telban.run;
  run.line.drawColour = 2;
  run.pass.moveMode = 1;
  simulator::DrawSegment(t.telban);
  EXPECT_EQ(t.console.lines.back().colour, 13);
  EXPECT_FLOAT_EQ(run.line.drawColour, 13);
  run.pass.moveMode = 0;
  simulator::DrawSegment(t.telban);
  EXPECT_EQ(t.console.lines.back().colour, 13);  // the change stays
  run.pass.moveMode = 1;
  run.line.errorHighlight = 1;
  simulator::DrawSegment(t.telban);
  EXPECT_EQ(t.console.lines.back().colour, 12);
}

// The delay is cut to whole microseconds: 2.7 gives 2 and 0.5 gives none. The expected total is
// doubled because the segment and the circle each wait once.
TEST(DrawSegment, DelayOnlyAfterTheHeader) {
  struct Case {
    int inHeader = 0;
    float stepDelay = 0;
    double microseconds = 0;
  };
  for (const Case& c : {Case{1, 250, 0}, Case{0, 250, 250}, Case{0, 0.5f, 0}, Case{0, 2.7f, 2}}) {
    TestTelban t;
    t.telban.run.pass.inHeader = c.inHeader;
    t.telban.config.stepDelay = c.stepDelay;
    simulator::DrawSegment(t.telban);
    simulator::DrawCircle(t.telban);
    EXPECT_DOUBLE_EQ(t.console.delayedMicroseconds, 2 * c.microseconds)
        << "inHeader " << c.inHeader << ", stepDelay " << c.stepDelay;
  }
}

// The radius of 2 becomes 0.2, and at 25.6 / 640 = 0.04 inch a pixel that is 5 pixels. The scaled
// value is written back to circleRadius, so the field no longer holds what was put in.
TEST(DrawCircle, InchRadiusIsATenth) {
  TestTelban t;
  simulator::ViewState& view = t.telban.view;
  t.telban.config.inchUnits = 1;
  view.viewLeft = -4;
  view.viewRight = 21.6f;  // 0.04 inch a pixel
  view.viewBottom = -4;
  simulator::ComputeViewTransform(view, 1);
  t.telban.run.circleRadius = 2;
  simulator::DrawCircle(t.telban);
  EXPECT_FLOAT_EQ(t.telban.run.circleRadius, 0.2f);
  ASSERT_EQ(t.console.circles.size(), 1u);
  EXPECT_NEAR(t.console.circles[0].radius, 5, 1e-4);
}

// Top and bottom stand in rows 2 and 27, left and right share row 28. Positive numbers keep a
// blank in the sign's place, so " 540" takes columns 76 to 79.
TEST(ShowViewCorners, TheFourLimits) {
  TestTelban t;
  t.console.ShowGraphicsScreen();
  simulator::ShowViewCorners(t.telban);
  EXPECT_EQ(t.Row(2), " 380");
  EXPECT_EQ(t.Row(27), "-100");
  const std::string row28 = t.Row(28);
  EXPECT_EQ(row28.substr(0, 5), "-100 ");
  EXPECT_EQ(row28.substr(75), " 540");  // ends in column 79
  EXPECT_EQ(row28.size(), 79u);
}

// The extents go in; the two texts are the reported size and the last four numbers the resulting
// window. The top is listed separately because it need not match the 4:3 rule: in "Tall", 733 x 3
// / 4 - 100 would be 449.75, but 450 is expected.
struct FitCase {
  const char* name = "";
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  int inchUnits = 0, sizeAllowance = 0;
  const char* width = "";
  const char* height = "";
  float left = 0, right = 0, bottom = 0, top = 0;
};

class FitView : public testing::TestWithParam<FitCase> {};

// The extents are set by hand in place of a measuring pass. The report is expected in rows 14 and
// 15 from column 20, below the text printed in row 12.
TEST_P(FitView, ReportAndWindow) {
  const FitCase& c = GetParam();
  TestTelban t;
  simulator::ViewState& view = t.telban.view;
  t.telban.config.inchUnits = c.inchUnits;
  t.telban.config.sizeAllowance = c.sizeAllowance;
  view.extentMinX = c.minX;
  view.extentMaxX = c.maxX;
  view.extentMinY = c.minY;
  view.extentMaxY = c.maxY;
  t.console.Locate(12, 20);
  t.console.Print("T31", true);
  simulator::FitViewToContour(t.telban);
  EXPECT_EQ(t.Row(14), std::string(19, ' ') + "Konturbreite: " + c.width + " mm");
  // The ö is a single byte in code page 437, so the literal is converted before it is compared
  // with the screen.
  EXPECT_EQ(t.Row(15), std::string(19, ' ') + common::Cp437("Konturhöhe  : ") + c.height + " mm");
  EXPECT_EQ(t.ColourAt(14, 20), 31);
  EXPECT_FLOAT_EQ(view.viewLeft, c.left);
  EXPECT_FLOAT_EQ(view.viewRight, c.right);
  EXPECT_FLOAT_EQ(view.viewBottom, c.bottom);
  EXPECT_FLOAT_EQ(view.viewTop, c.top);
}

// "Tall" with its margins spans -50 to 150 by -100 to 450, so r = 550 / 200 = 2.75. X is stretched
// by 2.75 x 4/3 = 3.667 to -183.3 and 550, and the fraction is dropped towards zero. "Inches"
// works with margins a tenth as large: -5 x 4/3 = -6.67 becomes -6. "Allowance" takes 10 off the
// reported size, while its window equals that of "Wide".
INSTANTIATE_TEST_SUITE_P(
    Table, FitView,
    testing::Values(
        // r = 300 / 400 = 0.75 is not above 0.75: Y is divided by 4/3 x 0.75, a hair above 1.
        FitCase{"Wide", 0, 300, 0, 150, 0, 0, " 300.00", " 150.00", -50, 350, -100, 200},
        FitCase{"Tall", 0, 100, 0, 400, 0, 0, " 100.00", " 400.00", -183, 550, -100, 450},
        FitCase{"Allowance", 0, 300, 0, 150, 0, 10, " 290.00", " 140.00", -50, 350, -100, 200},
        FitCase{"Inches", 0, 10, 0, 5, 1, 0, "  10.00", "   5.00", -6, 20, -10, 10},
        // The factor r x 4/3 is not rounded to single: 1211.49 x 1.29844 stays below 1573.
        FitCase{"FactorInDouble", 0, 1161.49f, 0, 1078.44f, 0, 0, "1161.49", "1078.44", -64, 1572,
                -100, 1128}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// A key other than keyYes leaves the panel after a single wait, with no line read. The limits are
// listed as left, right, bottom and top, and the question follows in row 25.
TEST(ViewPanel, AnotherKeyReturnsAtOnce) {
  TestTelban t;
  t.console.QueueKey("x");
  simulator::ShowViewPanel(t.telban);
  EXPECT_EQ(t.Row(20), std::string(19, ' ') + "T9 -100");
  EXPECT_EQ(t.Row(21), std::string(19, ' ') + "T10  540");
  EXPECT_EQ(t.Row(22), std::string(19, ' ') + "T11 -100");
  EXPECT_EQ(t.Row(23), std::string(19, ' ') + "T12  380");
  EXPECT_EQ(t.Row(25), std::string(19, ' ') + "T13");
  EXPECT_EQ(t.ColourAt(25, 20), 15);
  EXPECT_EQ(t.ColourAt(20, 20), 7);
  EXPECT_EQ(t.console.waits, 1);
  EXPECT_TRUE(t.console.linesRead.empty());
}

// Only left, right and bottom are asked for; the top is computed from them. After the third answer
// the panel is shown again and waits once more, which is what the queued Enter is for.
TEST(ViewPanel, EditKeyAsksForEachLimitAndEnterKeepsIt) {
  TestTelban t;
  t.console.QueueKey("j");  // keyYes in lower case
  t.console.QueueLine("-200");
  t.console.QueueLine("");
  t.console.QueueLine("abc");  // no number: 0
  t.console.QueueKey("\r");
  simulator::ShowViewPanel(t.telban);
  const simulator::ViewState& view = t.telban.view;
  EXPECT_FLOAT_EQ(view.viewLeft, -200);
  EXPECT_FLOAT_EQ(view.viewRight, 540);
  EXPECT_FLOAT_EQ(view.viewBottom, 0);
  EXPECT_FLOAT_EQ(view.viewTop, 555);  // 0 + 740 x 480 / 640
  EXPECT_EQ(view.editView, 0);
  ASSERT_EQ(t.console.linesRead.size(), 3u);
  EXPECT_EQ(t.console.linesRead[0].row, 20);
  EXPECT_EQ(t.console.linesRead[0].col, 20 + 10);  // behind "T9 -100 ? "
}

// The three empty lines keep the limits and lead to the nested panel. Escape there throws
// ProgramEnd, which must pass through the outer panel as well and not be taken for a plain return.
TEST(ViewPanel, EscapeEndsTheProgram) {
  TestTelban t;
  t.console.QueueKey("J");
  t.console.QueueLine("");
  t.console.QueueLine("");
  t.console.QueueLine("");
  t.console.QueueKey("\x1b");  // in the nested panel
  EXPECT_THROW(simulator::ShowViewPanel(t.telban), simulator::ProgramEnd);
}

// With autoPause set the panel polls the keyboard once and goes on, so no key needs to be queued
// here.
TEST(ViewPanel, AutoPauseNeverWaits) {
  TestTelban t;
  t.telban.config.autoPause = 3;
  simulator::ShowViewPanel(t.telban);
  EXPECT_EQ(t.console.waits, 0);
  EXPECT_EQ(t.console.polls, 1);
}

}  // namespace
