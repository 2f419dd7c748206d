#pragma once
// Ellipses and splines as parametric curves.
#include "postproc/curves/curve_types.h"

namespace postproc {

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
