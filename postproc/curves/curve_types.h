#pragma once
// The curves of a drawing as values: ellipses and splines as DXF describes them, what a fit
// measured, and a curve as a function of its parameter, with point and first derivative at a
// parameter and the parameters where it may turn a corner. Every curve file includes this one.
#include <functional>
#include <optional>
#include <vector>

namespace postproc {

struct Point2 {
  double x = 0, y = 0;
};

// ELLIPSE: centre (10/20), end of the major axis relative to the centre (11/21), ratio of minor
// to major axis (40), start and end parameter in radians (41/42). The curve runs
// counter-clockwise from start to end; an end at or below the start adds 2 pi, so 0..0 and
// 0..2 pi are both the full ellipse, and so is an end a rounding above a whole turn
// (0..6.28318530718).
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

struct CurveSample {
  Point2 p;
  Point2 d;  // derivative by the parameter
};

struct ParametricCurve {
  // Increasing; the curve is smooth between two neighbours and may turn a corner at each.
  // Fewer than two: nothing to draw.
  std::vector<double> breaks;
  // Start and end are one point, so the last piece ends exactly where the first begins.
  bool closed = false;
  // side -1 takes the limit from below at a break, +1 from above; inside a smooth stretch
  // both give the same sample.
  std::function<CurveSample(double t, int side)> evaluate;
};

}  // namespace postproc
