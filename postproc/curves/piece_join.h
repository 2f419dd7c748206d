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
// - Pieces drawn twice are taken once. A branch is a run of pieces from a node of one end, or
//   of three or more, through nodes of two piece ends to such a node. Of two branches between
//   the same two nodes (either way round) of which every vertex and every piece's middle lies
//   within twice the tolerance of the other, the one whose first piece comes later is left
//   out (so a LINE drawn over two LINEs that make it goes too); then the nodes are found
//   again without it. A drawing without such pieces joins as if this rule did not exist.
std::vector<JoinedPolyline> JoinPieces(const std::vector<Piece>& pieces, double tolerance);

constexpr int NO_POLYLINE = -1;

struct PieceJoin {
  // With no open polylines given, exactly what JoinPieces(pieces, tolerance) gives.
  std::vector<JoinedPolyline> polylines;
  // For each of `polylines`: the index in `openPolylines` of the polyline it holds, or
  // NO_POLYLINE for a chain of pieces alone.
  std::vector<int> polylineSource;
  // For each of `polylines`: the further polylines it holds, reached through pieces.
  std::vector<std::vector<int>> alsoHolds;
  // Places where pieces drawn twice were left out: left out pieces that meet in a node count
  // once (a curve drawn twice is one place, whatever number of arcs its fit made).
  int duplicates = 0;
};

// JoinPieces, with open polylines of the drawing (vertices in mm with their bulges, the last
// vertex's bulge unused) taking part by their first and last vertex:
// - A polyline's end joins a piece's end, or another polyline's end, in a node of two ends as
//   pieces do; a polyline whose two ends form a node on their own is closed, its last vertex
//   dropped, when it has three vertices or more.
// - A polyline that joins comes out first, in the order given, as the chain through it: its
//   own vertices as they are (only its last bulge replaced), the pieces and polylines reached
//   from its last vertex after them, those reached from its first vertex before them, in the
//   polyline's sense. Its chain grows from its end first: reaching its first vertex again
//   closes it (the last piece ending there). A polyline reached is taken whole and the chain
//   grows on from its other end; `alsoHolds` names it. A chain that takes no piece joins
//   nothing: polylines that only touch one another stay as they were.
// - A polyline that joins nothing is not in `polylines`: it stays as it was. The chains of
//   pieces alone follow, as JoinPieces makes them (or with the polylines they reach).
// - Pieces drawn twice are found among the pieces only; a polyline's end is a node end like
//   any other, and no piece is compared with a polyline.
// The caller takes each polyline named in `polylineSource` and `alsoHolds` out of its store and
// stores the chain instead; non-finite polylines and those of fewer than two vertices take no
// part.
PieceJoin JoinPieces(const std::vector<Piece>& pieces,
                     const std::vector<JoinedPolyline>& openPolylines, double tolerance);

}  // namespace postproc
