#pragma once
// Ellipses and splines as DXF describes them, approximated by chains of tangent-continuous arcs
// (biarcs) that stay within a distance tolerance of the curve. Pure functions in double
// precision; the coordinates are those of the entity's plane (an extrusion of (0, 0, -1) is the
// caller's to mirror afterwards).
#include <vector>

#include "postproc/core/piece.h"
#include "postproc/curves/curve_types.h"

namespace postproc {

// The arcs (and lines, bulge 0, where the curve is straight) from the curve's start to its end.
// Consecutive pieces share end points exactly; a closed curve ends exactly where it starts.
// Empty for a curve of no length or with non-finite numbers.
// `vertexParams`: parameters of the curve (as EllipseAsCurve and SplineAsCurve give it) where
// the chain must have a vertex; see FitBiarcChain.
std::vector<Piece> FitBiarcs(const EllipseCurve& ellipse, double tolerance,
                             FitStats* stats = nullptr,
                             const std::vector<double>& vertexParams = {});
std::vector<Piece> FitBiarcs(const SplineCurve& spline, double tolerance, FitStats* stats = nullptr,
                             const std::vector<double>& vertexParams = {});

}  // namespace postproc
