#pragma once
// Plane geometry on 32-bit floats in millimetres and radians. Thresholds, angle ranges and
// result codes are the ones the reader, the scaling and the NC output depend on.
#include <cmath>
#include <cstdint>
#include <optional>

#include "common/pi_constants.h"

namespace postproc {

using common::PI;
// Degrees in a full turn, as the NC program counts the head's turns.
constexpr float FULL_TURN = 360;
// A full turn in radians, computed as 2 * pi.
constexpr float TWO_PI = 2 * PI;

struct PlanePoint {
  float x = 0;
  float y = 0;
};

// -1, 0 or +1.
float Sign(float v);

// -v without a negative zero, which would show as "-0.00" in a program.
inline float Negated(float v) { return 0.0f - v; }

// radians * 180 / pi, in that order.
float Degrees(float radians);

// A turn in degrees brought into -180 .. 180 by one correction of a full turn.
float WithinHalfTurn(float turn);

// |p2 - p1|.
inline float PointDistance(PlanePoint p1, PlanePoint p2) {
  const float dx = p2.x - p1.x;
  const float dy = p2.y - p1.y;
  return std::sqrt(dx * dx + dy * dy);
}
// Direction from `from` to `to`, in -pi/2 .. 3pi/2; a vertical direction (|dx| < 0.0001)
// gives +-pi/2, two equal points give 0.
float DirectionAngle(PlanePoint from, PlanePoint to);
// (p1 + p2) / 2.
PlanePoint Midpoint(PlanePoint p1, PlanePoint p2);
// The point at signed distance h from the chord's middle, square to it (positive h to the
// left of p1 -> p2); none for a chord shorter than 0.001.
std::optional<PlanePoint> ChordNormalPoint(PlanePoint p1, PlanePoint p2, float h);

// What the circle through three points came to, numbered as the callers test it.
enum class CircleCode : std::int16_t {
  Collinear = 0,   // no circle; centre = midpoint of points 1 and 2
  Circle = 1,      // centre = crossing of the two perpendicular bisectors
  FullCircle = 2,  // points 1 and 2 coincide; centre = midpoint of point 1 and m
};
struct CircleCentre {
  PlanePoint centre;
  CircleCode code = CircleCode::Collinear;
};
// Centre of the circle through p1, m and p2.
CircleCentre CircleThroughThreePoints(PlanePoint p1, PlanePoint m, PlanePoint p2);

// Centre of the arc from start to end with bulge b, through the arc's midpoint at
// h = -b * chord * 0.5 from the chord; none for a short chord or no circle (code not 1).
std::optional<PlanePoint> BulgeArcCentre(PlanePoint start, PlanePoint end, float b);

// centre + r * (cos angle, sin angle).
PlanePoint PointOnCircle(PlanePoint centre, float angle, float r);

// The sweep e from a1 to a2 and the offset f of t from a1, counter-clockwise, each brought
// into [0, 2pi] by one correction (enough for inputs in the range of DirectionAngle).
struct SweepAndOffset {
  float e = 0;
  float f = 0;
};
SweepAndOffset SweepOffsets(float a1, float a2, float t);
// t lies on the counter-clockwise sweep from a1 to a2, both ends included.
bool AngleInSweep(float a1, float a2, float t);

}  // namespace postproc
