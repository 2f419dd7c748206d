#pragma once
// A loose entity of a contour as read (LINE, ARC, CIRCLE, ELLIPSE, SPLINE), in the coordinates
// of its block or of the drawing (mm), and the pieces it becomes: where it was read, or placed
// by a chain of block placements.
#include <string>
#include <vector>

#include "postproc/core/piece.h"
#include "postproc/curves/curve_types.h"
#include "postproc/dxf/placement_transform.h"

namespace postproc {

enum class LooseKind { Line, Arc, Circle, Ellipse, Spline, Unread };

struct LooseOriginal {
  LooseKind kind = LooseKind::Line;
  bool fromBelow = false;  // its extrusion direction is -Z
  double x10 = 0, y20 = 0, x11 = 0, y21 = 0;
  double radius = 0;  // 40 of ARC and CIRCLE
  double startAngle = 0, endAngle = 0;
  EllipseCurve ellipse;
  SplineCurve spline;
};

// What a loose entity adds to the pieces to be joined: pieces, or a whole circle apart.
struct LoosePieces {
  std::vector<Piece> pieces;
  bool circle = false;  // a CIRCLE of positive radius: centre (cx, cy), radius r
  double cx = 0, cy = 0, r = 0;
};

// The saw points a fitted curve gets a vertex for: each that lies within `tolerance` (mm) of
// the curve, at its foot, so that the cut starts and ends there.
struct SawPointsNear {
  const std::vector<PlanePoint>* points = nullptr;
  float tolerance = 0;
};

// The pieces where the entity was read. LINE, ELLIPSE and SPLINE are written in world
// coordinates; ARC and CIRCLE in the coordinates of their plane, which for the direction -Z
// have X mirrored. Curves are fitted within `tolerance`, their pieces' ends marked as fitted
// where the fit put them.
LoosePieces PiecesOf(const LooseOriginal& e, double tolerance, const SawPointsNear& sawPoints = {});

// The pieces placed by `map`: arcs, circles, ellipses and splines become their images under
// the map (ellipses and scaled curves where the map scales the axes differently), fitted within
// `tolerance` there.
std::vector<Piece> PlacedPiecesOf(const LooseOriginal& e, const Affine& map, double tolerance,
                                  const SawPointsNear& sawPoints = {});

// Whether the entity is one the fit approximates (ELLIPSE, SPLINE).
bool IsFittedCurve(const LooseOriginal& e);
// The curve of an ELLIPSE or SPLINE where it lies in the drawing.
ParametricCurve WorldCurveOf(const LooseOriginal& e);

// The parameters of the saw points' feet on the curve, as the fit takes them.
std::vector<double> FeetOn(const ParametricCurve& curve, const SawPointsNear& sawPoints);

// The ends of fitted pieces marked: those inside the chain, and both ends of a closed curve.
void MarkFitted(std::vector<Piece>& pieces, bool closed);

// The curve of a bulged piece (of at most a whole turn), by its parameter 0 .. 1.
ParametricCurve ArcCurve(const Piece& piece);

}  // namespace postproc
