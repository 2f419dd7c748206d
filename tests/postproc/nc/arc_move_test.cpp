// Arc moves: sweep, sense, centre offsets, the start tangent, and arcs that are no arcs.
#include "postproc/nc/arc_move.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "postproc/nc/nc_output.h"
#include "postproc/nc/straight_move.h"
#include "tests/postproc/nc_test_rig.h"

namespace {

using nc_test::NcRig;

constexpr double DEG = 3.14159265358979 / 180;

// Bulge as DXF defines it, the tangent of a quarter of the sweep: 180 degrees gives tan 45 = 1, 90
// degrees gives 0.4142. A positive bulge runs counter-clockwise from the vertex that carries it.
float BulgeOf(double sweepDegrees) { return static_cast<float>(std::tan(sweepDegrees * DEG / 4)); }

// The first argument is the common apex, so the other two act as vectors from the origin. A vector
// of length 0.0005 or 0 has no direction and must yield an empty optional, not an angle of 0. The
// 2e-6 tolerance is tight enough to tell the two formulas apart: at 0.5 degrees the linear form
// gives 0.0000598 radians, the true angle is 0.0087266.
TEST(ArcMove, AngleBetweenVectors) {
  struct AngleCase {
    float ax = 0, ay = 0, bx = 0, by = 0;
    bool exists = false;
    double angle = 0;
  };
  const AngleCase cases[] = {
      {1, 0, 0, 1, true, 90 * DEG},
      {2, 0, -3, 0, true, 180 * DEG},  // the linear form gives exactly pi
      {1, 0, 5, 0, true, 0},
      {1, 1, -1, 1, true, 90 * DEG},
      {0.0005f, 0, 1, 0, false, 0},
      {1, 0, 0, 0, false, 0},
      // 0.5 degrees lies in the linear band: (pi/2)(1 - cos) instead of 0.5 degrees.
      {1, 0, static_cast<float>(std::cos(0.5 * DEG)), static_cast<float>(std::sin(0.5 * DEG)), true,
       3.14159265 / 2 * (1 - std::cos(0.5 * DEG))},
      // 2 degrees lies outside it.
      {1, 0, static_cast<float>(std::cos(2 * DEG)), static_cast<float>(std::sin(2 * DEG)), true,
       2 * DEG},
  };
  for (const AngleCase& c : cases) {
    const std::optional<float> angle =
        postproc::AngleBetweenVectors({0, 0}, {c.ax, c.ay}, {c.bx, c.by});
    EXPECT_EQ(c.exists, angle.has_value()) << c.ax << "," << c.ay << " / " << c.bx << "," << c.by;
    // Dereferencing an empty optional is undefined, so the angle is compared just for the cases
    // that expect one.
    if (c.exists) {
      EXPECT_NEAR(c.angle, *angle, 2e-6) << c.bx << "," << c.by;
    }
  }
}

// One arc between two vertices, cut forward (direction 1) or backward (direction -1). The head
// directions are degrees before and after the move; headAfter is the old head direction plus the
// signed sweep as written, brought back by 360 where it grows too large.
struct ArcCase {
  const char* what = "";
  nc_test::Vertex from;  // carries the bulge
  nc_test::Vertex to;
  int direction = 0;
  float headDirection = 0;
  std::vector<std::string> blocks;
  float headAfter = 0;
};

TEST(ArcMove, Blocks) {
  // For a forward arc the start tangent is the chord direction minus half the sweep. The quarter
  // circle has a chord at 45 degrees, so it starts at 45 - 45 = 0; three quarters start at 45 -
  // 135 = -90, which is 270. Near 0 and 180 degrees the linear angle form shows: 0.5 degrees comes
  // out as 0.0034 and is raised to 0.01, and 179.5 comes out as 179.9966, so the head ends at 270
  // + 179.9966 - 360.
  const ArcCase cases[] = {
      {"counter-clockwise half circle",
       {100, 0, 1},
       {100, 50},
       1,
       0,
       {"N10 G3 X0.00 Y50.00 I0.00 J25.00 A180.00 RB:=10"},
       180},
      {"the same half circle travelled backward",
       {100, 0, 1},
       {100, 50},
       -1,
       0,
       {"N10 G2 X0.00 Y-50.00 I0.00 J-25.00 A-180.00 RB:=10"},
       -180},
      {"quarter circle",
       {0, 0, BulgeOf(90)},
       {10, 10},
       1,
       0,
       {"N10 G3 X10.00 Y10.00 I0.00 J10.00 A90.00 RB:=10"},
       90},
      {"three quarters of a circle",
       {0, 0, BulgeOf(270)},
       {10, 10},
       1,
       270,
       {"N10 G3 X10.00 Y10.00 I10.00 J0.00 A270.00 RB:=10"},
       180},
      {"0.5 degrees comes out below 0.01 and is written as 0.01",
       {0, 0, BulgeOf(0.5)},
       {1, 0},
       1,
       0,
       {"N10 G3 X1.00 Y0.00 I0.50 J114.59 A0.01 RB:=10"},
       0.01f},
      {"0.5 degrees clockwise is written as -0.01",
       {0, 0, BulgeOf(0.5)},
       {1, 0},
       -1,
       -180,
       {"N10 G2 X-1.00 Y0.00 I-0.50 J114.59 A-0.01 RB:=10"},
       -180.01f},
      {"179.5 degrees comes out just below 180",
       {0, 0, BulgeOf(179.5)},
       {100, 0},
       1,
       270,
       {"N10 G3 X100.00 Y0.00 I50.00 J0.22 A180.00 RB:=10"},
       449.9966f - 360},
      {"a start tangent 3 degrees off the head turns nothing",
       {0, 0, BulgeOf(90)},
       {10, 10},
       1,
       -3,
       {"N10 G3 X10.00 Y10.00 I0.00 J10.00 A90.00 RB:=10"},
       87},
      {"5 degrees off writes a turn block first",
       {0, 0, BulgeOf(90)},
       {10, 10},
       1,
       5,
       {"N10 RA:=-5.00 TURN RB:=10", "N15 G3 X10.00 Y10.00 I0.00 J10.00 A90.00 RB:=15"},
       90},
      {"a turn past 180 is taken the short way",
       {0, 0, BulgeOf(90)},
       {10, 10},
       1,
       270,
       {"N10 RA:=90.00 TURN RB:=10", "N15 G3 X10.00 Y10.00 I0.00 J10.00 A90.00 RB:=15"},
       90},
      {"a sweep that comes out as 0: written as a straight move, not about a far centre",
       {0, 0, 1e-10f},
       {100, 0},
       1,
       0,
       {"N10 G1 X100.00 Y0.00 RB:=10 A0.00"},
       0},
      {"the same backward",
       {0, 0, 1e-10f},
       {100, 0},
       -1,
       180,
       {"N10 G1 X-100.00 Y0.00 RB:=10 A0.00"},
       180},
      {"three points on one line: written as a straight move",
       {0, 0, 1e-12f},
       {100, 0},
       1,
       0,
       {"N10 G1 X100.00 Y0.00 RB:=10 A0.00"},
       0},
  };
  for (const ArcCase& c : cases) {
    NcRig rig;
    rig.AddPolyline({c.from, c.to}, false);
    rig.p.nc.direction = c.direction;
    // The number is advanced by 5 before a block is written, so the first block of each case is
    // N10.
    rig.p.nc.blockNumber = 5;
    rig.p.nc.headDirection = c.headDirection;
    // The argument is the vertex where the walk arrives: vertex 2 going forward, vertex 1 going
    // backward.
    rig.WriteArcMove(c.direction == 1 ? 2 : 1);
    EXPECT_EQ(c.blocks, rig.Lines()) << c.what;
    // The 2e-3 tolerance still separates a head turned by the written 0.01 from one turned by the
    // computed 0.0034.
    EXPECT_NEAR(c.headAfter, rig.p.nc.headDirection, 2e-3) << c.what;
  }
}

// The sweep takes the total from 330 to 510, past the limit of 400. Wrapping first would give 150
// and hide the overrun. The halt must come before the arc, since the sweep cannot be split: the
// letter block, the message and the unwinding by 720 precede the G3, and 510 - 720 leaves -210.
TEST(ArcMove, SweepAddsToTheTotalWithoutWrapAndCanHalt) {
  NcRig rig;
  rig.AddPolyline({{100, 0, 1}, {100, 50}}, false);
  rig.p.config.rotationLimit = 400;
  rig.p.nc.direction = 1;
  rig.p.nc.blockNumber = 5;
  rig.p.nc.headDirection = 0;
  rig.p.nc.rotaryTotal = 330;
  rig.console.QueueLine("H");
  rig.WriteArcMove(2);
  const std::vector<std::string> expected = {"N10 CMD-H", "N15 SE13 (DREHWINKEL > 400 !!!)",
                                             "N20 A-720",
                                             "N25 G3 X0.00 Y50.00 I0.00 J25.00 A180.00 RB:=25"};
  EXPECT_EQ(expected, rig.Lines());
  EXPECT_FLOAT_EQ(-210, rig.p.nc.rotaryTotal);  // 510 was not wrapped before the check
}

TEST(ArcMove, TurnBeforeAnArcIsAddedAndWrapped) {
  NcRig rig;
  rig.AddPolyline({{0, 0, BulgeOf(90)}, {10, 10}}, false);
  rig.p.nc.direction = 1;
  rig.p.nc.headDirection = -90;
  rig.p.nc.rotaryTotal = 400;
  rig.WriteArcMove(2);  // turn 90: 490, wrapped to 130 with the turn -270
  EXPECT_EQ("N5 RA:=-270.00 TURN RB:=5", rig.Lines()[0]);
  // The wrapped turn leaves 130, then the sweep of 90 is added on top.
  EXPECT_FLOAT_EQ(220, rig.p.nc.rotaryTotal);
}

// A chord of 0.0005 gives no direction to build a centre or tangent from, although the bulge asks
// for a half circle. The increment is kept for a later block, so the position is not lost, and the
// head stays at 270, the value it starts with.
TEST(ArcMove, ArcWithoutChordIsASkippedStraight) {
  NcRig rig;
  rig.AddPolyline({{0, 0, 1}, {0.0005f, 0}}, false);
  rig.p.nc.direction = 1;
  rig.p.nc.blockNumber = 5;
  rig.WriteArcMove(2);
  EXPECT_TRUE(rig.Lines().empty());
  EXPECT_FLOAT_EQ(0.0005f, rig.p.nc.carriedDx);
  EXPECT_FLOAT_EQ(270, rig.p.nc.headDirection);
}

TEST(ArcMove, CarriedIncrementIsWrittenBeforeTheArc) {
  NcRig rig;
  rig.AddPolyline({{0, 0}, {0.07f, 0, 1}, {0.07f, 50}}, false);
  rig.p.nc.direction = 1;
  rig.p.nc.headDirection = 0;
  rig.p.nc.blockNumber = 5;
  rig.WriteStraightMove(2);
  rig.WriteArcMove(3);
  const std::vector<std::string> expected = {"N10 G1 X0.07 Y0.00 RB:=10",
                                             "N15 G3 X0.00 Y50.00 I0.00 J25.00 A180.00 RB:=15"};
  EXPECT_EQ(expected, rig.Lines());
}

struct PartialCase {
  const char* what = "";
  std::vector<nc_test::Vertex> sawPoints;  // texts 1, 2, ...
  std::vector<std::string> moves;
  bool turnsBack = false;  // a turn block where the cut reverses
};

// Three quarters of a circle counter-clockwise about (10, 0) from (0, 0) to (10, 10); saw
// points inside it at 240 and 300 degrees.
TEST(ArcMove, PartialArcsAreWrittenAsThePartCut) {
  const PartialCase cases[] = {
      {"one saw point inside: 120 then 150 degrees, each less than a half circle",
       {{0, 0}, {15, -8.660254f}, {10, 10}},
       {"G3 X15.00 Y-8.66 I10.00 J0.00 A120.00", "G3 X-5.00 Y18.66 I-5.00 J8.66 A150.00"},
       false},
      {"a part beyond a half circle: 210 then 60 degrees",
       {{0, 0}, {18.660254f, 5}, {10, 10}},
       {"G3 X18.66 Y5.00 I10.00 J0.00 A210.00", "G3 X-8.66 Y5.00 I-8.66 J-5.00 A60.00"},
       false},
      {"two saw points inside: the part between them is cut along the arc",
       {{0, 0}, {5, -8.660254f}, {15, -8.660254f}, {10, 10}},
       {"G3 X5.00 Y-8.66 I10.00 J0.00 A60.00", "G3 X10.00 Y0.00 I5.00 J8.66 A60.00",
        "G3 X-5.00 Y18.66 I-5.00 J8.66 A150.00"},
       false},
      {"two saw points inside, the later one first: cut back along the arc",
       {{0, 0}, {15, -8.660254f}, {5, -8.660254f}},
       {"G3 X15.00 Y-8.66 I10.00 J0.00 A120.00", "G2 X-10.00 Y0.00 I-5.00 J8.66 A-60.00"},
       true},
  };
  for (const PartialCase& c : cases) {
    NcRig rig;
    rig.AddPolyline({{0, 0, BulgeOf(270)}, {10, 10}}, false);
    int number = 1;
    for (const nc_test::Vertex& saw : c.sawPoints) {
      rig.AddSawPoint(saw.x, saw.y, std::to_string(number++));
    }
    ASSERT_TRUE(postproc::SequenceContours(rig.p)) << c.what;
    EXPECT_EQ(c.moves, rig.Moves()) << c.what;
    // Every part that goes on along the arc starts where the head already points.
    int turnBlocks = 0;
    for (const std::string& line : rig.Lines()) {
      if (line.find(" TURN ") != std::string::npos) ++turnBlocks;
    }
    // The arc leaves (0, 0) toward 270, where the head stands at the start, so even the first part
    // needs no turn block. Cutting back reverses the travel direction, which costs exactly one.
    EXPECT_EQ(c.turnsBack ? 1 : 0, turnBlocks) << c.what;
  }
}

}  // namespace
