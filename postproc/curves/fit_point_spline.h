#pragma once
// A cubic through fit points, for a spline that gives no control points.
#include <optional>
#include <vector>

#include "postproc/curves/curve_types.h"

namespace postproc {

// Parametrised by the chord lengths between the points (repeated points dropped), with
// continuous curvature at every inner point: the cubic B-spline interpolation CAD systems
// use, knots at the points. Open: the given end tangents, where one is missing (or zero) the
// direction Akima's five-point rule estimates from the three points at that end, the chord
// for two points; the tangents have unit length, the parameter's speed. Closed: periodic
// through the first point again. One point or none: no curve.
ParametricCurve FitPointsAsCurve(const std::vector<Point2>& fit, bool closed,
                                 const std::optional<Point2>& startTangent,
                                 const std::optional<Point2>& endTangent);

}  // namespace postproc
