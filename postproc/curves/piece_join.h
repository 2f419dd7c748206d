#pragma once
// Chains loose LINE and ARC pieces into contour polylines, in drawing coordinates (mm). Pure:
// the reader hands in the pieces of one contour group and stores what comes back.
#include <vector>

#include "postproc/core/piece.h"

namespace postproc {

// The arc on the circle about (cx, cy) with radius r from the point at startDeg to the point
// at endDeg, both angles measured counter-clockwise from +x in the drawing. It runs
// counter-clockwise from start to end, or clockwise when `clockwise` is set; the sweep is the
// angle between them in that sense, brought into (0, 360).
// An ARC in a plane seen from below (extrusion 0, 0, -1) has x mirrored; the caller passes
// (-cx, cy, r, 180 - startDeg, 180 - endDeg, true) for its centre and angles as the file gives
// them, which keeps its start point first.
// Gives one piece; two half circles (start to start + 180 and back) when end and start differ
// by a whole non-zero number of turns; nothing when they are equal (zero sweep) or when r is
// not positive.
std::vector<Piece> PieceFromArc(double cx, double cy, double r, double startDeg, double endDeg,
                                bool clockwise);

// A closed polyline of two half circles with bulge 1 from the point at angle 0 through the
// point at angle 180. No vertices when r is not positive.
JoinedPolyline CircleAsPolyline(double cx, double cy, double r);

// Chains the pieces whose ends meet within `tolerance` (distance <= tolerance; a tolerance
// that is negative or not finite counts as 0, and 0 still joins ends that coincide exactly).
// - Ends meet in a node: ends are in one node when a path of ends, each within the tolerance
//   of the next, links them. Two ends in a node join; a node of one end, or of three or more,
//   ends every chain that reaches it, so each branch there is its own polyline.
// - A chain starts at the lowest-index piece not yet used and keeps its direction; it grows
//   forward from that piece's end, then backward from its start. A piece taken against its
//   direction is reversed and its bulge negated. Polylines come out in the order of their
//   first piece.
// - A joined vertex takes the point where the chain so far ends (or begins, growing
//   backward); the next piece runs from there. A chain whose forward end reaches its own
//   start is closed, its last piece ending at the first vertex.
// - A piece whose two ends lie within the tolerance of each other is left out, unless it is
//   an arc of more than half a turn: that one is split at its middle into two halves (left
//   out too when even they are that short).
//   Pieces with a coordinate or bulge that is not finite are left out.
std::vector<JoinedPolyline> JoinPieces(const std::vector<Piece>& pieces, double tolerance);

}  // namespace postproc
