#pragma once
// The point of a curve nearest to a given point, for a vertex of the fit at a saw point's foot.
#include "postproc/curves/curve_types.h"

namespace postproc {

struct CurveFoot {
  double t = 0;  // the curve's parameter there
  Point2 p;
  double distance = 0;  // from the point asked about
};

// The point of the curve nearest to q, found on each smooth stretch between breaks: samples
// by the parameter pick the candidates (every local minimum of the sampled distance), each
// refined by golden section between its neighbouring samples and Newton steps; the breaks
// count too. Of equally near points the one of the lowest parameter. No foot (t NaN, distance
// infinite) for a curve with fewer than two breaks, without a function, or for a q that is
// not finite.
CurveFoot NearestOnCurve(const ParametricCurve& curve, const Point2& q);

}  // namespace postproc
