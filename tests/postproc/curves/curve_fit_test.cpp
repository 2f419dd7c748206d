// Ellipses and splines as arc chains: the chain stays within the tolerance of the curve both
// ways, is continuous and tangent-continuous, and needs few arcs. Arc geometry is worked out
// here from the bulge on its own, not with the fitter's helpers.
#include "postproc/curves/curve_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "postproc/curves/curve_eval.h"

namespace {

using postproc::EllipseCurve;
using postproc::FitBiarcs;
using postproc::FitStats;
using postproc::Piece;
using postproc::Point2;
using postproc::SplineCurve;

constexpr double PI = 3.14159265358979323846;
// The square root of one half, which is the sine and the cosine of 45 degrees.
const double HALF_SQRT2 = std::sqrt(0.5);

double Distance(const Point2& a, const Point2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// An arc as centre, radius, start angle and signed sweep; a bulge this small is a line here.
struct ArcShape {
  // Stays true for a nearly straight piece, whose other fields then keep their zeros; callers test
  // it before they read the centre, radius or angles.
  bool line = true;
  Point2 centre;
  // Angles in radians. The sweep is positive counter-clockwise and negative clockwise, so start +
  // sweep is the angle of the arc's end.
  double radius = 0, start = 0, sweep = 0;
};

// Rebuilds the circle from the two ends and the bulge alone, so that a mistake in the fitter's own
// arc helpers cannot hide itself here.
ArcShape ShapeOf(const Piece& p) {
  ArcShape s;
  // Besides naming lines, this keeps the radius formula below away from a division by a sine near
  // 0.
  if (std::fabs(p.bulge) < 1e-9) return s;
  s.line = false;
  // The bulge is the tangent of a quarter of the sweep: bulge 1 gives 4 * atan(1) = pi, a half
  // circle, and 0.41421 gives pi / 2. The sign carries over.
  s.sweep = 4 * std::atan(p.bulge);
  const double chord = std::hypot(p.x2 - p.x1, p.y2 - p.y1);
  // Half the chord is the radius times the sine of half the sweep. For a quarter circle with chord
  // 14.142 this gives 14.142 / (2 * 0.7071) = 10.
  s.radius = chord / (2 * std::sin(std::fabs(s.sweep) / 2));
  // The centre lies square to the chord's middle, to the left for a counter-clockwise arc.
  const double toCentre = s.radius * std::cos(s.sweep / 2) * (p.bulge > 0 ? 1 : -1);
  // The chord's unit direction; (-uy, ux) is then its left normal. The cosine of half the sweep
  // turns negative beyond a half turn, which moves the centre across to the other side of the
  // chord without a separate case.
  const double ux = (p.x2 - p.x1) / chord, uy = (p.y2 - p.y1) / chord;
  // From (10, 0) to (0, 10) with bulge 0.41421 the radius is 10 and toCentre 7.071. The unit
  // direction is (-0.7071, 0.7071), so the chord's middle (5, 5) is moved by (-5, -5) to the
  // centre (0, 0).
  s.centre = {(p.x1 + p.x2) / 2 - uy * toCentre, (p.y1 + p.y2) / 2 + ux * toCentre};
  s.start = std::atan2(p.y1 - s.centre.y, p.x1 - s.centre.x);
  return s;
}

// The point at a share from 0 (start) to 1 (end), even along the length. On an arc it is worked
// out from the centre, so shares 0 and 1 match the stored ends to rounding, not bit for bit.
Point2 PointOn(const Piece& p, double share) {
  const ArcShape s = ShapeOf(p);
  if (s.line) return {p.x1 + share * (p.x2 - p.x1), p.y1 + share * (p.y2 - p.y1)};
  const double a = s.start + share * s.sweep;
  return {s.centre.x + s.radius * std::cos(a), s.centre.y + s.radius * std::sin(a)};
}

// Distance to the finite piece, not to the full line or circle it lies on; beyond the piece its
// nearer end counts.
double DistanceToPiece(const Piece& p, const Point2& q) {
  const ArcShape s = ShapeOf(p);
  const Point2 a{p.x1, p.y1}, b{p.x2, p.y2};
  if (s.line) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // The projection onto the line as a share of its length, clamped to the two ends. A line of
    // length 0 takes its start point, since 0 / 0 would make the result NaN.
    const double t =
        len2 == 0 ? 0 : std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / len2, 0.0, 1.0);
    return Distance(q, {a.x + t * dx, a.y + t * dy});
  }
  // Angle of q from the start, measured in the arc's sense.
  double turn = std::atan2(q.y - s.centre.y, q.x - s.centre.x) - s.start;
  // For a clockwise arc the angle grows the other way, so after this flip both senses can be
  // compared with the size of the sweep.
  if (s.sweep < 0) turn = -turn;
  // The difference of the two angles lies between -2 pi and 2 pi, and fmod keeps the sign of its
  // first argument, so 4 pi is added first. With start 3.0 and q at -3.0, the turn -6.0 becomes
  // 6.566 and then 0.283.
  turn = std::fmod(turn + 4 * PI, 2 * PI);
  // Inside the swept angle the nearest point lies on the ray from the centre through q, so the
  // distance is the difference of the radii, whether q is inside the circle or outside.
  if (turn <= std::fabs(s.sweep)) return std::fabs(Distance(q, s.centre) - s.radius);
  // Outside the swept angle one of the ends is nearest. If rounding puts q just before the start,
  // the turn comes out near 2 pi and the distance to the start gives the same value to rounding.
  return std::min(Distance(q, a), Distance(q, b));
}

// The distance to the nearest piece. An empty chain gives infinity, which fails every upper bound
// a test sets.
double DistanceToChain(const std::vector<Piece>& chain, const Point2& q) {
  double best = INFINITY;
  for (const Piece& p : chain) best = std::min(best, DistanceToPiece(p, q));
  return best;
}

// Looks at each segment in turn, so one call costs as much as the polyline has segments. Fewer
// than two points give infinity.
double DistanceToPolyline(const std::vector<Point2>& line, const Point2& q) {
  double best = INFINITY;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    // No bulge is given, so the segment takes the straight branch of DistanceToPiece.
    best = std::min(best, DistanceToPiece({line[i].x, line[i].y, line[i + 1].x, line[i + 1].y}, q));
  }
  return best;
}

// Direction of travel at the start or end of a piece, in radians.
double StartDirection(const Piece& p) {
  // The tangent leaves the chord by half the sweep, which is 2 * atan(bulge). A half circle from
  // (0, 0) to (10, 0) with bulge 1 starts at -pi / 2, straight down, and ends at pi / 2. The angle
  // is not brought into one turn, so compare directions with AngleGap.
  return std::atan2(p.y2 - p.y1, p.x2 - p.x1) - 2 * std::atan(p.bulge);
}
double EndDirection(const Piece& p) {
  return std::atan2(p.y2 - p.y1, p.x2 - p.x1) + 2 * std::atan(p.bulge);
}
// The remainder lies between -pi and pi, so directions on either side of the jump at pi compare as
// neighbours: 3.1 and -3.1 are 0.083 apart, not 6.2.
double AngleGap(double a, double b) { return std::fabs(std::remainder(a - b, 2 * PI)); }

// A curve under test: its parametric points (worked out independently for the ellipse), its
// parameter range and what the fit is asked.
struct CurveCase {
  std::string name;
  // The tolerance is an argument, so that one case can be fitted at several of them; the stats
  // pointer may be null.
  std::function<std::vector<Piece>(double, FitStats*)> fit;
  // What the chain is measured against. The tests call it with parameters between from and to.
  std::function<Point2(double)> point;
  double from = 0, to = 1;
  double tolerance = 0.01;
  // Makes the chain test demand that the last end equals the first start exactly and, for a smooth
  // curve, that the closing joint is tangent-continuous too.
  bool closed = false;
  bool smooth = true;  // tangent-continuous everywhere (no cusp)
};

CurveCase EllipseCase(const std::string& name, const EllipseCurve& e, double tolerance) {
  CurveCase c;
  c.name = name;
  // Both lambdas copy the ellipse. They outlive this call, and AllCases passes temporaries, so a
  // reference would dangle.
  c.fit = [e](double tol, FitStats* stats) { return FitBiarcs(e, tol, stats); };
  c.point = [e](double t) {
    // The minor axis is the major axis turned a quarter to the left and scaled by the ratio: a
    // major axis of (100, 0) with ratio 0.5 gives (0, 50).
    const double minorX = -e.ratio * e.majorY, minorY = e.ratio * e.majorX;
    return Point2{e.cx + e.majorX * std::cos(t) + minorX * std::sin(t),
                  e.cy + e.majorY * std::cos(t) + minorY * std::sin(t)};
  };
  c.from = e.startParam;
  // An end not above the start means an arc that runs on through 0: from 5.5 to 1.0 it becomes 5.5
  // to 7.283, so stepping evenly from c.from to c.to follows the arc in its own sense.
  c.to = e.endParam > e.startParam ? e.endParam : e.endParam + 2 * PI;
  c.tolerance = tolerance;
  // Only a span of a full turn closes the ellipse; the small margin takes up the rounding of the
  // subtraction.
  c.closed = std::fabs(c.to - c.from - 2 * PI) < 1e-12;
  return c;
}

CurveCase SplineCase(const std::string& name, const SplineCurve& s, double tolerance,
                     bool smooth = true) {
  CurveCase c;
  c.name = name;
  c.fit = [s](double tol, FitStats* stats) { return FitBiarcs(s, tol, stats); };
  // The points come from the same evaluation code that SplinePointsMatchAnIndependentLibrary
  // checks against reference points, so a failure there also puts these cases in doubt. The range
  // is read from the breaks, which must not be empty.
  const postproc::ParametricCurve curve = postproc::SplineAsCurve(s);
  c.point = [curve](double t) { return curve.evaluate(t, 1).p; };
  c.from = curve.breaks.front();
  c.to = curve.breaks.back();
  c.tolerance = tolerance;
  c.closed = curve.closed;
  c.smooth = smooth;
  return c;
}

// The splines of a file of curves/ with the points ezdxf gives for them: control-point splines
// (degree, knots, weights, control) in curves.txt, fit-point ones (fit, tangents) in
// fit_splines.txt.
struct ReferenceSpline {
  SplineCurve spline;
  // Runs in parallel with points: points[i] is the reference point at parameter t[i].
  std::vector<double> t;
  std::vector<Point2> points;
};

// Reads lines that begin with a keyword, gathered under the name of the last "spline" line. A file
// that cannot be opened gives an empty map, which is why the tests assert the number of splines
// before they loop.
std::map<std::string, ReferenceSpline> LoadReferenceSplines(const std::string& file) {
  std::map<std::string, ReferenceSpline> result;
  std::ifstream in(std::string(SAW_FIXTURE_DIR) + "/curves/" + file);
  std::string line, name;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "spline") words >> name;
    // Lines ahead of the first name belong to no spline and are passed over.
    if (key == "spline" || name.empty()) continue;
    // Creates the entry on the first line after the name, so a name with nothing below it leaves
    // none.
    ReferenceSpline& r = result[name];
    if (key == "degree") words >> r.spline.degree;
    if (key == "flags") {
      // Bit 1 marks the spline closed and bit 2 periodic: flags 3 sets both, flags 2 the periodic
      // one alone.
      int flags = 0;
      words >> flags;
      r.spline.closed = (flags & 1) != 0;
      r.spline.periodic = (flags & 2) != 0;
    }
    // The key is tested in the loop condition, so for another keyword the loop ends before it
    // reads a word; otherwise it reads numbers until the line runs out.
    for (double v; key == "knots" && words >> v;) r.spline.knots.push_back(v);
    for (double v; key == "weights" && words >> v;) r.spline.weights.push_back(v);
    for (Point2 p; key == "control" && words >> p.x >> p.y;) r.spline.control.push_back(p);
    for (Point2 p; key == "fit" && words >> p.x >> p.y;) r.spline.fit.push_back(p);
    // Without this line the tangents stay unset, and the spline construction has to estimate them.
    if (key == "tangents") {
      Point2 start, end;
      words >> start.x >> start.y >> end.x >> end.y;
      r.spline.startTangent = start;
      r.spline.endTangent = end;
    }
    if (key == "points") {
      int count = 0;
      words >> count;
      // The numbers follow on lines of their own, taken from the same stream here so that the
      // outer loop does not meet them as keywords. A file that ends early leaves fewer points than
      // the count says.
      for (int i = 0; i < count && std::getline(in, line); ++i) {
        std::istringstream numbers(line);
        double t = 0;
        Point2 p;
        numbers >> t >> p.x >> p.y;
        r.t.push_back(t);
        r.points.push_back(p);
      }
    }
  }
  return result;
}

// Sets the fit points and the closed flag only; control points stay empty, and a test adds
// tangents where it wants them.
SplineCurve FitPoints(std::vector<Point2> fit, bool closed = false) {
  SplineCurve s;
  s.fit = std::move(fit);
  s.closed = closed;
  return s;
}

// One polynomial span: n control points give degree n - 1, with n knots at 0 and n at 1. Four
// points make a cubic with knots 0 0 0 0 1 1 1 1, which starts at the first control point and ends
// at the last.
SplineCurve Bezier(std::vector<Point2> control) {
  SplineCurve s;
  s.degree = static_cast<int>(control.size()) - 1;
  s.control = std::move(control);
  for (int i = 0; i <= s.degree; ++i) s.knots.push_back(0);
  for (int i = 0; i <= s.degree; ++i) s.knots.push_back(1);
  return s;
}

std::vector<CurveCase> AllCases() {
  // Not const, because operator[] below needs a map it may insert into; a missing name would give
  // an empty spline.
  std::map<std::string, ReferenceSpline> ref = LoadReferenceSplines("curves.txt");
  SplineCurve tangents = FitPoints({{0, 0}, {30, 20}, {60, 10}, {90, 40}});
  // Straight up at the start and down to the right at the end, both well away from the direction
  // of the neighbouring fit points.
  tangents.startTangent = Point2{0, 1};
  tangents.endTangent = Point2{1, -1};
  // The tilted ellipse has half axes of 100 and 30 and runs through parameter 0. In the cusp case
  // the derivative is zero at t = 0.5, where the curve turns back at (5, 7.5); it is passed as not
  // smooth, so tangent continuity is not asked of it.
  return {
      EllipseCase("ellipse 100 x 50", {0, 0, 100, 0, 0.5, 0, 2 * PI}, 0.01),
      EllipseCase("ellipse 100 x 50 finer", {0, 0, 100, 0, 0.5, 0, 2 * PI}, 0.001),
      EllipseCase("partial ellipse", {0, 0, 100, 0, 0.5, 0.3, 2.0}, 0.01),
      EllipseCase("tilted partial ellipse over 0", {20, -5, 60, 80, 0.3, 5.5, 1.0}, 0.01),
      EllipseCase("circle as ellipse", {5, 5, 0, 40, 1, 0, 2 * PI}, 0.01),
      SplineCase("cubic open", ref["cubic_open"].spline, 0.01),
      SplineCase("cubic closed periodic", ref["cubic_closed"].spline, 0.01),
      SplineCase("rational quadrant", ref["quadrant"].spline, 0.01),
      SplineCase("rational cubic", ref["rational_cubic"].spline, 0.01),
      SplineCase("single-span S", Bezier({{0, 0}, {40, 40}, {60, -40}, {100, 0}}), 0.01),
      SplineCase("cusp", Bezier({{0, 0}, {10, 10}, {0, 10}, {10, 0}}), 0.01, false),
      SplineCase("fit points", FitPoints({{0, 0}, {20, 15}, {40, 0}, {60, -15}, {80, 0}}), 0.01),
      SplineCase("fit points with tangents", tangents, 0.01),
      SplineCase("fit points closed", FitPoints({{0, 0}, {50, 0}, {50, 30}, {0, 30}}, true), 0.01),
  };
}

TEST(CurveFitTest, SplinePointsMatchAnIndependentLibrary) {
  const std::map<std::string, ReferenceSpline> ref = LoadReferenceSplines("curves.txt");
  // Without this the loop over an empty map would pass without checking anything.
  ASSERT_EQ(4u, ref.size()) << "curves/curves.txt not read";
  for (const auto& [name, r] : ref) {
    const postproc::ParametricCurve curve = postproc::SplineAsCurve(r.spline);
    ASSERT_FALSE(r.t.empty()) << name;
    // Exact equality: the reference parameters must span the whole curve, from the first break to
    // the last.
    EXPECT_EQ(r.t.front(), curve.breaks.front()) << name;
    EXPECT_EQ(r.t.back(), curve.breaks.back()) << name;
    for (std::size_t i = 0; i < r.t.size(); ++i) {
      const postproc::CurveSample s = curve.evaluate(r.t[i], 1);
      EXPECT_LT(Distance(s.p, r.points[i]), 1e-9) << name << " at t = " << r.t[i];
      // The derivative against a central difference of the points.
      const double h = 1e-6;
      // Close to the ends the difference would need a parameter outside the curve's range, so
      // those samples check the point alone.
      if (r.t[i] - h < r.t.front() || r.t[i] + h > r.t.back()) continue;
      const Point2 a = curve.evaluate(r.t[i] - h, 1).p, b = curve.evaluate(r.t[i] + h, 1).p;
      const Point2 diff{(b.x - a.x) / (2 * h), (b.y - a.y) / (2 * h)};
      // The allowance grows with the derivative: at length 99 it is 1e-4 * (1 + 99) = 0.01. The
      // added 1 keeps it above zero where the derivative vanishes.
      EXPECT_LT(Distance(s.d, diff), 1e-4 * (1 + std::hypot(s.d.x, s.d.y)))
          << name << " derivative at t = " << r.t[i];
    }
  }
}

// Open fit-point splines are the curve CAD systems construct: end tangents estimated where none
// are given, open although the last point lies on the first or the periodic bit is set (the
// periodic curve through those points lies millimetres away).
TEST(CurveFitTest, FitPointSplinesFollowTheConstructionOfCad) {
  const std::map<std::string, ReferenceSpline> ref = LoadReferenceSplines("fit_splines.txt");
  ASSERT_EQ(5u, ref.size()) << "curves/fit_splines.txt not read";
  for (const auto& [name, r] : ref) {
    const postproc::ParametricCurve curve = postproc::SplineAsCurve(r.spline);
    // Just the start and the end: the inner fit points are no breaks of the curve.
    ASSERT_EQ(2u, curve.breaks.size()) << name;
    EXPECT_FALSE(curve.closed) << name;
    EXPECT_NEAR(r.t.back(), curve.breaks.back(), 1e-9) << name;
    double worst = 0;
    for (std::size_t i = 0; i < r.t.size(); ++i) {
      worst = std::max(worst, Distance(curve.evaluate(r.t[i], 1).p, r.points[i]));
    }
    EXPECT_LT(worst, 1e-6) << name;

    const std::vector<Piece> chain = FitBiarcs(r.spline, 0.01);
    ASSERT_FALSE(chain.empty()) << name;
    for (std::size_t i = 0; i < r.points.size(); ++i) {
      // The reference points may lie up to 1e-6 off the evaluated curve, as allowed above, so the
      // chain gets that much more than its tolerance.
      ASSERT_LE(DistanceToChain(chain, r.points[i]), 0.01 + 1e-6) << name << " point " << i;
    }
  }
  // Where the ends meet, the chain turns a corner: the start leaves at another angle than the
  // end arrives.
  const std::vector<Piece> corner = FitBiarcs(ref.at("fit_corner").spline, 0.01);
  ASSERT_FALSE(corner.empty());
  // The ends coincide exactly even though the curve is not marked closed.
  EXPECT_EQ(corner.front().x1, corner.back().x2);
  EXPECT_EQ(corner.front().y1, corner.back().y2);
  // At least 0.5 radians, about 29 degrees, against the 1e-7 that a smooth joint may show
  // elsewhere.
  EXPECT_GT(AngleGap(EndDirection(corner.back()), StartDirection(corner.front())), 0.5);
}

TEST(CurveFitTest, ChainStaysWithinToleranceOfTheCurveBothWays) {
  for (const CurveCase& c : AllCases()) {
    FitStats stats;
    const std::vector<Piece> chain = c.fit(c.tolerance, &stats);
    ASSERT_FALSE(chain.empty()) << c.name;
    std::cout << "[ count    ] " << c.name << " at " << c.tolerance << ": " << chain.size()
              << " pieces, largest error " << stats.maxError << "\n";
    // Not capped: the fit met the tolerance by refining and did not have to give up early.
    EXPECT_FALSE(stats.capped) << c.name;
    EXPECT_LE(stats.maxError, c.tolerance) << c.name;

    // A dense polyline stands for the curve; its chords lie within 1e-5 of it here.
    const double slack = 1e-5;
    std::vector<Point2> dense;
    for (int i = 0; i <= 20000; ++i) dense.push_back(c.point(c.from + (c.to - c.from) * i / 20000));
    for (int i = 0; i < 1000; ++i) {
      // Half-step samples keep off the two ends, which have a stricter check of their own below.
      // This direction finds parts of the curve that the chain leaves out.
      const Point2 q = c.point(c.from + (c.to - c.from) * (i + 0.5) / 1000);
      ASSERT_LE(DistanceToChain(chain, q), c.tolerance) << c.name << " curve sample " << i;
    }
    for (std::size_t k = 0; k < chain.size(); ++k) {
      // Seventeen points per piece, both ends included. This direction finds detours of the chain
      // that samples of the curve alone would miss.
      for (int j = 0; j <= 16; ++j) {
        const Point2 q = PointOn(chain[k], j / 16.0);
        ASSERT_LE(DistanceToPolyline(dense, q), c.tolerance + slack)
            << c.name << " piece " << k << " at " << j << "/16";
      }
    }

    // From the curve's start to its end, each piece starting exactly where the one before
    // ends, in the same direction.
    EXPECT_LT(Distance({chain.front().x1, chain.front().y1}, c.point(c.from)), 1e-9) << c.name;
    EXPECT_LT(Distance({chain.back().x2, chain.back().y2}, c.point(c.to)), 1e-9) << c.name;
    if (c.closed) {
      EXPECT_EQ(chain.front().x1, chain.back().x2) << c.name;
      EXPECT_EQ(chain.front().y1, chain.back().y2) << c.name;
    }
    for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
      // Compared bit for bit: a joint worked out twice, with two roundings, would fail.
      EXPECT_EQ(chain[k].x2, chain[k + 1].x1) << c.name << " joint " << k;
      EXPECT_EQ(chain[k].y2, chain[k + 1].y1) << c.name << " joint " << k;
      if (c.smooth) {
        EXPECT_LT(AngleGap(EndDirection(chain[k]), StartDirection(chain[k + 1])), 1e-7)
            << c.name << " joint " << k;
      }
    }
    // The loop stops before the joint from the last piece back to the first, so it is checked
    // here.
    if (c.closed && c.smooth) {
      EXPECT_LT(AngleGap(EndDirection(chain.back()), StartDirection(chain.front())), 1e-7)
          << c.name << " closing joint";
    }
  }
}

// Biarcs approximate to the third order: ten times finer takes about 10^(1/3) = 2.15 times
// the arcs, where chords (second order) would take 10^(1/2) = 3.16 times.
TEST(CurveFitTest, FinerToleranceTakesArcsAtTheThirdOrder) {
  const std::map<std::string, ReferenceSpline> ref = LoadReferenceSplines("curves.txt");
  const EllipseCurve ellipse{0, 0, 100, 0, 0.5, 0, 2 * PI};
  const std::vector<CurveCase> cases = {EllipseCase("ellipse", ellipse, 0.001),
                                        SplineCase("cubic", ref.at("cubic_open").spline, 0.001)};
  for (const CurveCase& c : cases) {
    const double coarse = static_cast<double>(c.fit(c.tolerance * 100, nullptr).size());
    const double fine = static_cast<double>(c.fit(c.tolerance, nullptr).size());
    // The two tolerances, 0.1 and 0.001, lie a factor of 100 apart. Third order predicts 100^(1/3)
    // = 4.64 times the arcs and chords would need 10 times; the limit 100^0.4 = 6.31 lies between
    // the two.
    EXPECT_LT(fine / coarse, std::pow(100.0, 0.4)) << c.name << ": " << coarse << " -> " << fine;
  }
}

TEST(CurveFitTest, CircleNeedsNoMoreThanFourArcsOnTheCircle) {
  const std::map<std::string, ReferenceSpline> ref = LoadReferenceSplines("curves.txt");
  struct Case {
    std::string name;
    std::vector<Piece> chain;
    Point2 centre;
    double radius = 0, sweep = 0;
  };
  const Case cases[] = {
      {"full", FitBiarcs(EllipseCurve{5, 5, 40, 0, 1, 0, 2 * PI}, 0.01), {5, 5}, 40, 2 * PI},
      // 2 pi with eleven decimals lies beyond the turn: still the full ellipse, not a sliver.
      {"full, the end 2 pi rounded up",
       FitBiarcs(EllipseCurve{5, 5, 40, 0, 1, 0, 6.28318530718}, 0.01),
       {5, 5},
       40,
       2 * PI},
      {"full from pi, the ends rounded",
       FitBiarcs(EllipseCurve{5, 5, 40, 0, 1, 3.14159265359, 9.42477796077}, 0.01),
       {5, 5},
       40,
       2 * PI},
      {"full from 1 rad, tiny tolerance",
       FitBiarcs(EllipseCurve{0, 0, 0, -3, 1, 1, 1 + 2 * PI}, 1e-9),
       {0, 0},
       3,
       2 * PI},
      {"three quarters",
       FitBiarcs(EllipseCurve{0, 0, 10, 0, 1, 0, 1.5 * PI}, 0.01),
       {0, 0},
       10,
       1.5 * PI},
      {"rational quadrant", FitBiarcs(ref.at("quadrant").spline, 1e-9), {0, 0}, 10, PI / 2},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.chain.empty()) << c.name;
    EXPECT_LE(c.chain.size(), 4u) << c.name;
    double sweep = 0;
    for (const Piece& p : c.chain) {
      const ArcShape s = ShapeOf(p);
      ASSERT_FALSE(s.line) << c.name;
      // Far tighter than the 0.01 most cases are fitted with: the arcs must lie on the circle
      // itself, not just near it.
      EXPECT_LT(Distance(s.centre, c.centre), 1e-9) << c.name;
      EXPECT_NEAR(c.radius, s.radius, 1e-9) << c.name;
      sweep += s.sweep;
    }
    // The signed sweeps must add up to the expected turn, so an arc left out, run twice or cut
    // down to a sliver shows even when each centre and radius is right.
    EXPECT_NEAR(c.sweep, sweep, 1e-9) << c.name;
  }
}

TEST(CurveFitTest, StraightSplinesBecomeLines) {
  SplineCurve corner;
  corner.degree = 1;
  corner.control = {{0, 0}, {10, 0}, {10, 10}, {10, 20}};
  // Four points of degree 1 need 4 + 1 + 1 = 6 knots. The last two of the three segments run on in
  // one direction from (10, 0) to (10, 20), so two lines are expected, not three.
  corner.knots = {0, 0, 1, 2, 3, 3};
  // All control points lie on y = x in rising order, so the curve runs straight from (0, 0) to (6,
  // 6) without turning back.
  SplineCurve collinear = Bezier({{0, 0}, {1, 1}, {5, 5}, {6, 6}});
  struct Case {
    std::string name;
    SplineCurve spline;
    std::vector<Piece> expected;
  };
  const Case cases[] = {
      {"degree 1 with a corner", corner, {{0, 0, 10, 0}, {10, 0, 10, 20}}},
      {"cubic on a line", collinear, {{0, 0, 6, 6}}},
      {"two fit points", FitPoints({{1, 2}, {4, 6}}), {{1, 2, 4, 6}}},
  };
  for (const Case& c : cases) {
    const std::vector<Piece> chain = FitBiarcs(c.spline, 0.01);
    ASSERT_EQ(c.expected.size(), chain.size()) << c.name;
    for (std::size_t k = 0; k < chain.size(); ++k) {
      // Exactly 0, not just small: a straight run must come out as a line and not as an arc of
      // huge radius.
      EXPECT_EQ(0, chain[k].bulge) << c.name << " piece " << k;
      EXPECT_NEAR(c.expected[k].x1, chain[k].x1, 1e-12) << c.name << " piece " << k;
      EXPECT_NEAR(c.expected[k].y1, chain[k].y1, 1e-12) << c.name << " piece " << k;
      EXPECT_NEAR(c.expected[k].x2, chain[k].x2, 1e-12) << c.name << " piece " << k;
      EXPECT_NEAR(c.expected[k].y2, chain[k].y2, 1e-12) << c.name << " piece " << k;
    }
  }
}

TEST(CurveFitTest, FitPointSplinePassesItsPointsWithTheGivenTangents) {
  // Uneven on purpose: the step of about 5 from (30, 20) to (35, 21) lies between steps of about
  // 36 and 58.
  const std::vector<Point2> fit = {{0, 0}, {30, 20}, {35, 21}, {90, 40}, {100, 0}};
  SplineCurve s = FitPoints(fit);
  s.startTangent = Point2{0, 2};  // any length: only the direction counts
  s.endTangent = Point2{-1, -1};
  const std::vector<Piece> chain = FitBiarcs(s, 0.01);
  ASSERT_FALSE(chain.empty());
  for (const Point2& p : fit) EXPECT_LE(DistanceToChain(chain, p), 0.01) << p.x << ", " << p.y;
  EXPECT_LT(AngleGap(PI / 2, StartDirection(chain.front())), 1e-9);
  // The direction of (-1, -1) is -135 degrees, which is -3 pi / 4.
  EXPECT_LT(AngleGap(-3 * PI / 4, EndDirection(chain.back())), 1e-9);
}

TEST(CurveFitTest, DegenerateInputGivesNoCrash) {
  SplineCurve knotsAllEqual = Bezier({{0, 0}, {10, 10}, {20, 0}, {30, 10}});
  // The right number of knots, 4 + 3 + 1 = 8, but a parameter range of length 0.
  knotsAllEqual.knots.assign(8, 1.0);
  SplineCurve knotsTooFew = Bezier({{0, 0}, {10, 10}, {20, 0}, {30, 10}});
  knotsTooFew.knots = {0, 1};
  SplineCurve knotsDecreasing = Bezier({{0, 0}, {10, 10}, {20, 0}, {30, 10}});
  knotsDecreasing.knots = {0, 0, 0, 0, 1, 1, 1, 0.5};
  SplineCurve badWeights = Bezier({{0, 0}, {10, 10}, {20, 0}, {30, 10}});
  badWeights.weights = {1, 0, -2, 1};
  SplineCurve highDegree = Bezier({{0, 0}, {10, 10}, {20, 0}});
  // Degree 5 would need at least six control points; there are three.
  highDegree.degree = 5;
  SplineCurve repeatedInner;
  repeatedInner.degree = 3;
  repeatedInner.control = {{0, 0}, {10, 10}, {20, 10}, {30, 0}, {40, -10}, {50, 0}, {60, 0}};
  // Seven control points and degree 3 take 11 knots. The knot 1 stands three times, as often as
  // the degree, so the curve passes through the fourth control point, (30, 0), there.
  repeatedInner.knots = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2};  // a corner at 1
  // Equal neighbours at both ends make the first derivative zero there, so the end directions
  // cannot be read from it.
  SplineCurve repeatedControl = Bezier({{0, 0}, {0, 0}, {10, 10}, {10, 10}});
  SplineCurve onePoint;
  onePoint.control = {{1, 1}};
  SplineCurve noise = Bezier({{0, 0}, {NAN, 1}, {2, 0}, {3, 1}});
  struct Case {
    std::string name;
    std::function<std::vector<Piece>()> fit;
    // False by default: most of these inputs must still give a chain, not merely return without a
    // crash.
    bool empty = false;
  };
  const Case cases[] = {
      {"no points at all", [] { return FitBiarcs(SplineCurve{}, 0.01); }, true},
      {"one control point", [=] { return FitBiarcs(onePoint, 0.01); }, true},
      {"fit points all equal",
       [] {
         return FitBiarcs(FitPoints({{3, 3}, {3, 3}}), 0.01);
       },
       true},
      {"a number that is none", [=] { return FitBiarcs(noise, 0.01); }, true},
      {"ellipse without axis",
       [] {
         return FitBiarcs(EllipseCurve{1, 1, 0, 0, 0.5, 0, 1}, 0.01);
       },
       true},
      {"knots all equal", [=] { return FitBiarcs(knotsAllEqual, 0.01); }},
      {"too few knots", [=] { return FitBiarcs(knotsTooFew, 0.01); }},
      {"decreasing knots", [=] { return FitBiarcs(knotsDecreasing, 0.01); }},
      {"weights not positive", [=] { return FitBiarcs(badWeights, 0.01); }},
      {"degree above the points", [=] { return FitBiarcs(highDegree, 0.01); }},
      {"repeated inner knots", [=] { return FitBiarcs(repeatedInner, 0.01); }},
      {"repeated control points", [=] { return FitBiarcs(repeatedControl, 0.01); }},
      {"repeated fit points",
       [] {
         return FitBiarcs(FitPoints({{0, 0}, {0, 0}, {10, 5}, {10, 5}, {20, 0}}), 0.01);
       }},
      {"flat ellipse",
       [] {
         return FitBiarcs(EllipseCurve{0, 0, 10, 0, 0, 0, 2 * PI}, 0.01);
       }},
      {"tolerance 0",
       [] {
         return FitBiarcs(EllipseCurve{0, 0, 10, 0, 0.5, 0, 2 * PI}, 0);
       }},
      {"tolerance negative",
       [] {
         return FitBiarcs(EllipseCurve{0, 0, 10, 0, 0.5, 0, 2 * PI}, -1);
       }},
      {"tolerance none",
       [] {
         return FitBiarcs(EllipseCurve{0, 0, 10, 0, 0.5, 0, 2 * PI}, NAN);
       }},
      {"tolerance huge",
       [] {
         return FitBiarcs(EllipseCurve{0, 0, 10, 0, 0.5, 0, 2 * PI}, 1e9);
       }},
  };
  for (const Case& c : cases) {
    const std::vector<Piece> chain = c.fit();
    EXPECT_EQ(c.empty, chain.empty()) << c.name;
    for (std::size_t k = 0; k < chain.size(); ++k) {
      const Piece& p = chain[k];
      EXPECT_TRUE(std::isfinite(p.x1) && std::isfinite(p.y1) && std::isfinite(p.x2) &&
                  std::isfinite(p.y2) && std::isfinite(p.bulge))
          << c.name << " piece " << k;
      // A bulge of 1 is a half circle, so no piece may sweep more than that; the margin is for
      // rounding.
      EXPECT_LE(std::fabs(p.bulge), 1.0 + 1e-12) << c.name << " piece " << k;
      if (k + 1 < chain.size()) {
        EXPECT_EQ(p.x2, chain[k + 1].x1) << c.name << " joint " << k;
        EXPECT_EQ(p.y2, chain[k + 1].y1) << c.name << " joint " << k;
      }
    }
  }
}

// A tolerance finer than the arithmetic resolves at these coordinates (a millimetre ellipse a
// thousand kilometres out): the fit stops refining, says so, and its reported error holds.
TEST(CurveFitTest, ToleranceBelowTheArithmeticIsCappedAndSaysSo) {
  // Near 1e9 neighbouring doubles lie about 1.2e-7 apart, so a tolerance of 1e-9 is finer than the
  // coordinates themselves can be written.
  const EllipseCurve far{1e9, 1e9, 1, 0, 0.5, 0, 2 * PI};
  FitStats stats;
  const std::vector<Piece> chain = FitBiarcs(far, 1e-9, &stats);
  ASSERT_FALSE(chain.empty());
  EXPECT_TRUE(stats.capped);
  EXPECT_GT(stats.maxError, 1e-9);
  // Taken for its points and range; its tolerance of 0 is not used.
  const CurveCase c = EllipseCase("far", far, 0);
  for (int i = 0; i < 1000; ++i) {
    const Point2 q = c.point(c.from + (c.to - c.from) * (i + 0.5) / 1000);
    // The extra 1e-6 covers about eight steps between neighbouring doubles at these coordinates,
    // for rounding in the sample points and in the distance itself.
    ASSERT_LE(DistanceToChain(chain, q), stats.maxError + 1e-6) << "curve sample " << i;
  }
  for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
    EXPECT_EQ(chain[k].x2, chain[k + 1].x1) << "joint " << k;
    EXPECT_EQ(chain[k].y2, chain[k + 1].y1) << "joint " << k;
  }
}

}  // namespace
