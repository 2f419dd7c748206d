// The plane helpers on their edge cases: angle ranges, thresholds and result codes.
#include "postproc/core/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using postproc::PI;
using postproc::PlanePoint;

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
    EXPECT_FLOAT_EQ(c.expected, postproc::DirectionAngle({0, 0}, {c.x2, c.y2}))
        << "to (" << c.x2 << ", " << c.y2 << ")";
  }
  // At the threshold itself the direction is no longer vertical.
  EXPECT_LT(postproc::DirectionAngle({0, 0}, {0.0001f, 1}), PI / 2);
}

TEST(GeometryTest, ChordNormalPointLiesSquareToTheChord) {
  std::optional<PlanePoint> p = postproc::ChordNormalPoint({0, 0}, {2, 0}, -1);
  ASSERT_TRUE(p.has_value());
  EXPECT_FLOAT_EQ(1, p->x);
  EXPECT_FLOAT_EQ(-1, p->y);

  p = postproc::ChordNormalPoint({0, 0}, {0, 4}, 1);  // left of an upward chord
  ASSERT_TRUE(p.has_value());
  EXPECT_FLOAT_EQ(-1, p->x);
  EXPECT_FLOAT_EQ(2, p->y);

  EXPECT_FALSE(postproc::ChordNormalPoint({0, 0}, {0.0009f, 0}, 1).has_value());
  // The smallest chord itself is long enough.
  EXPECT_TRUE(postproc::ChordNormalPoint({0, 0}, {0.001f, 0}, 1).has_value());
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
    const postproc::CircleCentre circle =
        postproc::CircleThroughThreePoints({c.x1, c.y1}, {c.xm, c.ym}, {c.x2, c.y2});
    EXPECT_EQ(c.code, static_cast<int>(circle.code)) << "through (" << c.xm << ", " << c.ym << ")";
    EXPECT_NEAR(c.cx, circle.centre.x, 1e-5);
    EXPECT_NEAR(c.cy, circle.centre.y, 1e-5);
  }
}

struct SweepCase {
  float a1 = 0, a2 = 0, t = 0;
  bool inside = false;
};

TEST(GeometryTest, AngleInSweepCountsBothEnds) {
  const SweepCase cases[] = {
      {-PI / 2, PI / 2, 0, true},  {PI / 2, -PI / 2, 0, false},
      {PI / 2, -PI / 2, PI, true}, {1, 1, 1, true},  // a1 = a2 = t
      {1, 1, 1.1f, false},                           // t = a1 + 0.1 on an empty sweep
      {0, PI / 2, PI / 2, true},                     // the end of the sweep counts
      {0, PI / 2, 0, true},                          // and its start
      {PI, 0, 1.5f * PI, true},                      // across the start of the range
      {PI, 0, PI / 2, false},
  };
  for (const SweepCase& c : cases) {
    EXPECT_EQ(c.inside, postproc::AngleInSweep(c.a1, c.a2, c.t))
        << c.a1 << " .. " << c.a2 << " at " << c.t;
  }
}

TEST(GeometryTest, PointOnCircleAndDistance) {
  const PlanePoint p = postproc::PointOnCircle({10, 20}, PI / 2, 5);
  EXPECT_NEAR(10, p.x, 1e-5);
  EXPECT_NEAR(25, p.y, 1e-5);
  EXPECT_FLOAT_EQ(5, postproc::PointDistance({1, 1}, {4, 5}));
  const PlanePoint m = postproc::Midpoint({1, 2}, {4, -6});
  EXPECT_FLOAT_EQ(2.5f, m.x);
  EXPECT_FLOAT_EQ(-2, m.y);
}

TEST(GeometryTest, PiIsTheSinglePrecisionValue) { EXPECT_EQ(3.1415927f, PI); }

}  // namespace
