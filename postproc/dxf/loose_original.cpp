#include "postproc/dxf/loose_original.h"

#include <cmath>

#include "postproc/curves/biarc_fit.h"
#include "postproc/curves/curve_eval.h"
#include "postproc/curves/curve_fit.h"
#include "postproc/curves/piece_join.h"

namespace postproc {

namespace {

Piece Mirrored(const Piece& piece) {
  return Piece{-piece.x1, piece.y1, -piece.x2, piece.y2, -piece.bulge};
}

// The ellipse in the plane where it runs counter-clockwise.
EllipseCurve EllipseInItsPlane(const LooseOriginal& e) {
  EllipseCurve curve = e.ellipse;
  const double sign = e.fromBelow ? -1 : 1;
  curve.cx = sign * e.x10;
  curve.cy = e.y20;
  curve.majorX = sign * e.x11;
  curve.majorY = e.y21;
  return curve;
}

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

LoosePieces PiecesOf(const LooseOriginal& e, double tolerance) {
  LoosePieces result;
  switch (e.kind) {
    case LooseKind::Line:
      result.pieces.push_back(Piece{e.x10, e.y20, e.x11, e.y21, 0});
      break;
    case LooseKind::Arc:
      result.pieces = ArcPieces(e);
      break;
    case LooseKind::Circle:
      if (e.radius > 0) {
        result.circle = true;
        result.cx = e.fromBelow ? -e.x10 : e.x10;
        result.cy = e.y20;
        result.r = e.radius;
      }
      break;
    case LooseKind::Ellipse:
      // Fitted in the plane of the ellipse, where it runs counter-clockwise.
      result.pieces = FitBiarcs(EllipseInItsPlane(e), tolerance);
      if (e.fromBelow) {
        for (Piece& piece : result.pieces) piece = Mirrored(piece);
      }
      break;
    case LooseKind::Spline:
      result.pieces = FitBiarcs(e.spline, tolerance);
      break;
    case LooseKind::Unread:
      break;
  }
  return result;
}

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
  curve.evaluate = [=](double t, int) {
    const double a = start + sweep * t;
    return CurveSample{Point2{cx + r * std::cos(a), cy + r * std::sin(a)},
                       Point2{-r * sweep * std::sin(a), r * sweep * std::cos(a)}};
  };
  return curve;
}

std::vector<Piece> PlacedPiecesOf(const LooseOriginal& e, const Affine& map, double tolerance) {
  std::vector<Piece> placed;
  const auto fit = [&](const ParametricCurve& curve) {
    Append(placed, FitBiarcChain(Transformed(curve, map), tolerance, nullptr));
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
        EllipseCurve circle;
        circle.cx = e.fromBelow ? -e.x10 : e.x10;
        circle.cy = e.y20;
        circle.majorX = e.radius;
        fit(EllipseAsCurve(circle));
      }
      break;
    case LooseKind::Ellipse:
      fit(e.fromBelow ? FromBelow(EllipseAsCurve(EllipseInItsPlane(e)))
                      : EllipseAsCurve(EllipseInItsPlane(e)));
      break;
    case LooseKind::Spline:
      fit(SplineAsCurve(e.spline));
      break;
    case LooseKind::Unread:
      break;
  }
  return placed;
}

}  // namespace postproc
