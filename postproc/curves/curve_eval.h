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
// Fit points alone give a cubic through them, parametrised by chord length: flagged closed
// (bit 0; the periodic bit alone does not close it), periodic with continuous curvature
// through the first point; else open, with the given end tangents or those CAD systems
// estimate, also where its first and last points coincide (a corner there stays one).
ParametricCurve SplineAsCurve(const SplineCurve& spline);

}  // namespace postproc
