#pragma once
// The stretch of contour between two consecutive saw points: which pair of vertices joins them,
// the sense of travel, and the ends settled for saw points inside segments.
#include <string>

#include "postproc/core/contour_store.h"
#include "postproc/route/saw_point_location.h"

namespace postproc {

// Sense of travel from vertex a to vertex b of one polyline: +1, -1, or 2 for a = b. A closed
// contour keeps the sense of the previous stretch; between neighbours the vertex numbers
// decide, unless the contour has two vertices and the previous stretch a sense of travel.
int DecideDirection(const ContourStore& store, int a, int b, int lastDirection);

struct Stretch {
  int start = 0;
  int end = 0;
  bool wholeRound = false;  // start = end, and the walk goes once round the contour
};
// The pair of vertices that joins saw point k - 1 (at `previous`) to saw point k (at
// `current`). Stops the run when the two share no contour, naming the drawing.
Stretch ChooseStretch(const ContourStore& store, const SawPointLocation& previous,
                      const SawPointLocation& current, int k, const std::string& dxfName);

// Settles a direction of 2 for saw points inside segments and moves the end of the stretch
// so that a segment carrying a saw point is walked; marks a walk once round a contour of two
// vertices.
void SettleStretchEnds(const ContourStore& store, const SawPointLocation& previous,
                       const SawPointLocation& current, int& direction, Stretch& stretch);

}  // namespace postproc
