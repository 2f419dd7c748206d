/*
 * Carries points and curves through nested block placements in two ways that follow the same
 * steps: shift by the base point, scale, turn about the insertion point, negate x when seen from
 * below. PlacePoint takes the steps level by level in float, while AffineOf folds the chain into
 * one double matrix for Apply and Transformed. A step changed in one must change in the other, or
 * vertices and curves of a block drift apart.
 */
#include "postproc/dxf/placement_transform.h"

#include <cmath>
#include <utility>

namespace postproc {

// With base (1, 0), insertion (10, 5), both scales 2 and a rotation of 90, the point (3, 0) goes
// to (14, 5) and then to (10, 9); seen from below it ends at (-10, 9).
PlanePoint PlacePoint(const PlacementLevel& level, PlanePoint p) {
  const PlanePoint insertion{level.insertX, level.insertY};
  PlanePoint placed{(p.x - level.baseX) * level.scaleX + insertion.x,
                    (p.y - level.baseY) * level.scaleY + insertion.y};
  if (level.rotation != 0) {
    const float distance = PointDistance(insertion, placed);
    const float a = DirectionAngle(insertion, placed);
    placed = PointOnCircle(insertion, level.rotation * PI / 180 + a, distance);
  }
  if (level.fromBelow) placed.x = Negated(placed.x);
  return placed;
}

PlanePoint PlacePoint(const PlacementChain& chain, PlanePoint p) {
  for (const PlacementLevel& level : chain) p = PlacePoint(level, p);
  return p;
}

bool MirrorsArcs(const PlacementChain& chain) {
  bool mirrored = false;
  for (const PlacementLevel& level : chain) {
    const bool flips = (static_cast<double>(level.scaleX) * level.scaleY < 0) != level.fromBelow;
    if (flips) mirrored = !mirrored;
  }
  return mirrored;
}

bool IsUniform(const PlacementChain& chain) {
  for (const PlacementLevel& level : chain) {
    if (std::fabs(level.scaleX) != std::fabs(level.scaleY)) return false;
  }
  return true;
}

namespace {

// b after a.
Affine Then(const Affine& a, const Affine& b) {
  return Affine{b.a * a.a + b.b * a.c,          b.a * a.b + b.b * a.d,
                b.c * a.a + b.d * a.c,          b.c * a.b + b.d * a.d,
                b.a * a.tx + b.b * a.ty + b.tx, b.c * a.tx + b.d * a.ty + b.ty};
}

Affine AffineOf(const PlacementLevel& level) {
  const double turn = static_cast<double>(level.rotation) * 3.14159265358979323846 / 180;
  const double cosine = std::cos(turn), sine = std::sin(turn);
  const double sx = level.scaleX, sy = level.scaleY;
  Affine map{cosine * sx, -sine * sy, sine * sx, cosine * sy, 0, 0};
  // Chosen so that the base point lands exactly on the insertion point before any mirroring.
  map.tx = level.insertX - map.a * level.baseX - map.b * level.baseY;
  map.ty = level.insertY - map.c * level.baseX - map.d * level.baseY;
  if (level.fromBelow) {
    map.a = -map.a;
    map.b = -map.b;
    map.tx = -map.tx;
  }
  return map;
}

}  // namespace

Affine AffineOf(const PlacementChain& chain) {
  Affine map;
  for (const PlacementLevel& level : chain) map = Then(map, AffineOf(level));
  return map;
}

Point2 Apply(const Affine& m, const Point2& p) {
  return Point2{m.a * p.x + m.b * p.y + m.tx, m.c * p.x + m.d * p.y + m.ty};
}

ParametricCurve Transformed(const ParametricCurve& curve, const Affine& map) {
  ParametricCurve placed;
  placed.breaks = curve.breaks;
  placed.closed = curve.closed;
  if (!curve.evaluate) return placed;
  placed.evaluate = [evaluate = curve.evaluate, map](double t, int side) {
    const CurveSample s = evaluate(t, side);
    // The derivative takes the linear part alone, since a shift does not change a direction. The
    // parameter is untouched, which is why the breaks are copied as they are.
    return CurveSample{Apply(map, s.p),
                       Point2{map.a * s.d.x + map.b * s.d.y, map.c * s.d.x + map.d * s.d.y}};
  };
  return placed;
}

}  // namespace postproc
