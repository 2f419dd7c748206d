#pragma once
// Where saw points lie on the contours, and the point of a segment nearest to one: the vertices
// in reach of a saw point and the segment it lies inside. One of them looks at every vertex;
// the other passes over the contours once for all saw points, each vertex meeting only the
// saw points near it, with the same result.
#include <vector>

#include "postproc/core/contour_store.h"
#include "postproc/core/geometry.h"

namespace postproc {

// Where one saw point lies on the contours.
struct SawPointLocation {
  // The vertices in reach, in vertex order; candidateCount of them.
  std::vector<int> vertexCandidates;
  int candidateCount = 0;
  // Start vertex of the segment the saw point lies inside, or 0.
  int entryVertex = 0;
  // NextVertex(entryVertex), kept so that every move need not search for it.
  int entryEndVertex = 0;
  // The point of that segment nearest to the saw point.
  PlanePoint entryPosition;
};

struct SegmentFoot {
  bool exists = false;     // false for a segment too short or an arc without a centre
  bool onSegment = false;  // the foot lies within the segment
  PlanePoint point;
};
// The point of the segment that ends at vertex v nearest to the saw point.
SegmentFoot FootOnSegment(const ContourStore& store, float sawPointTolerance, int v,
                          PlanePoint sawPoint);

// The vertices in reach of saw point k and the segment it lies inside, by every vertex: the
// reference of the grid's answer.
SawPointLocation LocateSawPoint(const ContourStore& store, float sawPointTolerance, int k);
// The same for every saw point, through the grid, as the run finds them: element k for saw
// point k, element 0 unused. A cellSize above 0 sets the grid's cells.
std::vector<SawPointLocation> LocateSawPoints(const ContourStore& store, float sawPointTolerance,
                                              double cellSize = 0);

}  // namespace postproc
