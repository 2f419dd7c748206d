#pragma once
// What the walk hands to the writer of a move: one segment, as a value.
#include "postproc/core/geometry.h"

namespace postproc {

// One segment of the walk, travelled in the current direction: its vertices, its bulge in the
// sense of travel, and where the cut starts and ends (a saw point inside the segment takes the
// place of the vertex there).
struct WalkSegment {
  int startVertex = 0;
  PlanePoint startVertexPoint;
  PlanePoint endVertexPoint;
  PlanePoint start;
  PlanePoint end;
  float bulge = 0;
  bool startsAtSawPoint = false;
  bool endsAtSawPoint = false;
};

}  // namespace postproc
