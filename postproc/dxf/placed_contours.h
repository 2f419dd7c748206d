#pragma once
// The contours of a block where one placement puts them: polylines point by point as the DOS
// reader placed them, or, under a scale that differs between the axes, with their arcs fitted
// as the ellipses they become; loose pieces joined anew where they land.
#include <vector>

#include "postproc/core/piece.h"
#include "postproc/core/store_edits.h"
#include "postproc/dxf/loose_original.h"
#include "postproc/dxf/placement_transform.h"

namespace postproc {

bool HasArcs(const StoredPolyline& polyline);

// Every vertex through each level of the chain in single precision; the bulges flip where the
// chain mirrors.
StoredPolyline PlacedUniformly(const StoredPolyline& polyline, const PlacementChain& chain);

// Every vertex through the map; an arc becomes its image, fitted within the tolerance (with a
// vertex at each saw point on it); straight segments stay straight.
StoredPolyline PlacedByMap(const StoredPolyline& polyline, const Affine& map, double tolerance,
                           float minBulge, const SawPointsNear& sawPoints);

StoredPolyline StoredOf(const JoinedPolyline& joined, float minBulge);
JoinedPolyline JoinedOf(const StoredPolyline& stored);

// Loose pieces and open polylines joined as a block's are joined: chains of pieces in the order
// of their first piece, each polyline with the pieces that reach it, or as it is, then the
// circles. `map` places the pieces (none: where they were read).
std::vector<JoinedPolyline> JoinedContours(const std::vector<LooseOriginal>& originals,
                                           const std::vector<JoinedPolyline>& openPolylines,
                                           const Affine* map, double tolerance,
                                           const SawPointsNear& sawPoints);

// Whether a saw point lies on one of the curves (ELLIPSE, SPLINE) among the entities where the
// map puts them: the fit then needs a vertex there.
bool SawPointOnCurves(const std::vector<LooseOriginal>& originals, const Affine& map,
                      const SawPointsNear& sawPoints);

}  // namespace postproc
