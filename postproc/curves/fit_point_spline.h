#pragma once
// A cubic through fit points, for a spline that gives no control points.
#include <optional>
#include <vector>

#include "postproc/curves/curve_types.h"

namespace postproc {

// Parametrised by the chord lengths between the points (repeated points dropped), with
// continuous curvature at every inner point. Open: the given end tangents, or free ends
// (curvature 0). Closed: periodic through the first point again. One point or none: no curve.
ParametricCurve FitPointsAsCurve(const std::vector<Point2>& fit, bool closed,
                                 const std::optional<Point2>& startTangent,
                                 const std::optional<Point2>& endTangent);

}  // namespace postproc
