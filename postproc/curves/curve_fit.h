#pragma once
// Ellipses and splines as DXF describes them, approximated by chains of tangent-continuous arcs
// (biarcs) that stay within a distance tolerance of the curve. Pure functions in double
// precision; the coordinates are those of the entity's plane (an extrusion of (0, 0, -1) is the
// caller's to mirror afterwards).
#include <optional>
#include <vector>

#include "postproc/core/piece.h"

namespace postproc {

struct Point2 {
  double x = 0, y = 0;
};

// ELLIPSE: centre (10/20), end of the major axis relative to the centre (11/21), ratio of minor
// to major axis (40), start and end parameter in radians (41/42). The curve runs
// counter-clockwise from start to end; an end at or below the start adds 2 pi, so 0..0 and
// 0..2 pi are both the full ellipse.
struct EllipseCurve {
  double cx = 0, cy = 0;
  double majorX = 0, majorY = 0;
  double ratio = 1;
  double startParam = 0, endParam = 0;
};

// SPLINE: degree (71), knots (40), control points (10/20), weights (41, empty = all 1), fit
// points (11/21), flags bit 0 closed and bit 1 periodic (70), start and end tangents (12/22,
// 13/23) where given. Control points, when there are enough of them, are the curve (a NURBS over
// the knots); fit points alone are interpolated.
struct SplineCurve {
  int degree = 3;
  std::vector<double> knots;
  std::vector<Point2> control;
  std::vector<double> weights;
  std::vector<Point2> fit;
  bool closed = false, periodic = false;
  std::optional<Point2> startTangent, endTangent;
};

// What the fit measured: the largest distance between curve and arcs it found, and whether it
// stopped subdividing before reaching the tolerance (a tolerance too fine for the curve's size
// or a cusp), in which case maxError may exceed the tolerance.
struct FitStats {
  double maxError = 0;
  bool capped = false;
};

// The arcs (and lines, bulge 0, where the curve is straight) from the curve's start to its end.
// Consecutive pieces share end points exactly; a closed curve ends exactly where it starts.
// Empty for a curve of no length or with non-finite numbers.
std::vector<Piece> FitBiarcs(const EllipseCurve& ellipse, double tolerance,
                             FitStats* stats = nullptr);
std::vector<Piece> FitBiarcs(const SplineCurve& spline, double tolerance,
                             FitStats* stats = nullptr);

}  // namespace postproc
