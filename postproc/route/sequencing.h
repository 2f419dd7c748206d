#pragma once
// The cutting order: saw points sorted by their leading numbers, located on the contours,
// and for each pair of consecutive saw points the stretch of contour that joins them.
#include <string>

#include "postproc/route/contour_grid.h"
#include "postproc/start/pravix_state.h"

namespace postproc {

// Sorts the saw point tables together by the leading number of their texts, with the
// exchange order that decides where equal keys end up.
void SortSawPoints(ContourStore& store);

struct SegmentFoot {
  bool exists = false;     // false for a segment too short or an arc without a centre
  bool onSegment = false;  // the foot lies within the segment
  PlanePoint point;
};
// The point of the segment that ends at vertex v nearest to the saw point.
SegmentFoot FootOnSegment(const ContourStore& store, float sawPointTolerance, int v,
                          PlanePoint sawPoint);

// The vertices in reach of saw point k and the segment it lies inside. This one looks at every
// vertex; the one with the grid only at those near the saw point, with the same result.
SawPointLocation LocateSawPoint(const Pravix& p, int k);
SawPointLocation LocateSawPoint(const Pravix& p, const ContourGrid& grid, int k);

// Sense of travel from vertex a to vertex b of one polyline: +1, -1, or 2 for a = b. A closed
// contour keeps the sense of the previous stretch; between neighbours the vertex numbers
// decide, unless the contour has two vertices and the previous stretch a sense of travel.
int DecideDirection(const ContourStore& store, int a, int b, int lastDirection);

struct Stretch {
  int start = 0;
  int end = 0;
  bool wholeRound = false;  // start = end, and the walk goes once round the contour
};
// The pair of vertices that joins saw point k - 1 (nc.previous) to saw point k (nc.current).
// Stops the run when the two share no contour.
Stretch ChooseStretch(const Pravix& p, int k);

// Settles a direction of 2 for saw points inside segments and moves the end of the stretch
// so that a segment carrying a saw point is walked; marks a walk once round a contour of two
// vertices.
void SettleStretchEnds(const ContourStore& store, NcWriterState& nc, Stretch& stretch);

// Shows "#### Sägepunkte übertragen." with the saw point number on row 12 (see ProgressRow).
void ShowTransferProgress(Pravix& p, int sawPoint);

// Polls the keyboard, keeping the key in p.lastKey: true when it is END.
bool EndKeyPressed(Pravix& p);

// Writes the moves of every segment from stretch.start to stretch.end in nc.direction. Along
// a long stretch the keyboard is polled now and then: false when END broke the walk off.
bool WalkStretch(Pravix& p, const Stretch& stretch);

// The segment of the walk that ends at vertex e, travelled in the current direction: its
// vertices, and where the cut starts and ends (a saw point inside the segment takes the place
// of the vertex there).
struct WalkSegment {
  int startVertex = 0;
  PlanePoint startVertexPoint;
  PlanePoint endVertexPoint;
  PlanePoint start;
  PlanePoint end;
  bool startsAtSawPoint = false;
  bool endsAtSawPoint = false;
};
WalkSegment SegmentOfWalk(const Pravix& p, int e);

}  // namespace postproc
