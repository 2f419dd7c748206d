/*
 * Turns points, angles and bulges into directions, arc points and arc centres. BulgeArcCentre
 * chains the steps: ChordNormalPoint gives a third point on the arc, and CircleThroughThreePoints
 * crosses the bisectors. Short chords and nearly collinear points are caught before a division by
 * almost nothing.
 */
#include "postproc/core/geometry.h"

#include <cmath>

namespace postproc {

namespace {
constexpr float VERTICAL_THRESHOLD = 0.0001f;
constexpr float MIN_CHORD = 0.001f;
constexpr float MIN_DETERMINANT = 0.0000001f;
constexpr float HALF_TURN = 180;
}  // namespace

float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

float Degrees(float radians) { return radians * 180 / PI; }

float WithinHalfTurn(float turn) {
  if (turn > HALF_TURN) return turn - FULL_TURN;
  if (turn < -HALF_TURN) return turn + FULL_TURN;
  return turn;
}

float DirectionAngle(PlanePoint from, PlanePoint to) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  // Tested before the division, which a dx of 0 would break; Sign(0) makes two equal points give
  // 0.
  if (std::fabs(dx) < VERTICAL_THRESHOLD) return Sign(dy) * PI / 2;
  float a = std::atan(dy / dx);
  // atan covers only the right half: (0,0) to (-1,-1) gives pi/4, and adding pi gives 5pi/4.
  if (dx < 0) a = a + PI;
  return a;
}

PlanePoint Midpoint(PlanePoint p1, PlanePoint p2) {
  return PlanePoint{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
}

std::optional<PlanePoint> ChordNormalPoint(PlanePoint p1, PlanePoint p2, float h) {
  const float s = PointDistance(p1, p2);
  if (s < MIN_CHORD) return std::nullopt;
  return PlanePoint{(p1.x + p2.x) / 2 - (p2.y - p1.y) * h / s,
                    (p1.y + p2.y) / 2 + (p2.x - p1.x) * h / s};
}

CircleCentre CircleThroughThreePoints(PlanePoint p1, PlanePoint m, PlanePoint p2) {
  const PlanePoint m1 = Midpoint(p1, m);
  const PlanePoint m2 = Midpoint(m, p2);
  // c1 and c2 are the negated right-hand sides of the two bisector equations, hence the order of
  // the terms in the solution by determinants below.
  const float c1 = (p1.x - m.x) * m1.x + (p1.y - m.y) * m1.y;
  const float c2 = (m.x - p2.x) * m2.x + (m.y - p2.y) * m2.y;
  const float d1x = m.x - p1.x, d1y = m.y - p1.y;
  const float d2x = p2.x - m.x, d2y = p2.y - m.y;
  const float det = d1x * d2y - d1y * d2x;
  if (std::fabs(det) >= MIN_DETERMINANT) {
    return CircleCentre{PlanePoint{(d1y * c2 - c1 * d2y) / det, (c1 * d2x - d1x * c2) / det},
                        CircleCode::Circle};
  }
  if (PointDistance(p1, p2) < MIN_CHORD) return CircleCentre{m1, CircleCode::FullCircle};
  return CircleCentre{Midpoint(p1, p2), CircleCode::Collinear};
}

std::optional<PlanePoint> BulgeArcCentre(PlanePoint start, PlanePoint end, float b) {
  const float chord = PointDistance(start, end);
  // A positive bulge puts the arc to the right of the chord: (0,0) to (2,0) with b = 1 gives h =
  // -1, middle (1,-1) and centre (1,0).
  const float h = -b * chord * 0.5f;
  const std::optional<PlanePoint> middle = ChordNormalPoint(start, end, h);
  if (!middle) return std::nullopt;
  const CircleCentre circle = CircleThroughThreePoints(start, *middle, end);
  if (circle.code != CircleCode::Circle) return std::nullopt;
  return circle.centre;
}

PlanePoint PointOnCircle(PlanePoint centre, float angle, float r) {
  return PlanePoint{centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
}

SweepAndOffset SweepOffsets(float a1, float a2, float t) {
  SweepAndOffset o{a2 - a1, t - a1};
  // From 3pi/2 to pi/2, e = -pi becomes pi; t = 0 then gives f = pi/2, inside the sweep.
  if (o.e < 0) o.e = o.e + TWO_PI;
  if (o.e > TWO_PI) o.e = o.e - TWO_PI;
  if (o.f < 0) o.f = o.f + TWO_PI;
  if (o.f > TWO_PI) o.f = o.f - TWO_PI;
  return o;
}

bool AngleInSweep(float a1, float a2, float t) {
  const SweepAndOffset o = SweepOffsets(a1, a2, t);
  return o.f >= 0 && o.f <= o.e;
}

}  // namespace postproc
