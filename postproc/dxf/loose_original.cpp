/*
 * Turns one loose entity into line and arc pieces, either where it was read or under a placement
 * map. Lines map to a single piece, while ellipses, splines and placed arcs or circles go through
 * a biarc fit whose result is then marked by MarkFitted. Before a fit, FeetOn looks for saw points
 * near the curve as it lies in the target coordinates, and their parameters are handed to the fit.
 * An entity seen from below is brought into the drawing by negating X, which also reverses the
 * sense in which its arcs turn.
 */
#include "postproc/dxf/loose_original.h"

#include <algorithm>
#include <cmath>

#include "postproc/curves/biarc_fit.h"
#include "postproc/curves/curve_eval.h"
#include "postproc/curves/curve_fit.h"
#include "postproc/curves/curve_foot.h"
#include "postproc/curves/piece_join.h"

namespace postproc {

namespace {

// Samples per smooth stretch for the box the saw points are looked for in.
constexpr int BOX_SAMPLES = 64;

// The ends keep their order, so the mirrored arc turns the other way and its bulge changes sign.
// The fitted marks belong to the ends and move with them unchanged.
Piece Mirrored(const Piece& piece) {
  return Piece{-piece.x1,    piece.y1,          -piece.x2,      piece.y2,
               -piece.bulge, piece.fittedStart, piece.fittedEnd};
}

// The curve's sampled box, widened by the longest step between samples and the tolerance: a
// saw point outside it is farther from the curve than the tolerance.
bool InReachOfBox(const ParametricCurve& curve, const PlanePoint& q, float tolerance,
                  std::vector<double>& box) {
  // Sampled at the first saw point and kept by the caller in `box`, so that later points of the
  // same curve cost four comparisons. The vector must therefore be empty for a new curve.
  if (box.empty()) {
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL, step = 0;
    for (std::size_t i = 0; i + 1 < curve.breaks.size(); ++i) {
      Point2 previous{};
      for (int k = 0; k <= BOX_SAMPLES; ++k) {
        const double t =
            curve.breaks[i] + (curve.breaks[i + 1] - curve.breaks[i]) * k / BOX_SAMPLES;
        // A break shared by two stretches is evaluated twice, with -1 as the end of one and with 1
        // as the start of the next.
        const Point2 p = curve.evaluate(t, k == 0 ? 1 : -1).p;
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
        if (k > 0) step = std::max(step, std::hypot(p.x - previous.x, p.y - previous.y));
        previous = p;
      }
    }
    // Between two samples the curve can run outside their box; the longest step is the margin
    // allowed for that.
    box = {minX - step, minY - step, maxX + step, maxY + step};
  }
  return q.x >= box[0] - tolerance && q.y >= box[1] - tolerance && q.x <= box[2] + tolerance &&
         q.y <= box[3] + tolerance;
}

// The ellipse in the plane where it runs counter-clockwise.
EllipseCurve EllipseInItsPlane(const LooseOriginal& e) {
  // Ratio and parameters are kept as read; centre and major axis come from the coordinate groups.
  // From below, a centre (30, 5) with major axis (10, 0) becomes (-30, 5) with (-10, 0).
  EllipseCurve curve = e.ellipse;
  const double sign = e.fromBelow ? -1 : 1;
  curve.cx = sign * e.x10;
  curve.cy = e.y20;
  curve.majorX = sign * e.x11;
  curve.majorY = e.y21;
  return curve;
}

// Mirroring X turns an angle a into 180 - a and reverses the turn: an arc from 0 to 90 degrees
// seen from below runs from 180 to 90.
std::vector<Piece> ArcPieces(const LooseOriginal& e) {
  return e.fromBelow
             ? PieceFromArc(-e.x10, e.y20, e.radius, 180 - e.startAngle, 180 - e.endAngle, true)
             : PieceFromArc(e.x10, e.y20, e.radius, e.startAngle, e.endAngle, false);
}

void Append(std::vector<Piece>& to, const std::vector<Piece>& pieces) {
  to.insert(to.end(), pieces.begin(), pieces.end());
}

// The curve mirrored into the drawing plane where it was written seen from below.
ParametricCurve FromBelow(const ParametricCurve& curve) {
  Affine mirror;
  mirror.a = -1;
  return Transformed(curve, mirror);
}

}  // namespace

// The parameters come in the order of the saw points, not sorted along the curve. Without points,
// or for a curve that cannot be evaluated, the result is empty and the fit gets no extra vertices.
std::vector<double> FeetOn(const ParametricCurve& curve, const SawPointsNear& sawPoints) {
  std::vector<double> feet;
  if (sawPoints.points == nullptr || !curve.evaluate || curve.breaks.size() < 2) return feet;
  std::vector<double> box;
  for (const PlanePoint& q : *sawPoints.points) {
    if (!InReachOfBox(curve, q, sawPoints.tolerance, box)) continue;
    const CurveFoot foot = NearestOnCurve(curve, Point2{q.x, q.y});
    if (foot.distance < sawPoints.tolerance) feet.push_back(foot.t);
  }
  return feet;
}

// Three pieces of an open chain are marked at four inner ends, leaving the first start and the
// last end unmarked; a single open piece gets no mark.
void MarkFitted(std::vector<Piece>& pieces, bool closed) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    pieces[i].fittedStart = i > 0 || closed;
    pieces[i].fittedEnd = i + 1 < pieces.size() || closed;
  }
}

bool IsFittedCurve(const LooseOriginal& e) {
  return e.kind == LooseKind::Ellipse || e.kind == LooseKind::Spline;
}

// Meant for the kinds IsFittedCurve accepts: whatever is no spline is taken as an ellipse.
ParametricCurve WorldCurveOf(const LooseOriginal& e) {
  if (e.kind == LooseKind::Spline) return SplineAsCurve(e.spline);
  const ParametricCurve curve = EllipseAsCurve(EllipseInItsPlane(e));
  return e.fromBelow ? FromBelow(curve) : curve;
}

LoosePieces PiecesOf(const LooseOriginal& e, double tolerance, const SawPointsNear& sawPoints) {
  LoosePieces result;
  switch (e.kind) {
    case LooseKind::Line:
      result.pieces.push_back(Piece{e.x10, e.y20, e.x11, e.y21, 0});
      break;
    case LooseKind::Arc:
      result.pieces = ArcPieces(e);
      break;
    case LooseKind::Circle:
      // A radius of zero or less leaves the result empty, with `circle` false.
      if (e.radius > 0) {
        result.circle = true;
        result.cx = e.fromBelow ? -e.x10 : e.x10;
        result.cy = e.y20;
        result.r = e.radius;
      }
      break;
    case LooseKind::Ellipse: {
      // Fitted in the plane of the ellipse, where it runs counter-clockwise.
      const EllipseCurve ellipse = EllipseInItsPlane(e);
      const ParametricCurve curve = EllipseAsCurve(ellipse);
      // Saw points lie in the drawing, so the feet are sought on the mirrored curve; their
      // parameters are then used for the unmirrored ellipse, which relies on mirroring to keep the
      // parameter.
      const std::vector<double> feet = FeetOn(e.fromBelow ? FromBelow(curve) : curve, sawPoints);
      result.pieces = FitBiarcs(ellipse, tolerance, nullptr, feet);
      MarkFitted(result.pieces, curve.closed);
      if (e.fromBelow) {
        for (Piece& piece : result.pieces) piece = Mirrored(piece);
      }
      break;
    }
    case LooseKind::Spline: {
      const ParametricCurve curve = SplineAsCurve(e.spline);
      result.pieces = FitBiarcs(e.spline, tolerance, nullptr, FeetOn(curve, sawPoints));
      MarkFitted(result.pieces, curve.closed);
      break;
    }
    case LooseKind::Unread:
      break;
  }
  return result;
}

// The bulge is the tangent of a quarter of the sweep and must not be 0, since centre and radius
// divide by it. From (0, 0) to (10, 0) with bulge 1 the sweep is half a turn, k is 0, the centre
// (5, 0) and the radius 5; the arc passes (5, -5) at t = 0.5.
ParametricCurve ArcCurve(const Piece& piece) {
  const double dx = piece.x2 - piece.x1, dy = piece.y2 - piece.y1;
  const double chord = std::hypot(dx, dy);
  const double sweep = 4 * std::atan(piece.bulge);
  const double b = piece.bulge;
  // The centre lies on the chord's normal, (1 - b^2) / (4 b) chords from its middle.
  const double k = (1 - b * b) / (4 * b);
  const double cx = (piece.x1 + piece.x2) / 2 - dy * k;
  const double cy = (piece.y1 + piece.y2) / 2 + dx * k;
  const double r = chord * (1 + b * b) / (4 * std::fabs(b));
  const double start = std::atan2(piece.y1 - cy, piece.x1 - cx);
  ParametricCurve curve;
  curve.breaks = {0, 1};
  // Captured by value, because the function outlives this call. An arc has no corners, so the side
  // asked for is ignored.
  curve.evaluate = [=](double t, int) {
    const double a = start + sweep * t;
    return CurveSample{Point2{cx + r * std::cos(a), cy + r * std::sin(a)},
                       Point2{-r * sweep * std::sin(a), r * sweep * std::cos(a)}};
  };
  return curve;
}

std::vector<Piece> PlacedPiecesOf(const LooseOriginal& e, const Affine& map, double tolerance,
                                  const SawPointsNear& sawPoints) {
  std::vector<Piece> placed;
  const auto fit = [&](const ParametricCurve& curve) {
    // The image is fitted, not the unplaced curve, so the tolerance and the saw points apply in
    // the placed coordinates.
    const ParametricCurve image = Transformed(curve, map);
    std::vector<Piece> pieces = FitBiarcChain(image, tolerance, nullptr, FeetOn(image, sawPoints));
    MarkFitted(pieces, image.closed);
    // An arc's own ends are no fit's.
    if (e.kind == LooseKind::Arc && !pieces.empty()) {
      pieces.front().fittedStart = false;
      pieces.back().fittedEnd = false;
    }
    Append(placed, pieces);
  };
  switch (e.kind) {
    case LooseKind::Line: {
      const Point2 a = Apply(map, Point2{e.x10, e.y20});
      const Point2 b = Apply(map, Point2{e.x11, e.y21});
      placed.push_back(Piece{a.x, a.y, b.x, b.y, 0});
      break;
    }
    case LooseKind::Arc:
      for (const Piece& piece : ArcPieces(e)) fit(ArcCurve(piece));
      break;
    case LooseKind::Circle:
      if (e.radius > 0) {
        // Unlike PiecesOf, which hands a circle over apart, this fits it as an ellipse, since the
        // map may stretch it into one. Ratio and parameters keep their defaults.
        EllipseCurve circle;
        circle.cx = e.fromBelow ? -e.x10 : e.x10;
        circle.cy = e.y20;
        circle.majorX = e.radius;
        fit(EllipseAsCurve(circle));
      }
      break;
    case LooseKind::Ellipse:
    case LooseKind::Spline:
      fit(WorldCurveOf(e));
      break;
    case LooseKind::Unread:
      break;
  }
  return placed;
}

}  // namespace postproc
