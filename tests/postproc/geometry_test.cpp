// The plane helpers on their edge cases: angle ranges, thresholds and result codes.
#include "postproc/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using postproc::PI;

struct AngleCase {
  float x2 = 0, y2 = 0;
  float expected = 0;
};

TEST(GeometryTest, DirectionAngleStaysInItsRange) {
  const AngleCase cases[] = {
      {0, 0, 0},                 // equal points
      {0, 5, PI / 2},            // straight up
      {0, -5, -PI / 2},          // straight down
      {-1, 0, PI},               // left
      {-1, -1, 5 * PI / 4},      // not -3pi/4
      {1, -1, -PI / 4},          // right half stays in (-pi/2, pi/2)
      {-1, 1, 3 * PI / 4},       //
      {0.00009f, 1, PI / 2},     // |dx| below 0.0001 counts as vertical
      {-0.00009f, -1, -PI / 2},  //
  };
  for (const AngleCase& c : cases) {
    EXPECT_FLOAT_EQ(c.expected, postproc::DirectionAngle(0, 0, c.x2, c.y2))
        << "to (" << c.x2 << ", " << c.y2 << ")";
  }
  // At the threshold itself the direction is no longer vertical.
  EXPECT_LT(postproc::DirectionAngle(0, 0, 0.0001f, 1), PI / 2);
}

TEST(GeometryTest, ChordNormalPointLiesSquareToTheChord) {
  float px = 7, py = 7;
  int ok = 0;
  postproc::ChordNormalPoint(0, 0, 2, 0, -1, px, py, ok);
  EXPECT_EQ(1, ok);
  EXPECT_FLOAT_EQ(1, px);
  EXPECT_FLOAT_EQ(-1, py);

  postproc::ChordNormalPoint(0, 0, 0, 4, 1, px, py, ok);  // left of an upward chord
  EXPECT_FLOAT_EQ(-1, px);
  EXPECT_FLOAT_EQ(2, py);

  px = 7, py = 8;
  postproc::ChordNormalPoint(0, 0, 0.0009f, 0, 1, px, py, ok);
  EXPECT_EQ(0, ok);
  EXPECT_EQ(7, px);  // left as they were
  EXPECT_EQ(8, py);

  postproc::ChordNormalPoint(0, 0, 0.001f, 0, 1, px, py, ok);
  EXPECT_EQ(1, ok);  // the smallest chord itself is long enough
}

struct CircleCase {
  float x1 = 0, y1 = 0, xm = 0, ym = 0, x2 = 0, y2 = 0;
  float cx = 0, cy = 0;
  int code = 0;
};

TEST(GeometryTest, CircleThroughThreePointsCodes) {
  const CircleCase cases[] = {
      {0, 0, 1, 1, 2, 0, 1, 0, 1},        // a circle
      {0, 0, 1, 0, 2, 0, 1, 0, 0},        // collinear: middle of 1 and 2
      {0, 0, 2, 0, 0, 0, 1, 0, 2},        // 1 and 2 coincide: full circle, m opposite
      {0, 0, 50, -50, 100, 0, 50, 0, 1},  // the half circle of a bulge 1 chord
  };
  for (const CircleCase& c : cases) {
    float cx = 99, cy = 99;
    int code = 99;
    postproc::CircleThroughThreePoints(c.x1, c.y1, c.xm, c.ym, c.x2, c.y2, cx, cy, code);
    EXPECT_EQ(c.code, code) << "through (" << c.xm << ", " << c.ym << ")";
    EXPECT_NEAR(c.cx, cx, 1e-5);
    EXPECT_NEAR(c.cy, cy, 1e-5);
  }
}

struct SweepCase {
  float a1 = 0, a2 = 0, t = 0;
  int inside = 0;
};

TEST(GeometryTest, AngleInSweepCountsBothEnds) {
  const SweepCase cases[] = {
      {-PI / 2, PI / 2, 0, -1},  {PI / 2, -PI / 2, 0, 0},
      {PI / 2, -PI / 2, PI, -1}, {1, 1, 1, -1},  // a1 = a2 = t
      {1, 1, 1.1f, 0},                           // t = a1 + 0.1 on an empty sweep
      {0, PI / 2, PI / 2, -1},                   // the end of the sweep counts
      {0, PI / 2, 0, -1},                        // and its start
      {PI, 0, 1.5f * PI, -1},                    // across the start of the range
      {PI, 0, PI / 2, 0},
  };
  for (const SweepCase& c : cases) {
    EXPECT_EQ(c.inside, postproc::AngleInSweep(c.a1, c.a2, c.t))
        << c.a1 << " .. " << c.a2 << " at " << c.t;
  }
}

TEST(GeometryTest, PointOnCircleAndDistance) {
  float x = 0, y = 0;
  postproc::PointOnCircle(10, 20, PI / 2, 5, x, y);
  EXPECT_NEAR(10, x, 1e-5);
  EXPECT_NEAR(25, y, 1e-5);
  EXPECT_FLOAT_EQ(5, postproc::PointDistance(1, 1, 4, 5));
  float mx = 0, my = 0;
  postproc::Midpoint(1, 2, 4, -6, mx, my);
  EXPECT_FLOAT_EQ(2.5f, mx);
  EXPECT_FLOAT_EQ(-2, my);
}

TEST(GeometryTest, PiIsTheSinglePrecisionValue) { EXPECT_EQ(3.1415927f, PI); }

}  // namespace
