// Line and arc tracing: the chord count, the sweep rule with its kept angles, the pen at the
// last chord end, the path length, and the extents, which the tracing only widens (the main
// loop empties them for each measuring pass).
#include "simulator/xy/trace.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fake_graphics_console.h"

namespace {

using simulator::ArcMove;
using simulator::LineMove;
using simulator_test::TestTelban;

constexpr double PI = 3.141592654;

struct ArcCase {
  const char* name = "";
  float gWord = 0, wordX = 0, wordY = 0, wordI = 0, wordJ = 0;
  double pathLength = 0;
  std::size_t chords = 0;
  float penX = 0, penY = 0;
};

// Each arc is drawn from the origin in a drawing pass, one millimetre a pixel.
class Arcs : public testing::TestWithParam<ArcCase> {};

TEST_P(Arcs, SweepLengthChordsAndEnd) {
  const ArcCase& c = GetParam();
  TestTelban t;
  simulator::RunState& run = t.telban.run;
  run.measurePass = 0;
  simulator::TraceArc(t.telban, ArcMove{c.gWord, c.wordX, c.wordY, c.wordI, c.wordJ});
  EXPECT_NEAR(run.pass.pathLength, c.pathLength, 1e-4);
  EXPECT_EQ(t.console.lines.size(), c.chords);
  EXPECT_NEAR(run.pass.penX, c.penX, 1e-4);
  EXPECT_NEAR(run.pass.penY, c.penY, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Arcs,
    testing::Values(
        ArcCase{"CounterClockwiseQuarter", 3, -10, 10, -10, 0, 5 * PI, 4, -10, 10},
        ArcCase{"ClockwiseTheLongWayRound", 2, -10, 10, -10, 0, 15 * PI, 10, -10, 10},
        // The end lies in the direction of the start: no sweep, one chord of length 0.
        ArcCase{"ZeroEnd", 3, 0, 0, -10, 0, 0, 1, 0, 0},
        ArcCase{"ZeroEndClockwise", 2, 0, 0, -10, 0, 0, 1, 0, 0},
        ArcCase{"QuarterOfRadius100", 3, 100, -100, 100, 0, 50 * PI, 32, 100, -100},
        ArcCase{"QuarterOfRadius100Clockwise", 2, 100, 100, 100, 0, 50 * PI, 32, 100, 100},
        ArcCase{"ThreeQuartersOfRadius100", 3, 100, 100, 100, 0, 150 * PI, 95, 100, 100},
        // The end (-5, 5) is off the circle: the arc stops at its angle, on the circle.
        ArcCase{"EndOffTheCircle", 3, -5, 5, -10, 0, 10 * PI / 4, 2,
                static_cast<float>(-10 + 10 * std::cos(PI / 4)),
                static_cast<float>(10 * std::sin(PI / 4))}),
    [](const testing::TestParamInfo<ArcCase>& info) { return info.param.name; });

TEST(TraceArc, ChordsFollowTheCircleOnTheirSide) {
  TestTelban t;
  // Clockwise from the origin about (-10, 0) to (-10, 10): through (-20, 0).
  simulator::TraceArc(t.telban, ArcMove{2, -10, 10, -10, 0});
  // Chord ends every 27 degrees come close to the leftmost and lowest points.
  EXPECT_NEAR(t.telban.view.extentMinX, -20, 0.2);
  EXPECT_NEAR(t.telban.view.extentMinY, -10, 0.2);
  EXPECT_FLOAT_EQ(t.telban.view.extentMaxX, 0);  // the origin, always inside
}

struct ExtentCase {
  const char* name = "";
  float gWord = 0, wordX = 0, wordY = 0, wordI = 0, wordJ = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// Each arc is measured from the pen at (10, 10), with extents that hold the pen alone. An
// arc's points at 0, 90, 180 and 270 degrees widen them where its sweep passes them, however
// few chords it has and wherever they end.
class ArcExtents : public testing::TestWithParam<ExtentCase> {};

TEST_P(ArcExtents, TakeTheQuarterPointsThatTheSweepPasses) {
  const ExtentCase& c = GetParam();
  TestTelban t;
  t.telban.run.pass.penX = 10;
  t.telban.run.pass.penY = 10;
  simulator::ViewState& view = t.telban.view;
  view.extentMinX = view.extentMaxX = view.extentMinY = view.extentMaxY = 10;
  simulator::TraceArc(t.telban, ArcMove{c.gWord, c.wordX, c.wordY, c.wordI, c.wordJ});
  EXPECT_NEAR(view.extentMinX, c.minX, 1e-5);
  EXPECT_NEAR(view.extentMaxX, c.maxX, 1e-5);
  EXPECT_NEAR(view.extentMinY, c.minY, 1e-5);
  EXPECT_NEAR(view.extentMaxY, c.maxY, 1e-5);
}

// Radius 8 from 45 to 135 degrees: three chords, at 75 and 105 degrees between.
const float R8_DIAGONAL = static_cast<float>(8 * std::sqrt(0.5));

INSTANTIATE_TEST_SUITE_P(
    Table, ArcExtents,
    testing::Values(
        // A half circle of radius 1 is one chord: only its bulge gives it a height.
        ExtentCase{"HalfCircleBelow", 3, 2, 0, 1, 0, 10, 12, 9, 10},
        ExtentCase{"HalfCircleAbove", 2, 2, 0, 1, 0, 10, 12, 10, 11},
        // Both ends lie lower than the top, the only quarter point passed.
        ExtentCase{"OverTheTop", 3, -2 * R8_DIAGONAL, 0, -R8_DIAGONAL, -R8_DIAGONAL,
                   10 - 2 * R8_DIAGONAL, 10, 10, 18 - R8_DIAGONAL},
        // Clockwise from 0 to 180 degrees about (0, 10), in seven chords, across the start
        // of the angle range at 270 degrees: the lowest point.
        ExtentCase{"ClockwiseAcrossTheRangeStart", 2, -20, 0, -10, 0, -10, 10, 0, 10},
        // From 270 degrees the long way round to 180 about (10, 20), in ten chords: the
        // rightmost and the top point besides the ends.
        ExtentCase{"ThreeQuarters", 3, -10, 10, 0, 10, 0, 20, 10, 30},
        // The end in the direction of the start: no sweep, nothing passed.
        ExtentCase{"NoSweep", 3, 0, 0, 0, 10, 10, 10, 10, 10}),
    [](const testing::TestParamInfo<ExtentCase>& info) { return info.param.name; });

TEST(TraceArc, QuarterPointsLeaveChordsPenAndPathAsTheyAre) {
  // The slot's half circle of radius 20 has 13 chords: none ends at its rightmost point.
  TestTelban measured;
  TestTelban drawn;
  drawn.telban.run.measurePass = 0;
  const ArcMove halfCircle{3, 0, 40, 0, 20};
  simulator::TraceArc(measured.telban, halfCircle);
  simulator::TraceArc(drawn.telban, halfCircle);
  EXPECT_FLOAT_EQ(measured.telban.view.extentMaxX, 20);
  EXPECT_EQ(measured.telban.run.pass.penX, drawn.telban.run.pass.penX);
  EXPECT_EQ(measured.telban.run.pass.penY, drawn.telban.run.pass.penY);
  EXPECT_EQ(measured.telban.run.pass.pathLength, drawn.telban.run.pass.pathLength);
  EXPECT_EQ(drawn.console.lines.size(), 13u);
  // The drawing pass measures nothing.
  EXPECT_FLOAT_EQ(drawn.telban.view.extentMaxX, 0);
}

TEST(TraceArc, ZeroCentreKeepsThePreviousStartAngle) {
  TestTelban t;
  simulator::RunState& run = t.telban.run;
  simulator::TraceArc(t.telban, ArcMove{3, -10, 10, -10, 0});
  const double start = run.arcStartAngle;
  const float penX = run.pass.penX;
  const float penY = run.pass.penY;
  const float path = run.pass.pathLength;
  simulator::TraceArc(t.telban, ArcMove{3, 5, 10, 0, 0});
  EXPECT_DOUBLE_EQ(run.arcStartAngle, start);
  // R = 0: every chord is zero, the pen stays.
  EXPECT_FLOAT_EQ(run.pass.penX, penX);
  EXPECT_FLOAT_EQ(run.pass.penY, penY);
  EXPECT_FLOAT_EQ(run.pass.pathLength, path);
}

TEST(TraceArc, EndOnTheCentreKeepsThePreviousEndAngle) {
  TestTelban t;
  simulator::RunState& run = t.telban.run;
  simulator::TraceArc(t.telban, ArcMove{3, -10, 10, -10, 0});  // end angle pi/2
  // From (-10, 10) about (0, 10): start angle pi; the end on the centre keeps pi/2, so the
  // counter-clockwise sweep is 2pi - pi/2.
  const float path = run.pass.pathLength;
  simulator::TraceArc(t.telban, ArcMove{3, 10, 0, 10, 0});
  EXPECT_NEAR(run.arcEndAngle, PI / 2, 1e-9);
  EXPECT_NEAR(run.pass.pathLength - path, (2 * PI - PI / 2) * 10, 1e-3);
  EXPECT_NEAR(run.pass.penX, 0, 1e-3);  // on the circle at angle pi/2 about (0, 10)
  EXPECT_NEAR(run.pass.penY, 20, 1e-3);
}

TEST(TraceArc, MoveModeTracesWithoutCounting) {
  TestTelban t;
  simulator::RunState& run = t.telban.run;
  run.measurePass = 0;
  run.pass.moveMode = 1;
  simulator::TraceArc(t.telban, ArcMove{3, -10, 10, -10, 0});
  EXPECT_FLOAT_EQ(run.pass.pathLength, 0);
  EXPECT_EQ(t.console.lines.size(), 4u);
  EXPECT_EQ(t.console.lines[0].colour, 13);
}

TEST(DirectionAngle, TheFourQuadrantsAndTheKeptValue) {
  struct Case {
    float u = 0, v = 0;
    double angle = 0;
  };
  for (const Case& c :
       {Case{-10, 0, 0}, Case{10, 0, PI}, Case{0, -5, PI / 2}, Case{0, 5, 3 * PI / 2},
        Case{-1, -1, PI / 4}, Case{1, 1, 5 * PI / 4}, Case{-1, 1, -PI / 4}}) {
    double angle = 99;
    simulator::DirectionAngle(c.u, c.v, angle);
    EXPECT_NEAR(angle, c.angle, 1e-9) << c.u << ", " << c.v;
  }
  double kept = 1.25;
  simulator::DirectionAngle(0, 0, kept);
  EXPECT_DOUBLE_EQ(kept, 1.25);
}

TEST(TraceLine, ChordsOfEqualLengthEndingAtTheLastChord) {
  TestTelban t;
  simulator::RunState& run = t.telban.run;
  run.measurePass = 0;
  simulator::TraceLine(t.telban, LineMove{12, 0});
  ASSERT_EQ(t.console.lines.size(), 3u);
  for (const auto& line : t.console.lines) EXPECT_DOUBLE_EQ(line.x2 - line.x1, 4);
  EXPECT_FLOAT_EQ(run.pass.penX, 12);
  EXPECT_FLOAT_EQ(run.pass.pathLength, 12);
}

TEST(TraceLine, PenIsWhereTheSinglePrecisionChordsEnd) {
  TestTelban t;
  simulator::RunState& run = t.telban.run;
  // 3 chords of a third of 0.1: they do not add up to 0.1 exactly.
  simulator::TraceLine(t.telban, LineMove{10, 0.1f});
  float pointY = 0;
  float penY = 0;
  for (int k = 1; k <= 3; ++k) {
    const float first = pointY;
    pointY = static_cast<float>(pointY + 0.1f / 3.0);
    penY = penY + (pointY - first);
  }
  EXPECT_EQ(run.pass.penY, penY);
}

TEST(TraceLine, AnOverflowingMoveEndsInsteadOfTracingForEver) {
  TestTelban t;
  simulator::RunState& run = t.telban.run;
  simulator::TraceLine(t.telban, LineMove{1e30f, 0});
  EXPECT_GT(run.pass.penX, 0.9e30f);
  EXPECT_LT(run.pass.penX, 1.1e30f);
  simulator::TraceLine(t.telban, LineMove{INFINITY, 0});
  EXPECT_TRUE(std::isinf(run.pass.pathLength));
}

TEST(Extents, AlwaysContainTheOriginAndGrowAcrossPasses) {
  TestTelban t;
  simulator::RunState& run = t.telban.run;
  run.pass.penX = 50;
  run.pass.penY = 20;
  simulator::TraceLine(t.telban, LineMove{100, 30});
  const simulator::ViewState& view = t.telban.view;
  EXPECT_FLOAT_EQ(view.extentMinX, 0);
  EXPECT_FLOAT_EQ(view.extentMinY, 0);
  // Chord ends, summed in single precision, not the programmed end.
  EXPECT_NEAR(view.extentMaxX, 150, 1e-4);
  EXPECT_NEAR(view.extentMaxY, 50, 1e-4);
  // A later, smaller move keeps them.
  run.pass.penX = 0;
  run.pass.penY = 0;
  simulator::TraceLine(t.telban, LineMove{10, 10});
  EXPECT_NEAR(view.extentMaxX, 150, 1e-4);
}

}  // namespace
