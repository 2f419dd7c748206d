/*
 * Stateless helpers that turn point pairs into distances and directions and back, find arc centres
 * and test directions against a sweep. Near-zero divisors are caught by thresholds first, and
 * results come back through reference parameters.
 */
#include "postproc/geometry.h"

#include <cmath>

namespace postproc {

namespace {
constexpr float VERTICAL_THRESHOLD = 0.0001f;
constexpr float MIN_CHORD = 0.001f;
constexpr float MIN_DETERMINANT = 0.0000001f;

float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
}  // namespace

float PointDistance(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

float DirectionAngle(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  if (std::fabs(dx) < VERTICAL_THRESHOLD) return Sign(dy) * PI / 2;
  float a = std::atan(dy / dx);
  // The arc tangent covers only the right half plane, so directions to the left are turned by pi:
  // (-1, -1) gives pi/4 + pi = 5pi/4.
  if (dx < 0) a = a + PI;
  return a;
}

void Midpoint(float x1, float y1, float x2, float y2, float& mx, float& my) {
  mx = (x1 + x2) / 2;
  my = (y1 + y2) / 2;
}

void ChordNormalPoint(float x1, float y1, float x2, float y2, float h, float& px, float& py,
                      int& ok) {
  const float s = PointDistance(x1, y1, x2, y2);
  if (s >= MIN_CHORD) {
    px = (x1 + x2) / 2 - (y2 - y1) * h / s;
    py = (y1 + y2) / 2 + (x2 - x1) * h / s;
    ok = 1;
  } else {
    ok = 0;
  }
}

void CircleThroughThreePoints(float x1, float y1, float xm, float ym, float x2, float y2,
                              float& cx, float& cy, int& code) {
  float m1x, m1y, m2x, m2y;
  Midpoint(x1, y1, xm, ym, m1x, m1y);
  Midpoint(xm, ym, x2, y2, m2x, m2y);
  // Intersects the perpendicular bisectors of both chords by Cramer's rule. For (2, 0), (1, 1),
  // (0, 0), c1 = c2 = 1 and det = 2, giving centre (1, 0).
  const float c1 = (x1 - xm) * m1x + (y1 - ym) * m1y;
  const float c2 = (xm - x2) * m2x + (ym - y2) * m2y;
  const float d1x = xm - x1, d1y = ym - y1;
  const float d2x = x2 - xm, d2y = y2 - ym;
  const float det = d1x * d2y - d1y * d2x;
  if (std::fabs(det) >= MIN_DETERMINANT) {
    code = 1;
    cx = (d1y * c2 - c1 * d2y) / det;
    cy = (c1 * d2x - d1x * c2) / det;
  } else if (PointDistance(x1, y1, x2, y2) < MIN_CHORD) {
    code = 2;
    Midpoint(x1, y1, xm, ym, cx, cy);
  } else {
    code = 0;
    Midpoint(x1, y1, x2, y2, cx, cy);
  }
}

void PointOnCircle(float cx, float cy, float angle, float r, float& x, float& y) {
  x = cx + r * std::cos(angle);
  y = cy + r * std::sin(angle);
}

void SweepOffsets(float a1, float a2, float t, float& e, float& f) {
  const float twoPi = 2 * PI;
  e = a2 - a1;
  f = t - a1;
  // In degrees, a sweep from 270 to 0 gives -270, corrected to 90.
  if (e < 0) e = e + twoPi;
  if (e > twoPi) e = e - twoPi;
  if (f < 0) f = f + twoPi;
  if (f > twoPi) f = f - twoPi;
}

int AngleInSweep(float a1, float a2, float t) {
  float e = 0, f = 0;
  SweepOffsets(a1, a2, t, e, f);
  // With a1 equal to a2 the sweep is 0, and only that same direction lies on it.
  return (f >= 0 && f <= e) ? -1 : 0;
}

}  // namespace postproc
