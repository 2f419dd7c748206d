#include "postproc/curves/curve_foot.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace postproc {

namespace {

// Samples per smooth stretch: enough that every dip of the distance is seen between two of
// them on the curves drawings hold (an ellipse's quarter, a knot span).
constexpr int SAMPLES = 64;
constexpr int GOLDEN_STEPS = 60;
constexpr int NEWTON_STEPS = 8;

double DistanceAt(const ParametricCurve& curve, double t, int side, const Point2& q) {
  const Point2 p = curve.evaluate(t, side).p;
  return std::hypot(p.x - q.x, p.y - q.y);
}

// The nearest parameter between lo and hi, near `t`: golden section, then Newton steps on the
// derivative of the squared distance, each kept only where it comes nearer.
double Refined(const ParametricCurve& curve, const Point2& q, double lo, double hi) {
  const double g = (std::sqrt(5.0) - 1) / 2;
  double a = lo, b = hi;
  double x1 = b - g * (b - a), x2 = a + g * (b - a);
  double f1 = DistanceAt(curve, x1, 1, q), f2 = DistanceAt(curve, x2, 1, q);
  for (int i = 0; i < GOLDEN_STEPS && b - a > 0; ++i) {
    if (f1 < f2) {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - g * (b - a);
      f1 = DistanceAt(curve, x1, 1, q);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + g * (b - a);
      f2 = DistanceAt(curve, x2, 1, q);
    }
  }
  double t = f1 < f2 ? x1 : x2;
  double best = std::min(f1, f2);
  for (int i = 0; i < NEWTON_STEPS; ++i) {
    const CurveSample s = curve.evaluate(t, 1);
    const double speed2 = s.d.x * s.d.x + s.d.y * s.d.y;
    if (!(speed2 > 0)) break;
    const double step = ((q.x - s.p.x) * s.d.x + (q.y - s.p.y) * s.d.y) / speed2;
    const double next = std::fmin(std::fmax(t + step, lo), hi);
    const double d = DistanceAt(curve, next, 1, q);
    if (!(d < best)) break;
    best = d;
    t = next;
  }
  return t;
}

void Take(CurveFoot& foot, const ParametricCurve& curve, double t, int side, const Point2& q) {
  const Point2 p = curve.evaluate(t, side).p;
  const double d = std::hypot(p.x - q.x, p.y - q.y);
  if (d < foot.distance || (d == foot.distance && t < foot.t)) foot = {t, p, d};
}

}  // namespace

CurveFoot NearestOnCurve(const ParametricCurve& curve, const Point2& q) {
  CurveFoot foot{
      std::numeric_limits<double>::quiet_NaN(), {}, std::numeric_limits<double>::infinity()};
  if (curve.breaks.size() < 2 || !curve.evaluate || !std::isfinite(q.x) || !std::isfinite(q.y)) {
    return foot;
  }
  for (std::size_t k = 0; k + 1 < curve.breaks.size(); ++k) {
    const double lo = curve.breaks[k], hi = curve.breaks[k + 1];
    std::vector<double> ts(SAMPLES + 1), ds(SAMPLES + 1);
    for (int i = 0; i <= SAMPLES; ++i) {
      ts[i] = i == SAMPLES ? hi : lo + (hi - lo) * i / SAMPLES;
      const int side = i == 0 ? 1 : (i == SAMPLES ? -1 : 1);
      ds[i] = DistanceAt(curve, ts[i], side, q);
    }
    Take(foot, curve, lo, 1, q);
    Take(foot, curve, hi, -1, q);
    for (int i = 0; i <= SAMPLES; ++i) {
      const bool dip = (i == 0 || ds[i] <= ds[i - 1]) && (i == SAMPLES || ds[i] <= ds[i + 1]);
      if (!dip) continue;
      const double a = ts[i == 0 ? 0 : i - 1], b = ts[i == SAMPLES ? SAMPLES : i + 1];
      Take(foot, curve, Refined(curve, q, a, b), 1, q);
    }
  }
  return foot;
}

}  // namespace postproc
