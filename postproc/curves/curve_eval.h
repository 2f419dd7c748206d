#pragma once
// Ellipses and splines as parametric curves: point and first derivative at a parameter, and
// the parameters where the curve may turn a corner.
#include <functional>
#include <vector>

#include "postproc/curves/curve_fit.h"

namespace postproc {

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

// The full or partial ellipse over its parameter, which runs from startParam upwards.
ParametricCurve EllipseAsCurve(const EllipseCurve& ellipse);

// The spline over its parameter. Control points (at least two) win over fit points. Where the
// data do not fit together the curve is mended rather than dropped: a degree above the control
// points allow is lowered, a knot vector of the wrong length, decreasing or of zero span is
// replaced by a clamped uniform one, weights of the wrong count or not positive count as 1.
// Fit points alone give a cubic through them, parametrised by chord length, with the given end
// tangents or else free ends (no curvature there); closed, it is periodic with continuous
// curvature through the first point.
ParametricCurve SplineAsCurve(const SplineCurve& spline);

}  // namespace postproc
