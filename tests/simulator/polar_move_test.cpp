// The move of a polar block: the head about the rotation centre, the chord counted, the
// direction of the cut, the A axis and its expected position, the check and the colours.
#include "simulator/polar/polar_move.h"

#include <gtest/gtest.h>

#include <cmath>

#include "polar_fixture.h"

namespace {

using simulator_test::PolarTelban;

// Start radius 100 and start angle 0 put the head at (0, 150), below the centre; X10 moves it
// outward to (0, 140). The cut goes in direction 270, so the axis must stand at 270.
TEST(TracePolarMove, WorkedExampleWithoutTheTurnTheAxisIsWrong) {
  PolarTelban t;
  t.StartAt(100, 0);
  t.console.ShowGraphicsScreen();
  t.Block("N10 X10");
  const simulator::RunState& run = t.telban.run;
  EXPECT_NEAR(run.pass.penX, 0, 1e-6);
  EXPECT_FLOAT_EQ(run.pass.penY, 150);
  EXPECT_FLOAT_EQ(run.segEndY, 140);
  // With the rounded pi the cosine of 270 degrees is not 0: dx is tiny, not zero, and the
  // arc tangent still gives 270.
  EXPECT_NE(run.polarDx, 0);
  EXPECT_LT(std::fabs(run.polarDx), 1e-6);
  EXPECT_FLOAT_EQ(run.polarDy, -10);
  EXPECT_FLOAT_EQ(run.moveDirection, 270);
  EXPECT_DOUBLE_EQ(run.pass.aExpected, 270);
  EXPECT_DOUBLE_EQ(run.pass.aPosition, 90);
  EXPECT_FLOAT_EQ(run.pass.pathLength, 10);
  EXPECT_EQ(run.line.statusMessage, "Position Achse A falsch !!!");
  EXPECT_EQ(run.line.errorHighlight, 1);
  EXPECT_EQ(run.pass.errorSeen, 0);
  EXPECT_TRUE(t.console.sounds.empty());
  ASSERT_EQ(t.console.lines.size(), 1u);
  EXPECT_EQ(t.console.lines[0].colour, 12);
  EXPECT_DOUBLE_EQ(t.console.lines[0].y1, 230);  // (0, 150) in the view of one unit a pixel
  EXPECT_DOUBLE_EQ(t.console.lines[0].y2, 240);
  // The position moves only when the main loop has checked the keys.
  EXPECT_DOUBLE_EQ(run.polarRadius, 100);
  simulator::TakePolarEndValues(t.telban.run);
  EXPECT_DOUBLE_EQ(run.polarRadius, 110);
  EXPECT_DOUBLE_EQ(run.polarAngle, 270);
}

TEST(TracePolarMove, WorkedExampleWithA180TheAxisFollowsTheCut) {
  PolarTelban t;
  t.StartAt(100, 0);
  t.console.ShowGraphicsScreen();
  t.Block("N10 X10 A180");
  const simulator::RunState& run = t.telban.run;
  EXPECT_DOUBLE_EQ(run.pass.aPosition, 270);
  EXPECT_DOUBLE_EQ(run.pass.aExpected, 270);
  EXPECT_EQ(run.line.statusMessage, "");
  EXPECT_EQ(run.line.errorHighlight, 0);
  EXPECT_EQ(run.findingsSeen, 0);
  EXPECT_FLOAT_EQ(run.pass.pathLength, 10);
  ASSERT_EQ(t.console.lines.size(), 1u);
  EXPECT_EQ(t.console.lines[0].colour, 2);
}

struct MoveCase {
  const char* name = "";
  const char* line = "";
  double radius = 100, angle = 0;  // start values, as in the header
  float dx = 0, dy = 0, pathLength = 0, moveDirection = 0;
  double aPosition = 0, aExpected = 0;
};

class PolarMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(PolarMoves, ChordDirectionAndAxis) {
  const MoveCase& c = GetParam();
  PolarTelban t;
  t.StartAt(c.radius, c.angle);
  t.Block(c.line);
  const simulator::RunState& run = t.telban.run;
  EXPECT_NEAR(run.polarDx, c.dx, 1e-4);
  EXPECT_NEAR(run.polarDy, c.dy, 1e-4);
  EXPECT_NEAR(run.pass.pathLength, c.pathLength, 1e-4);
  EXPECT_NEAR(run.moveDirection, c.moveDirection, 1e-4);
  EXPECT_NEAR(run.pass.aPosition, c.aPosition, 1e-9);
  EXPECT_NEAR(run.pass.aExpected, c.aExpected, 1e-4);
  // Every block draws one chord, also one of length 0.
  EXPECT_EQ(t.console.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, PolarMoves,
    testing::Values(
        // The table turns a quarter: the head goes on an arc from (0, 150) to (-100, 250),
        // drawn and counted as its chord.
        MoveCase{"PureTableTurn", "N20 C90", 100, 0, -100, 100, 141.42136f, 135, 90, 135},
        // Inward, towards the centre: direction 90 at table angle 0.
        MoveCase{"Inward", "N20 X-50", 100, 0, 0, 50, 50, 90, 90, 90},
        // At table angle 90 the head stands left of the centre; outward is direction 180,
        // and 90 + 180 = 270 is the axis position the cut wants.
        MoveCase{"OutwardTurned", "N20 X20", 100, 90, -20, 0, 20, 180, 90, 270},
        // No X and no C: the head does not move, the axis still turns; the expected
        // position is the table angle plus -1, and a negative one is not corrected.
        MoveCase{"NeitherXNorC", "N20 A30", 100, 0, 0, 0, 0, -1, 120, -1},
        MoveCase{"CommentOnly", "(Kommentar)", 100, 0, 0, 0, 0, -1, 90, -1},
        // Right of the centre at table angle 270, inward is direction 180: 270 + 180 = 450
        // loses one 360.
        MoveCase{"ExpectedBeyondAFullTurn", "N20 X-50", 100, 270, -50, 0, 50, 180, 90, 90}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(MoveDirection, QuadrantsAndTheStandingHead) {
  struct Case {
    float dx = 0, dy = 0, direction = 0;
  };
  for (const Case& c : {Case{0, 0, -1}, Case{0, 5, 90}, Case{0, -5, 270}, Case{3, 0, 0},
                        Case{-3, 0, 180}, Case{1, 1, 45}, Case{-1, 1, 135}, Case{-1, -1, 225},
                        Case{1, -1, 315}, Case{1e-9f, -10, 270}}) {
    EXPECT_NEAR(simulator::MoveDirection(c.dx, c.dy), c.direction, 1e-4)
        << "dx " << c.dx << " dy " << c.dy;
  }
}

TEST(AxisPosition, TurnsWrapOnceIntoAFullCircle) {
  struct Case {
    double before = 0;
    const char* line = "";
    double after = 0;
  };
  for (const Case& c : {Case{350, "N1 A20", 10}, Case{10, "N1 A-20", 350}, Case{270, "N1 A90", 0},
                        Case{90, "N1 A-450", 0}}) {
    PolarTelban t;
    t.StartAt(100, 0);
    t.telban.run.pass.aPosition = c.before;
    t.Block(c.line);
    EXPECT_DOUBLE_EQ(t.telban.run.pass.aPosition, c.after) << c.before << " " << c.line;
  }
}

// A difference across 0 degrees counts the short way round, but only beyond 360 - aTolerance.
TEST(AxisPosition, ShortWayRoundAtTheToleranceEdge) {
  struct Case {
    double position = 0, expected = 0, error = 0;
  };
  for (const Case& c : {Case{359.5, 1, 1.5}, Case{359, 1, 358}, Case{1, 359.5, 1.5},
                        Case{90, 270, 180}, Case{10, 10, 0}}) {
    EXPECT_DOUBLE_EQ(simulator::AxisPositionError(c.position, c.expected, 2), c.error)
        << c.position << " vs " << c.expected;
  }
}

// The table turn C358 is a short turn of 2 degrees the other way: the cut wants the axis at
// (nearly) 1 degree, so 359.5 passes the short way round and 358.5 does not.
TEST(AxisPosition, TheCheckGoesTheShortWayRound) {
  struct Case {
    double position = 0;
    bool message = false;
  };
  for (const Case& c : {Case{359.5, false}, Case{358.5, true}, Case{2.5, false}}) {
    PolarTelban t;
    t.StartAt(100, 0);
    t.telban.run.pass.aPosition = c.position;
    t.Block("N1 C358");
    EXPECT_NEAR(t.telban.run.pass.aExpected, 1, 1e-3);
    EXPECT_EQ(!t.telban.run.line.statusMessage.empty(), c.message) << c.position;
  }
}

TEST(TracePolarMove, MoveModeIsNotCountedAndTheErrorColourWins) {
  PolarTelban t;
  t.StartAt(100, 0);
  t.telban.run.pass.aPosition = 270;
  t.Step("N1 LEER X10");
  EXPECT_FLOAT_EQ(t.telban.run.pass.pathLength, 0);
  EXPECT_EQ(t.console.lines.back().colour, 13);
  t.Step("N2 X10 A-180");  // axis at 90 for an outward cut
  EXPECT_EQ(t.console.lines.back().colour, 12);
  EXPECT_FLOAT_EQ(t.telban.run.pass.pathLength, 0);
  t.Step("N3 TRENN X10 A180");
  EXPECT_EQ(t.console.lines.back().colour, 2);
  EXPECT_FLOAT_EQ(t.telban.run.pass.pathLength, 10);
}

// Each block starts where the previous one ended, recomputed from radius and angle.
TEST(TracePolarMove, BlocksFollowEachOther) {
  PolarTelban t;
  t.StartAt(100, 0);
  t.Step("N1 X10 A180");
  t.Step("N2 C90");
  const simulator::RunState& run = t.telban.run;
  EXPECT_NEAR(run.pass.penX, 0, 1e-5);
  EXPECT_FLOAT_EQ(run.pass.penY, 140);
  EXPECT_NEAR(run.segEndX, -110, 1e-4);
  EXPECT_NEAR(run.segEndY, 250, 1e-4);
  EXPECT_DOUBLE_EQ(run.polarRadius, 110);
  EXPECT_DOUBLE_EQ(run.polarAngle, 180);
  EXPECT_NEAR(run.pass.pathLength, 10 + 110 * std::sqrt(2.0), 1e-3);
}

}  // namespace
