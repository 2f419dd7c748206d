#include "postproc/curves/curve_eval.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "postproc/curves/fit_point_spline.h"

namespace postproc {

namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr double QUARTER = TWO_PI / 4;
// Ellipse vertices this close to an end of the sweep are that end.
constexpr double PARAM_SLACK = 1e-9;
// A sweep this close to a full turn is the full ellipse; one this close above a whole number
// of turns is too: an end of 2 pi written with eleven decimals (6.28318530718) lies 4e-13
// beyond the turn. No elliptic arc is that short.
constexpr double FULL_TURN_SLACK = 1e-12;
constexpr double ROUNDED_TURN_SLACK = 1e-9;
// Ends of a spline this close (relative to its size) are one point: the spline is closed.
constexpr double CLOSED_SLACK = 1e-9;

bool Finite(const Point2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool AllFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool AllFinite(const std::vector<Point2>& points) {
  return std::all_of(points.begin(), points.end(), Finite);
}

// A non-uniform rational B-spline of degree p over knots u with control points c and
// weights w (all the same length as c).
struct Nurbs {
  int p = 1;
  std::vector<double> u;
  std::vector<Point2> c;
  std::vector<double> w;
};

// p + 1 equal knots at each end, the inner ones one apart.
std::vector<double> ClampedUniformKnots(int p, int n) {
  std::vector<double> u;
  for (int i = 0; i <= p; ++i) u.push_back(0);
  for (int i = 1; i < n - p; ++i) u.push_back(i);
  for (int i = 0; i <= p; ++i) u.push_back(n - p);
  return u;
}

bool KnotsFit(const std::vector<double>& u, int p, int n) {
  if (static_cast<int>(u.size()) != n + p + 1 || !AllFinite(u)) return false;
  for (std::size_t i = 1; i < u.size(); ++i) {
    if (u[i] < u[i - 1]) return false;
  }
  return u[p] < u[n];
}

Nurbs MendedNurbs(const SplineCurve& s) {
  Nurbs b;
  b.c = s.control;
  const int n = static_cast<int>(b.c.size());
  b.p = std::clamp(s.degree, 1, n - 1);
  b.u = KnotsFit(s.knots, b.p, n) ? s.knots : ClampedUniformKnots(b.p, n);
  const bool weightsFit = static_cast<int>(s.weights.size()) == n &&
                          std::all_of(s.weights.begin(), s.weights.end(),
                                      [](double v) { return std::isfinite(v) && v > 0; });
  b.w = weightsFit ? s.weights : std::vector<double>(n, 1.0);
  return b;
}

// The knot span k (u[k] < u[k+1]) that holds t; at a knot side picks the span below or above.
int FindSpan(const Nurbs& b, double t, int side) {
  const int n = static_cast<int>(b.c.size());
  const auto first = b.u.begin() + b.p, last = b.u.begin() + n + 1;
  int k = side < 0 ? static_cast<int>(std::lower_bound(first, last, t) - b.u.begin()) - 1
                   : static_cast<int>(std::upper_bound(first, last, t) - b.u.begin()) - 1;
  k = std::clamp(k, b.p, n - 1);
  while (k > b.p && b.u[k] == b.u[k + 1] && t <= b.u[k]) --k;
  while (k < n - 1 && b.u[k] == b.u[k + 1]) ++k;
  return k;
}

// The p + 1 basis functions of degree p that are not zero on span k, at t, into n, and on the
// way the p of degree p - 1 (for the derivative) into lower: the triangular recurrence of Cox
// and de Boor, whose step j leaves the functions of degree j. left and right hold p + 1
// values of scratch; each value is written before it is read.
void BasisFunctions(const std::vector<double>& u, int k, int p, double t, double* n, double* lower,
                    double* left, double* right) {
  n[0] = 1;
  for (int j = 1; j <= p; ++j) {
    if (j == p) std::copy(n, n + p, lower);
    left[j] = t - u[k + 1 - j];
    right[j] = u[k + j] - t;
    double saved = 0;
    for (int r = 0; r < j; ++r) {
      const double temp = n[r] / (right[r + 1] + left[j - r]);
      n[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    n[j] = saved;
  }
}

// Curves of CAD drawings are of low degree: their evaluation takes no memory from the heap
// (a spline is evaluated some hundred times for each biarc of its fit).
constexpr int STACK_DEGREE = 15;

// Point and derivative of the rational curve: with A = sum N w P and W = sum N w,
// C = A / W and C' = (A' - W' C) / W.
CurveSample EvaluateNurbs(const Nurbs& b, double t, int side) {
  const int k = FindSpan(b, t, side);
  const int p = b.p;
  const std::size_t values = static_cast<std::size_t>(p) + 1;
  std::array<double, 4 * (STACK_DEGREE + 1)> onStack;  // each value written before it is read
  std::vector<double> onHeap;
  double* room = onStack.data();
  if (p > STACK_DEGREE) {
    onHeap.resize(4 * values);
    room = onHeap.data();
  }
  double* const n = room;
  double* const lower = room + values;
  double* const left = room + 2 * values;
  double* const right = room + 3 * values;
  BasisFunctions(b.u, k, p, t, n, lower, left, right);
  double ax = 0, ay = 0, w = 0, dax = 0, day = 0, dw = 0;
  for (int r = 0; r <= p; ++r) {
    const int i = k - p + r;
    // N'(i, p) = p (N(i, p-1) / (u[i+p] - u[i]) - N(i+1, p-1) / (u[i+p+1] - u[i+1])).
    double dn = 0;
    if (r >= 1 && b.u[i + p] > b.u[i]) dn += lower[r - 1] / (b.u[i + p] - b.u[i]);
    if (r < p && b.u[i + p + 1] > b.u[i + 1]) dn -= lower[r] / (b.u[i + p + 1] - b.u[i + 1]);
    dn *= p;
    const double wi = b.w[i];
    ax += n[r] * wi * b.c[i].x;
    ay += n[r] * wi * b.c[i].y;
    w += n[r] * wi;
    dax += dn * wi * b.c[i].x;
    day += dn * wi * b.c[i].y;
    dw += dn * wi;
  }
  CurveSample s;
  s.p = {ax / w, ay / w};
  s.d = {(dax - dw * s.p.x) / w, (day - dw * s.p.y) / w};
  return s;
}

// The ends of the domain and every inner knot of multiplicity p or more, where the curve is
// only continuous in position and may turn a corner.
std::vector<double> CornerKnots(const Nurbs& b) {
  const int n = static_cast<int>(b.c.size());
  std::vector<double> breaks{b.u[b.p]};
  for (int i = b.p + 1; i < n;) {
    int j = i;
    while (j + 1 < n && b.u[j + 1] == b.u[i]) ++j;
    if (j - i + 1 >= b.p && b.u[i] > breaks.back()) breaks.push_back(b.u[i]);
    i = j + 1;
  }
  breaks.push_back(b.u[n]);
  return breaks;
}

double ControlSize(const std::vector<Point2>& c) {
  double minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const Point2& q : c) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return std::hypot(maxX - minX, maxY - minY);
}

}  // namespace

ParametricCurve EllipseAsCurve(const EllipseCurve& e) {
  const std::vector<double> numbers{e.cx,    e.cy,         e.majorX,  e.majorY,
                                    e.ratio, e.startParam, e.endParam};
  if (!AllFinite(numbers) || (e.majorX == 0 && e.majorY == 0)) return {};
  double sweep = std::fmod(e.endParam - e.startParam, TWO_PI);
  if (sweep <= 0) sweep += TWO_PI;
  ParametricCurve curve;
  if (sweep >= TWO_PI - FULL_TURN_SLACK || sweep <= ROUNDED_TURN_SLACK) {
    sweep = TWO_PI;
    curve.closed = true;
  }
  // The vertices (every quarter turn of the parameter) split the ellipse into stretches of
  // monotone curvature, mirror images of each other.
  const double end = e.startParam + sweep;
  curve.breaks = {e.startParam};
  for (double q = std::floor(e.startParam / QUARTER) + 1; q * QUARTER < end - PARAM_SLACK; ++q) {
    if (q * QUARTER > e.startParam + PARAM_SLACK) curve.breaks.push_back(q * QUARTER);
  }
  curve.breaks.push_back(end);
  // P(t) = centre + major cos t + minor sin t, the minor axis the major turned a quarter turn
  // counter-clockwise and scaled by the ratio.
  const Point2 centre{e.cx, e.cy}, major{e.majorX, e.majorY};
  const Point2 minor{-e.ratio * e.majorY, e.ratio * e.majorX};
  curve.evaluate = [centre, major, minor](double t, int) {
    const double c = std::cos(t), s = std::sin(t);
    CurveSample sample;
    sample.p = {centre.x + major.x * c + minor.x * s, centre.y + major.y * c + minor.y * s};
    sample.d = {-major.x * s + minor.x * c, -major.y * s + minor.y * c};
    return sample;
  };
  return curve;
}

ParametricCurve SplineAsCurve(const SplineCurve& s) {
  if (!AllFinite(s.control) || !AllFinite(s.fit) || !AllFinite(s.knots) ||
      (s.startTangent && !Finite(*s.startTangent)) || (s.endTangent && !Finite(*s.endTangent))) {
    return {};
  }
  if (s.control.size() < 2) {
    return FitPointsAsCurve(s.fit, s.closed, s.startTangent, s.endTangent);
  }
  const Nurbs b = MendedNurbs(s);
  ParametricCurve curve;
  curve.breaks = CornerKnots(b);
  const CurveSample first = EvaluateNurbs(b, curve.breaks.front(), 1);
  const CurveSample last = EvaluateNurbs(b, curve.breaks.back(), -1);
  curve.closed =
      std::hypot(last.p.x - first.p.x, last.p.y - first.p.y) <= CLOSED_SLACK * ControlSize(b.c);
  curve.evaluate = [b](double t, int side) { return EvaluateNurbs(b, t, side); };
  return curve;
}

}  // namespace postproc
