#include "postproc/curves/fit_point_spline.h"

#include <cmath>
#include <cstddef>

namespace postproc {

namespace {

// One row of a tridiagonal system: below * x[i-1] + diagonal * x[i] + above * x[i+1] = right;
// in a cyclic system below of row 0 and above of the last row wrap around.
struct Row {
  double below = 0, diagonal = 1, above = 0;
  Point2 right;
};

// The Thomas algorithm; the rows are diagonally dominant, so it needs no pivoting.
std::vector<Point2> SolveTridiagonal(std::vector<Row> rows) {
  const std::size_t n = rows.size();
  for (std::size_t i = 1; i < n; ++i) {
    const double f = rows[i].below / rows[i - 1].diagonal;
    rows[i].diagonal -= f * rows[i - 1].above;
    rows[i].right.x -= f * rows[i - 1].right.x;
    rows[i].right.y -= f * rows[i - 1].right.y;
  }
  std::vector<Point2> x(n);
  for (std::size_t i = n; i-- > 0;) {
    const Point2 next = i + 1 < n ? x[i + 1] : Point2{};
    x[i].x = (rows[i].right.x - rows[i].above * next.x) / rows[i].diagonal;
    x[i].y = (rows[i].right.y - rows[i].above * next.y) / rows[i].diagonal;
  }
  return x;
}

// The cyclic system by Sherman-Morrison: solve the plain tridiagonal system with the corners
// folded into the diagonal, then correct by one more solve.
std::vector<Point2> SolveCyclic(std::vector<Row> rows) {
  const std::size_t n = rows.size();
  const double corner = rows[n - 1].above;  // row n-1, column 0
  const double top = rows[0].below;         // row 0, column n-1
  const double gamma = -rows[0].diagonal;
  rows[0].below = 0;
  rows[n - 1].above = 0;
  rows[0].diagonal -= gamma;
  rows[n - 1].diagonal -= corner * top / gamma;
  std::vector<Row> unit = rows;
  for (Row& r : unit) r.right = Point2{};
  unit[0].right = {gamma, gamma};
  unit[n - 1].right = {corner, corner};
  const std::vector<Point2> x = SolveTridiagonal(rows);
  const std::vector<Point2> z = SolveTridiagonal(unit);
  const double fx = (x[0].x + top * x[n - 1].x / gamma) / (1 + z[0].x + top * z[n - 1].x / gamma);
  const double fy = (x[0].y + top * x[n - 1].y / gamma) / (1 + z[0].y + top * z[n - 1].y / gamma);
  std::vector<Point2> result(n);
  for (std::size_t i = 0; i < n; ++i) result[i] = {x[i].x - fx * z[i].x, x[i].y - fy * z[i].y};
  return result;
}

Point2 Unit(const Point2& v) {
  const double len = std::hypot(v.x, v.y);
  if (len == 0) return v;
  return {v.x / len, v.y / len};
}

// The continuity row at point i between chords of lengths h0 (before) and h1 (after):
// h1 D[i-1] + 2 (h0 + h1) D[i] + h0 D[i+1] = 3 (h1 (P[i] - P[i-1]) / h0 + h0 (P[i+1] - P[i]) / h1).
Row InnerRow(const Point2& before, const Point2& at, const Point2& after, double h0, double h1) {
  Row r;
  r.below = h1;
  r.diagonal = 2 * (h0 + h1);
  r.above = h0;
  r.right.x = 3 * (h1 * (at.x - before.x) / h0 + h0 * (after.x - at.x) / h1);
  r.right.y = 3 * (h1 * (at.y - before.y) / h0 + h0 * (after.y - at.y) / h1);
  return r;
}

double Cross(const Point2& a, const Point2& b) { return a.x * b.y - a.y * b.x; }

// The start direction CAD systems give a fit-point spline without tangents: Akima's rule over
// five points, the chords before the start continued linearly (q0 = 2 q1 - q2, q-1 = 2 q0 -
// q1) and weighed by how much the chords turn on either side. Needs three points.
Point2 EstimatedStartDirection(const Point2& p0, const Point2& p1, const Point2& p2) {
  const Point2 q1{p1.x - p0.x, p1.y - p0.y}, q2{p2.x - p1.x, p2.y - p1.y};
  const Point2 q0{2 * q1.x - q2.x, 2 * q1.y - q2.y};
  const Point2 qm{2 * q0.x - q1.x, 2 * q0.y - q1.y};
  const double before = std::fabs(Cross(qm, q0)), after = std::fabs(Cross(q1, q2));
  const double alpha = before + after > 0 ? before / (before + after) : 0.5;
  return Unit({(1 - alpha) * q0.x + alpha * q1.x, (1 - alpha) * q0.y + alpha * q1.y});
}

// The end tangent of an open spline: the given one, else the estimate (for two points the
// chord). The end is the start of the points taken backwards, the direction reversed.
Point2 EndDirection(const std::vector<Point2>& pts, bool atEnd,
                    const std::optional<Point2>& given) {
  if (given && (given->x != 0 || given->y != 0)) return Unit(*given);
  const std::size_t n = pts.size();
  const Point2& a = pts[atEnd ? n - 1 : 0];
  const Point2& b = pts[atEnd ? n - 2 : 1];
  Point2 d =
      n < 3 ? Unit({b.x - a.x, b.y - a.y}) : EstimatedStartDirection(a, b, pts[atEnd ? n - 3 : 2]);
  if (atEnd) d = {-d.x, -d.y};
  return d;
}

}  // namespace

ParametricCurve FitPointsAsCurve(const std::vector<Point2>& fit, bool closed,
                                 const std::optional<Point2>& startTangent,
                                 const std::optional<Point2>& endTangent) {
  std::vector<Point2> p;
  for (const Point2& q : fit) {
    if (p.empty() || q.x != p.back().x || q.y != p.back().y) p.push_back(q);
  }
  if (closed && p.size() > 1 && p.front().x == p.back().x && p.front().y == p.back().y) {
    p.pop_back();
  }
  closed = closed && p.size() >= 3;
  if (p.size() < 2) return {};
  // The points of the curve, the first repeated at the end when closed.
  std::vector<Point2> pts = p;
  if (closed) pts.push_back(p.front());
  const std::size_t segments = pts.size() - 1;
  std::vector<double> h(segments);
  std::vector<double> t(segments + 1, 0.0);
  for (std::size_t i = 0; i < segments; ++i) {
    h[i] = std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y);
    t[i + 1] = t[i] + h[i];
  }

  std::vector<Point2> d;  // derivative at each point of pts
  if (closed) {
    std::vector<Row> rows(segments);
    for (std::size_t i = 0; i < segments; ++i) {
      const std::size_t prev = (i + segments - 1) % segments;
      rows[i] = InnerRow(pts[prev], pts[i], pts[i + 1], h[prev], h[i]);
    }
    d = SolveCyclic(rows);
    d.push_back(d.front());
  } else {
    // Unit tangents: the speed of a chord-length parameter.
    std::vector<Row> rows(segments + 1);
    rows[0].right = EndDirection(pts, false, startTangent);
    for (std::size_t i = 1; i < segments; ++i) {
      rows[i] = InnerRow(pts[i - 1], pts[i], pts[i + 1], h[i - 1], h[i]);
    }
    rows[segments].right = EndDirection(pts, true, endTangent);
    d = SolveTridiagonal(rows);
  }

  ParametricCurve curve;
  curve.breaks = {0.0, t.back()};
  curve.closed = closed;
  curve.evaluate = [pts, d, t, h](double u, int side) {
    // The segment holding u; at an inner point side picks the one before or after.
    std::size_t i = 0;
    const std::size_t last = h.size() - 1;
    while (i < last && (side < 0 ? t[i + 1] < u : t[i + 1] <= u)) ++i;
    const double s = (u - t[i]) / h[i];
    const double s2 = s * s, s3 = s2 * s;
    const double h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    const double h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    const double g00 = 6 * s2 - 6 * s, g10 = 3 * s2 - 4 * s + 1;
    const double g01 = -6 * s2 + 6 * s, g11 = 3 * s2 - 2 * s;
    const Point2 &a = pts[i], &b = pts[i + 1], &da = d[i], &db = d[i + 1];
    const double hi = h[i];
    CurveSample c;
    c.p.x = h00 * a.x + h10 * hi * da.x + h01 * b.x + h11 * hi * db.x;
    c.p.y = h00 * a.y + h10 * hi * da.y + h01 * b.y + h11 * hi * db.y;
    c.d.x = (g00 * a.x + g01 * b.x) / hi + g10 * da.x + g11 * db.x;
    c.d.y = (g00 * a.y + g01 * b.y) / hi + g10 * da.y + g11 * db.y;
    return c;
  };
  return curve;
}

}  // namespace postproc
