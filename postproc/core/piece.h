#pragma once
// Pieces of contours in drawing coordinates (mm), as the loose entities give them and as they
// come out joined into polylines.
#include <vector>

namespace postproc {

// One straight or bulged piece of a contour, from (x1, y1) to (x2, y2); bulge = tan(sweep / 4),
// positive counter-clockwise, 0 for a line.
// An end is "fitted" where a curve's approximation by arcs put it, not an end of the entity.
struct Piece {
  double x1, y1, x2, y2;
  double bulge = 0;
  bool fittedStart = false;
  bool fittedEnd = false;
};

struct JoinedVertex {
  double x = 0;
  double y = 0;
  double bulge = 0;     // of the segment that starts here
  bool fitted = false;  // put there by a curve's approximation
};

// Vertices as the contour store holds them: a closed polyline holds each vertex once, and its
// last vertex carries the bulge of the closing segment; an open one ends with bulge 0.
struct JoinedPolyline {
  std::vector<JoinedVertex> vertices;
  bool closed = false;
};

}  // namespace postproc
