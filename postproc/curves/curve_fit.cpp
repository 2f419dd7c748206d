/*
 * Turns each kind of curve into a ParametricCurve and hands it to one shared fitter, so tolerance,
 * breaks and stats are treated alike.
 */
#include "postproc/curves/curve_fit.h"

#include "postproc/curves/biarc_fit.h"
#include "postproc/curves/curve_eval.h"

namespace postproc {

std::vector<Piece> FitBiarcs(const EllipseCurve& ellipse, double tolerance, FitStats* stats,
                             const std::vector<double>& vertexParams) {
  // vertexParams count upwards from startParam: from 6 to 1 the span is 6 to about 7.28, so 0.5 is
  // passed over.
  return FitBiarcChain(EllipseAsCurve(ellipse), tolerance, stats, vertexParams);
}

std::vector<Piece> FitBiarcs(const SplineCurve& spline, double tolerance, FitStats* stats,
                             const std::vector<double>& vertexParams) {
  // With fewer than two control points, vertexParams are measured in chord length, not knots.
  return FitBiarcChain(SplineAsCurve(spline), tolerance, stats, vertexParams);
}

}  // namespace postproc
