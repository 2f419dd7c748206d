// The nearest point of a curve, against a dense search of its own points, and fits with
// vertices asked for: each one a vertex of the chain exactly on the curve, the chain still
// within the tolerance, and the chain without them unchanged.
#include "postproc/curves/curve_foot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "postproc/curves/biarc_fit.h"
#include "postproc/curves/curve_eval.h"
#include "postproc/curves/curve_fit.h"

namespace {

using postproc::CurveFoot;
using postproc::EllipseCurve;
using postproc::ParametricCurve;
using postproc::Piece;
using postproc::Point2;
using postproc::SplineCurve;

constexpr double PI = 3.14159265358979323846;

double Distance(const Point2& a, const Point2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct NamedCurve {
  std::string name;
  ParametricCurve curve;
};

std::vector<NamedCurve> Curves() {
  SplineCurve s;
  s.control = {{0, 0}, {10, 20}, {30, -20}, {40, 0}, {45, 10}, {30, 30}};
  s.knots = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2};  // a corner at 1
  SplineCurve fit;
  fit.fit = {{0, 0}, {20, 15}, {45, 10}, {60, -15}, {85, -5}};
  return {
      {"ellipse 6 x 3", postproc::EllipseAsCurve({0, 0, 3, 0, 0.5, 0, 2 * PI})},
      {"flat ellipse, tilted", postproc::EllipseAsCurve({10, 5, 6, 8, 0.05, 0, 2 * PI})},
      {"elliptic arc", postproc::EllipseAsCurve({0, 0, 50, 0, 0.4, 2.5, 5.0})},
      {"spline with a corner", postproc::SplineAsCurve(s)},
      {"fit-point spline", postproc::SplineAsCurve(fit)},
  };
}

// Of a million points of the curve, the nearest.
CurveFoot DenseFoot(const ParametricCurve& c, const Point2& q) {
  CurveFoot best{0, {}, INFINITY};
  const int n = 1000000;
  const double lo = c.breaks.front(), hi = c.breaks.back();
  for (int i = 0; i <= n; ++i) {
    const double t = lo + (hi - lo) * i / n;
    const Point2 p = c.evaluate(t, 1).p;
    if (Distance(p, q) < best.distance) best = {t, p, Distance(p, q)};
  }
  return best;
}

TEST(CurveFoot, NearestPointAgreesWithADenseSearch) {
  std::mt19937 random(21);
  for (const NamedCurve& c : Curves()) {
    const Point2 mid = c.curve.evaluate((c.curve.breaks.front() + c.curve.breaks.back()) / 2, 1).p;
    std::uniform_real_distribution<double> around(-60, 60);
    for (int k = 0; k < 12; ++k) {
      // Points on the curve, beside it and far off.
      Point2 q;
      if (k < 4) {
        const double t = c.curve.breaks.front() +
                         (c.curve.breaks.back() - c.curve.breaks.front()) * (k + 0.37) / 4.2;
        q = c.curve.evaluate(t, 1).p;
      } else {
        q = {mid.x + around(random) / (k < 8 ? 20 : 1), mid.y + around(random) / (k < 8 ? 20 : 1)};
      }
      const CurveFoot foot = postproc::NearestOnCurve(c.curve, q);
      const CurveFoot dense = DenseFoot(c.curve, q);
      EXPECT_LE(foot.distance, dense.distance + 1e-9) << c.name << " point " << k;
      EXPECT_NEAR(foot.distance, Distance(foot.p, q), 1e-12) << c.name;
      EXPECT_LT(Distance(foot.p, c.curve.evaluate(foot.t, 1).p), 1e-9) << c.name;
      if (k < 4) {
        EXPECT_LT(foot.distance, 1e-9) << c.name << " point " << k;
      }
    }
  }
}

TEST(CurveFoot, FootOfTheTipOfAFlatEllipseAndNoCurve) {
  // The end of the major axis of a 6 x 3 ellipse, and a point just outside it.
  const ParametricCurve e = postproc::EllipseAsCurve({0, 0, 3, 0, 0.5, 0, 2 * PI});
  const CurveFoot tip = postproc::NearestOnCurve(e, {-3.2, 0});
  EXPECT_NEAR(PI, tip.t, 1e-7);
  EXPECT_NEAR(0.2, tip.distance, 1e-12);
  const CurveFoot none = postproc::NearestOnCurve(ParametricCurve{}, {0, 0});
  EXPECT_TRUE(std::isnan(none.t));
  EXPECT_TRUE(std::isinf(none.distance));
  EXPECT_TRUE(std::isinf(postproc::NearestOnCurve(e, {NAN, 0}).distance));
}

// A vertex of the chain lies exactly on the curve's point at each parameter asked for.
bool HasVertexAt(const std::vector<Piece>& chain, const Point2& p) {
  for (const Piece& piece : chain) {
    if (Distance({piece.x1, piece.y1}, p) < 1e-12) return true;
  }
  return false;
}

TEST(CurveFoot, FitHasAVertexAtEachParameterAskedFor) {
  struct Case {
    std::string name;
    EllipseCurve ellipse;
    std::vector<double> at;
  };
  const Case cases[] = {
      // A circle fits into arcs of one circle, merged unless a vertex must stay.
      {"circle", {0, 0, 10, 0, 1, 0, 2 * PI}, {1.0, 4.0}},
      {"ellipse 6 x 3 at its tip and beside", {0, 0, 3, 0, 0.5, 0, 2 * PI}, {3.0, 0.3}},
      {"flat ellipse", {0, 0, 4, 0, 0.26875, 0, 2 * PI}, {0.05, 6.2}},
      {"elliptic arc", {0, 0, 50, 0, 0.4, 2.5, 5.0}, {4.9, 2.6}},
  };
  for (const Case& c : cases) {
    const ParametricCurve curve = postproc::EllipseAsCurve(c.ellipse);
    postproc::FitStats stats;
    const std::vector<Piece> chain = postproc::FitBiarcs(c.ellipse, 0.01, &stats, c.at);
    ASSERT_FALSE(chain.empty()) << c.name;
    EXPECT_LE(stats.maxError, 0.01) << c.name;
    for (double t : c.at) {
      EXPECT_TRUE(HasVertexAt(chain, curve.evaluate(t, 1).p)) << c.name << " at " << t;
    }
    for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
      EXPECT_EQ(chain[k].x2, chain[k + 1].x1) << c.name;
      EXPECT_EQ(chain[k].y2, chain[k + 1].y1) << c.name;
    }
  }
  // The circle without vertices asked for is two half circles; with them, three arcs (0 to 1,
  // 1 to 4, 4 to 2 pi), merged up to them and no farther.
  EXPECT_EQ(2u, postproc::FitBiarcs(cases[0].ellipse, 0.01).size());
  EXPECT_EQ(3u, postproc::FitBiarcs(cases[0].ellipse, 0.01, nullptr, {1.0, 4.0}).size());
}

TEST(CurveFoot, ParametersOffTheCurveOrOnABreakChangeNothing) {
  const EllipseCurve e{0, 0, 3, 0, 0.5, 0.2, 5.0};
  const std::vector<Piece> plain = postproc::FitBiarcs(e, 0.01);
  const std::vector<Piece> asked =
      postproc::FitBiarcs(e, 0.01, nullptr, {0.2, 5.0, -1, 7, NAN, INFINITY, PI / 2});
  ASSERT_EQ(plain.size(), asked.size());
  for (std::size_t k = 0; k < plain.size(); ++k) {
    EXPECT_EQ(plain[k].x1, asked[k].x1) << k;
    EXPECT_EQ(plain[k].y1, asked[k].y1) << k;
    EXPECT_EQ(plain[k].x2, asked[k].x2) << k;
    EXPECT_EQ(plain[k].y2, asked[k].y2) << k;
    EXPECT_EQ(plain[k].bulge, asked[k].bulge) << k;
  }
}

}  // namespace
