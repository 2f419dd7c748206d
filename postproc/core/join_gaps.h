#pragma once
// Where joined contours were left open by a gap a little wider than the join tolerance: the
// likely reason a drawing of loose pieces does not cut as drawn.
#include <optional>
#include <vector>

#include "postproc/core/piece.h"

namespace postproc {

// Open ends this close (mm) are likely meant to meet: they are reported.
constexpr double GAP_REACH = 1.0;

struct JoinGap {
  double distance = 0;  // mm
  double x = 0, y = 0;  // the end of the first polyline at the gap
};

// The narrowest gap wider than `tolerance` and at most `reach` between two open ends of the
// polylines: ends of two polylines, or the two ends of one of three or more vertices (one
// piece's own ends are no gap). Nothing when there is none. Near-linear: ends are matched
// through cells `reach` wide.
std::optional<JoinGap> NarrowestGap(const std::vector<JoinedPolyline>& polylines, double tolerance,
                                    double reach);

}  // namespace postproc
