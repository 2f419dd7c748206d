#include "postproc/curves/biarc_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace postproc {

namespace {

// Curve samples per checked stretch, and points per arc checked back against the curve.
constexpr int CURVE_SAMPLES = 32;
constexpr int ARC_SAMPLES = 8;
constexpr int GOLDEN_STEPS = 24;
constexpr int NEWTON_STEPS = 2;
// Bisection stops when the longest passing stretch is known to within this share of it.
constexpr double SEARCH_PRECISION = 1.0 / 64;
constexpr int MAX_BIARCS = 20000;
constexpr double MIN_SHARE = 1e-9;
constexpr double TOLERANCE_FLOOR = 1e-10;
// Bulges below this are rounding: the piece is a line.
constexpr double FLAT_BULGE = 1e-12;
// A vertex asked for this close to a break (relative to the span) is that break.
constexpr double SAME_BREAK = 1e-12;
// Neighbouring arcs this close (relative to the radius) are one arc.
constexpr double SAME_CIRCLE = 1e-10;

// Half the largest sweep of one arc: half a turn, and rounding.
constexpr double MAX_HALF_SWEEP = 1.5707963267948966 + 1e-12;

Point2 Sub(const Point2& a, const Point2& b) { return {a.x - b.x, a.y - b.y}; }
double Dot(const Point2& a, const Point2& b) { return a.x * b.x + a.y * b.y; }
double Cross(const Point2& a, const Point2& b) { return a.x * b.y - a.y * b.x; }
double Length(const Point2& a) { return std::hypot(a.x, a.y); }
Point2 Start(const Piece& p) { return {p.x1, p.y1}; }
Point2 End(const Piece& p) { return {p.x2, p.y2}; }

double DistanceToSegment(const Point2& a, const Point2& b, const Point2& q) {
  const Point2 ab = Sub(b, a), aq = Sub(q, a);
  const double len2 = Dot(ab, ab);
  if (len2 == 0) return Length(aq);
  const double s = std::clamp(Dot(aq, ab) / len2, 0.0, 1.0);
  return Length({aq.x - s * ab.x, aq.y - s * ab.y});
}

// The point at share s of the sweep: the chord of the partial arc leaves the start at half
// its sweep from the start tangent. Written without the centre, so flat arcs stay exact.
Point2 PointOnPiece(const Piece& piece, double s) {
  const Point2 a = Start(piece), b = End(piece);
  if (piece.bulge == 0) return {a.x + s * (b.x - a.x), a.y + s * (b.y - a.y)};
  const Point2 chord = Sub(b, a);
  const double h = Length(chord) / 2;
  const double sweep = 4 * std::atan(piece.bulge);
  const double radius = h * (1 + piece.bulge * piece.bulge) / (2 * piece.bulge);  // signed
  const double partial = 2 * radius * std::sin(s * sweep / 2);
  const double turn = (s - 1) * sweep / 2;  // from the chord direction
  const double c = std::cos(turn), sn = std::sin(turn);
  const Point2 dir{chord.x / (2 * h), chord.y / (2 * h)};
  return {a.x + partial * (c * dir.x - sn * dir.y), a.y + partial * (sn * dir.x + c * dir.y)};
}

// The arc's centre and radius, for comparing neighbours.
void ArcCircle(const Piece& piece, Point2& centre, double& radius) {
  const Point2 a = Start(piece), b = End(piece);
  const Point2 chord = Sub(b, a);
  const double h = Length(chord) / 2;
  const double bulge = piece.bulge;
  const double k = h * (1 - bulge * bulge) / (2 * bulge);  // signed distance chord to centre
  const Point2 normal{-chord.y / (2 * h), chord.x / (2 * h)};
  centre = {(a.x + b.x) / 2 + k * normal.x, (a.y + b.y) / 2 + k * normal.y};
  radius = h * (1 + bulge * bulge) / (2 * std::fabs(bulge));
}

struct Node {
  double u = 0;
  Point2 p;
  Point2 t;  // unit tangent; zero where none could be found
};

struct Candidate {
  Piece first{}, second{};
  double error = 0;
};

struct FitContext {
  const ParametricCurve& curve;
  double tolerance = 0;
  int biarcs = 0;
  FitStats stats;
};

// The curve's direction at u, seen from the side of the stretch; where its derivative
// vanishes (repeated control points, a flattened ellipse's tip), the direction towards a
// point just inside the stretch.
Node NodeAt(const ParametricCurve& curve, double u, int side, double width) {
  const CurveSample s = curve.evaluate(u, side);
  Node n;
  n.u = u;
  n.p = s.p;
  double len = Length(s.d);
  if (len * width > 1e-12 * (Length(s.p) + 1)) {
    n.t = {s.d.x / len, s.d.y / len};
    return n;
  }
  for (double delta = width * 1e-6; delta <= width / 4; delta *= 16) {
    const Point2 probe = curve.evaluate(u + side * delta, side).p;
    const Point2 dir = side > 0 ? Sub(probe, s.p) : Sub(s.p, probe);
    len = Length(dir);
    if (len > 0) {
      n.t = {dir.x / len, dir.y / len};
      return n;
    }
  }
  return n;
}

// The last two probes of a golden section search for the smallest value of f between lo and
// hi, with their values.
struct GoldenProbes {
  double x1 = 0, x2 = 0, f1 = 0, f2 = 0;
};

template <class F>
GoldenProbes GoldenMinimum(F f, double lo, double hi) {
  const double g = (std::sqrt(5.0) - 1) / 2;
  GoldenProbes p{hi - g * (hi - lo), lo + g * (hi - lo)};
  p.f1 = f(p.x1);
  p.f2 = f(p.x2);
  for (int i = 0; i < GOLDEN_STEPS; ++i) {
    if (p.f1 < p.f2) {
      hi = p.x2;
      p.x2 = p.x1;
      p.f2 = p.f1;
      p.x1 = hi - g * (hi - lo);
      p.f1 = f(p.x1);
    } else {
      lo = p.x1;
      p.x1 = p.x2;
      p.f1 = p.f2;
      p.x2 = lo + g * (hi - lo);
      p.f2 = f(p.x2);
    }
  }
  return p;
}

// The largest value of f between lo and hi: the smallest of -f, negated exactly.
template <class F>
double GoldenMaximum(F f, double lo, double hi) {
  const GoldenProbes p = GoldenMinimum([&f](double u) { return -f(u); }, lo, hi);
  return std::max(-p.f1, -p.f2);
}

// The distance from q to the curve between lo and hi, at most `known`: golden section for
// the nearest parameter, then Gauss-Newton steps, as the distance is not smooth at a zero.
double DistanceToCurve(const ParametricCurve& curve, const Point2& q, double lo, double hi,
                       double known) {
  const auto distance = [&](double u) { return Length(Sub(curve.evaluate(u, 1).p, q)); };
  const auto [x1, x2, f1, f2] = GoldenMinimum(distance, lo, hi);
  double u = f1 < f2 ? x1 : x2;
  double best = std::min({known, f1, f2});
  for (int i = 0; i < NEWTON_STEPS; ++i) {
    const CurveSample s = curve.evaluate(u, 1);
    const double speed2 = Dot(s.d, s.d);
    if (speed2 == 0) break;
    u = std::clamp(u + Dot(Sub(q, s.p), s.d) / speed2, lo, hi);
    best = std::min(best, distance(u));
  }
  return best;
}

// The largest distance between the curve from a to b and the biarc, both ways: curve samples
// against the arcs (each local peak refined), arc samples against the curve (each refined to
// the nearest curve point near the nearest sample). Stops early once above limit.
double BiarcError(const ParametricCurve& curve, const Node& a, const Node& b, const Candidate& c,
                  double limit) {
  auto toBiarc = [&c](const Point2& q) {
    return std::min(DistanceToPiece(c.first, q), DistanceToPiece(c.second, q));
  };
  auto curveAt = [&curve](double u) { return curve.evaluate(u, 1).p; };
  std::array<double, CURVE_SAMPLES + 1> us{}, es{};
  std::array<Point2, CURVE_SAMPLES + 1> ps{};
  double worst = 0;
  for (int i = 0; i <= CURVE_SAMPLES; ++i) {
    us[i] = i == CURVE_SAMPLES ? b.u : a.u + (b.u - a.u) * i / CURVE_SAMPLES;
    ps[i] = i == 0 ? a.p : (i == CURVE_SAMPLES ? b.p : curveAt(us[i]));
    es[i] = toBiarc(ps[i]);
    worst = std::max(worst, es[i]);
    if (worst > limit) return worst;
  }
  for (int i = 1; i < CURVE_SAMPLES; ++i) {
    if (es[i] < es[i - 1] || es[i] < es[i + 1] || es[i] < limit / 4) continue;
    const auto error = [&](double u) { return toBiarc(curveAt(u)); };
    worst = std::max(worst, GoldenMaximum(error, us[i - 1], us[i + 1]));
    if (worst > limit) return worst;
  }
  for (const Piece* piece : {&c.first, &c.second}) {
    for (int j = 1; j < ARC_SAMPLES; ++j) {
      const Point2 q = PointOnPiece(*piece, static_cast<double>(j) / ARC_SAMPLES);
      int nearest = 0;
      for (int i = 1; i <= CURVE_SAMPLES; ++i) {
        if (Length(Sub(ps[i], q)) < Length(Sub(ps[nearest], q))) nearest = i;
      }
      const double lo = us[std::max(nearest - 1, 0)];
      const double hi = us[std::min(nearest + 1, CURVE_SAMPLES)];
      worst = std::max(worst, DistanceToCurve(curve, q, lo, hi, Length(Sub(ps[nearest], q))));
      if (worst > limit) return worst;
    }
  }
  return worst;
}

bool TryBiarc(FitContext& ctx, const Node& a, const Node& b, Candidate& c) {
  if (!MakeBiarc(a.p, a.t, b.p, b.t, c.first, c.second)) return false;
  c.error = BiarcError(ctx.curve, a, b, c, ctx.tolerance);
  return c.error <= ctx.tolerance;
}

void Emit(FitContext& ctx, const Candidate& c, std::vector<Piece>& out) {
  out.push_back(c.first);
  out.push_back(c.second);
  ++ctx.biarcs;
  ctx.stats.maxError = std::max(ctx.stats.maxError, c.error);
}

// Past the refinement limits: the biarc as it comes, or the chord where there is none.
// Returns the error measured.
double EmitUnchecked(FitContext& ctx, const Node& a, const Node& b, std::vector<Piece>& out) {
  ctx.stats.capped = true;
  const double unlimited = std::numeric_limits<double>::infinity();
  Candidate c;
  if (MakeBiarc(a.p, a.t, b.p, b.t, c.first, c.second)) {
    c.error = BiarcError(ctx.curve, a, b, c, unlimited);
    Emit(ctx, c, out);
    return c.error;
  }
  const Piece line{a.p.x, a.p.y, b.p.x, b.p.y, 0};
  const Candidate asLine{line, line, BiarcError(ctx.curve, a, b, {line, line, 0}, unlimited)};
  out.push_back(line);
  ++ctx.biarcs;
  ctx.stats.maxError = std::max(ctx.stats.maxError, asLine.error);
  return asLine.error;
}

// Covers the smooth stretch from start to end: the whole stretch as one biarc if it passes,
// else from the start the longest passing biarc (halving to find one, then doubling and
// bisection), and so on.
void FitStretch(FitContext& ctx, Node start, const Node& end, std::vector<Piece>& out) {
  const double minWidth = (end.u - start.u) * MIN_SHARE;
  double lastWidth = 0;
  for (;;) {
    Candidate whole;
    if (TryBiarc(ctx, start, end, whole)) {
      Emit(ctx, whole, out);
      return;
    }
    if (ctx.biarcs >= MAX_BIARCS) {
      EmitUnchecked(ctx, start, end, out);
      return;
    }
    const double remaining = end.u - start.u;
    double okWidth = 0, failWidth = remaining;
    double trial = lastWidth > 0 ? std::min(lastWidth, remaining / 2) : remaining / 2;
    Candidate ok;
    Node okNode;
    for (;;) {
      const Node n = NodeAt(ctx.curve, start.u + trial, -1, remaining);
      Candidate c;
      if (TryBiarc(ctx, start, n, c)) {
        okWidth = trial;
        ok = c;
        okNode = n;
      } else {
        failWidth = trial;
      }
      if (okWidth == 0) {
        if (trial / 2 < minWidth) break;
        trial /= 2;
        continue;
      }
      if (failWidth - okWidth <= SEARCH_PRECISION * okWidth) break;
      trial = failWidth > 4 * okWidth ? 2 * okWidth : (okWidth + failWidth) / 2;
    }
    if (okWidth == 0) {
      // Not even a sliver passes: the tolerance is below what the arithmetic resolves at
      // these coordinates. From here on the fit holds to the error of that sliver.
      const Node n = NodeAt(ctx.curve, start.u + trial, -1, remaining);
      const double error = EmitUnchecked(ctx, start, n, out);
      if (std::isfinite(error)) ctx.tolerance = std::max(ctx.tolerance, 2 * error);
      start = n;
      lastWidth = trial;
      continue;
    }
    Emit(ctx, ok, out);
    start = okNode;
    lastWidth = okWidth;
  }
}

// Joins a line to a line in the same direction and an arc to an arc of the same circle and
// sense while the sweep stays within half a turn.
bool MergeInto(Piece& a, const Piece& b) {
  const Point2 da = Sub(End(a), Start(a)), db = Sub(End(b), Start(b));
  if (a.bulge == 0 && b.bulge == 0) {
    if (std::fabs(Cross(da, db)) > FLAT_BULGE * Length(da) * Length(db) || Dot(da, db) <= 0) {
      return false;
    }
    a.x2 = b.x2;
    a.y2 = b.y2;
    return true;
  }
  if (a.bulge == 0 || b.bulge == 0 || (a.bulge > 0) != (b.bulge > 0)) return false;
  Point2 ca, cb;
  double ra = 0, rb = 0;
  ArcCircle(a, ca, ra);
  ArcCircle(b, cb, rb);
  if (Length(Sub(ca, cb)) > SAME_CIRCLE * ra || std::fabs(ra - rb) > SAME_CIRCLE * ra) {
    return false;
  }
  const double sweep = 4 * std::atan(a.bulge) + 4 * std::atan(b.bulge);
  if (std::fabs(sweep) > 2 * MAX_HALF_SWEEP) return false;
  a.x2 = b.x2;
  a.y2 = b.y2;
  a.bulge = std::tan(sweep / 4);
  return true;
}

// `kept[i]` set: piece i starts at a vertex that must stay, so nothing is merged into the one
// before it.
std::vector<Piece> Merged(const std::vector<Piece>& pieces, const std::vector<bool>& kept) {
  std::vector<Piece> out;
  bool keep = false;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    keep = keep || kept[i];
    if (p.x1 == p.x2 && p.y1 == p.y2) continue;
    if (!out.empty() && !keep && MergeInto(out.back(), p)) continue;
    out.push_back(p);
    keep = false;
  }
  return out;
}

// The curve's breaks with the vertices asked for among them: those strictly inside its span
// and not on a break already, in order. `vertex[i]` tells which of the breaks were asked for.
std::vector<double> BreaksWith(const std::vector<double>& breaks,
                               const std::vector<double>& vertexParams, std::vector<bool>& vertex) {
  std::vector<double> all = breaks;
  vertex.assign(all.size(), false);
  const double span = breaks.back() - breaks.front();
  const double slack = SAME_BREAK * span;
  for (double t : vertexParams) {
    if (!(t > breaks.front() + slack && t < breaks.back() - slack)) continue;
    const auto at = std::lower_bound(all.begin(), all.end(), t);
    if (*at - t <= slack || t - *(at - 1) <= slack) continue;
    vertex.insert(vertex.begin() + (at - all.begin()), true);
    all.insert(at, t);
  }
  return all;
}

double CurveSize(const ParametricCurve& curve) {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool any = false;
  for (std::size_t i = 0; i + 1 < curve.breaks.size(); ++i) {
    for (int j = 0; j <= 16; ++j) {
      const double u = curve.breaks[i] + (curve.breaks[i + 1] - curve.breaks[i]) * j / 16;
      const Point2 p = curve.evaluate(u, 1).p;
      minX = any ? std::min(minX, p.x) : p.x;
      maxX = any ? std::max(maxX, p.x) : p.x;
      minY = any ? std::min(minY, p.y) : p.y;
      maxY = any ? std::max(maxY, p.y) : p.y;
      any = true;
    }
  }
  return std::hypot(maxX - minX, maxY - minY);
}

}  // namespace

bool MakeBiarc(const Point2& p0, const Point2& t0, const Point2& p1, const Point2& t1, Piece& first,
               Piece& second) {
  if (std::fabs(Length(t0) - 1) > 1e-9 || std::fabs(Length(t1) - 1) > 1e-9) return false;
  const Point2 d = Sub(p1, p0);
  const double dd = Dot(d, d);
  if (dd == 0) return false;
  // Legs of length a from each end: |d - a (t0 + t1)| = 2 a, the positive root of
  // (4 - v.v) a^2 + 2 (d.v) a - d.d = 0, written without cancellation.
  const Point2 v{t0.x + t1.x, t0.y + t1.y};
  const double dv = Dot(d, v);
  const double root = std::sqrt(std::max(0.0, dv * dv + (4 - Dot(v, v)) * dd));
  if (dv + root <= 0) return false;
  const double a = dd / (dv + root);
  if (!std::isfinite(a) || a <= 0) return false;
  const Point2 joint{(p0.x + a * t0.x + p1.x - a * t1.x) / 2,
                     (p0.y + a * t0.y + p1.y - a * t1.y) / 2};
  // Each arc turns twice the angle between its end tangent and its chord.
  const Point2 c0 = Sub(joint, p0), c1 = Sub(p1, joint);
  const double half0 = std::atan2(Cross(t0, c0), Dot(t0, c0));
  const double half1 = std::atan2(Cross(c1, t1), Dot(c1, t1));
  if (std::fabs(half0) > MAX_HALF_SWEEP || std::fabs(half1) > MAX_HALF_SWEEP) return false;
  double b0 = std::tan(half0 / 2), b1 = std::tan(half1 / 2);
  if (std::fabs(b0) < FLAT_BULGE) b0 = 0;
  if (std::fabs(b1) < FLAT_BULGE) b1 = 0;
  first = {p0.x, p0.y, joint.x, joint.y, b0};
  second = {joint.x, joint.y, p1.x, p1.y, b1};
  return true;
}

double DistanceToPiece(const Piece& piece, const Point2& q) {
  const Point2 a = Start(piece), b = End(piece);
  if (piece.bulge == 0) return DistanceToSegment(a, b, q);
  const Point2 chord = Sub(b, a);
  const double h = Length(chord) / 2;
  if (h == 0) return Length(Sub(q, a));
  const double bulge = piece.bulge;
  const Point2 m{(a.x + b.x) / 2, (a.y + b.y) / 2};
  const Point2 normal{-chord.y / (2 * h), chord.x / (2 * h)};
  const double k = h * (1 - bulge * bulge) / (2 * bulge);
  const Point2 centre{m.x + k * normal.x, m.y + k * normal.y};
  const double radius = std::sqrt(h * h + k * k);
  // Inside the wedge from the centre through both ends (the sweep is at most half a turn);
  // the crosses are taken against vectors from the ends so a far centre loses nothing.
  const double sense = bulge > 0 ? 1 : -1;
  const Point2 ca = Sub(a, centre), cb = Sub(b, centre);
  const bool inWedge = sense * Cross(ca, Sub(q, a)) >= 0 && sense * Cross(Sub(q, b), cb) >= 0;
  if (!inWedge) return std::min(Length(Sub(q, a)), Length(Sub(q, b)));
  // |q - c|^2 - r^2 = |q - m|^2 - 2 k (q - m).n - h^2, free of the large terms.
  const Point2 qm = Sub(q, m);
  const double power = Dot(qm, qm) - 2 * k * Dot(qm, normal) - h * h;
  const double toCentre = Length(Sub(q, centre));
  return std::fabs(power) / (toCentre + radius);
}

std::vector<Piece> FitBiarcChain(const ParametricCurve& curve, double tolerance, FitStats* stats,
                                 const std::vector<double>& vertexParams) {
  if (stats) *stats = FitStats{};
  if (curve.breaks.size() < 2 || !curve.evaluate) return {};
  const double size = CurveSize(curve);
  if (!(size > 0) || !std::isfinite(size)) return {};
  FitContext ctx{curve, 0, 0, {}};
  ctx.tolerance = std::max(std::isfinite(tolerance) ? tolerance : 0.0, TOLERANCE_FLOOR * size);
  std::vector<Piece> pieces;
  std::vector<bool> kept;  // by piece: it starts at a vertex asked for
  std::vector<bool> asked;
  const std::vector<double> breaks = BreaksWith(curve.breaks, vertexParams, asked);
  const Point2 first = curve.evaluate(breaks.front(), 1).p;
  Point2 carried = first;
  for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
    const double width = breaks[i + 1] - breaks[i];
    Node start = NodeAt(curve, breaks[i], 1, width);
    start.p = carried;
    Node end = NodeAt(curve, breaks[i + 1], -1, width);
    if (curve.closed && i + 2 == breaks.size()) end.p = first;
    const std::size_t before = pieces.size();
    FitStretch(ctx, start, end, pieces);
    kept.resize(pieces.size(), false);
    if (asked[i] && pieces.size() > before) kept[before] = true;
    carried = end.p;
  }
  if (stats) *stats = ctx.stats;
  return Merged(pieces, kept);
}

}  // namespace postproc
