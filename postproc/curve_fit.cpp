/*
 * Turns an ellipse or a spline into a parametric curve and hands both to the same biarc fitter,
 * tolerance and stats unchanged.
 */
#include "postproc/curve_fit.h"

#include "postproc/biarc_fit.h"
#include "postproc/curve_eval.h"

namespace postproc {

std::vector<Piece> FitBiarcs(const EllipseCurve& ellipse, double tolerance, FitStats* stats) {
  return FitBiarcChain(EllipseAsCurve(ellipse), tolerance, stats);
}

std::vector<Piece> FitBiarcs(const SplineCurve& spline, double tolerance, FitStats* stats) {
  return FitBiarcChain(SplineAsCurve(spline), tolerance, stats);
}

}  // namespace postproc
