#pragma once
// What a block reference does to what its block holds: the block's base point is put on the
// insertion point, scaled, turned counter-clockwise about it and, seen from below, mirrored
// into the plane. Blocks in blocks chain the placements, innermost first. Points go through
// each level in single precision as the DOS reader placed vertices; for curves under a scale
// that differs between the axes the chain is one affine map in double precision.
#include <vector>

#include "postproc/core/geometry.h"
#include "postproc/curves/curve_types.h"

namespace postproc {

struct PlacementLevel {
  float baseX = 0, baseY = 0;      // the block's base point (mm)
  float insertX = 0, insertY = 0;  // the insertion point as written (mm)
  float scaleX = 1, scaleY = 1;
  float rotation = 0;  // degrees
  bool fromBelow = false;
};

using PlacementChain = std::vector<PlacementLevel>;

// The point placed by one level, and by every level of a chain in turn.
PlanePoint PlacePoint(const PlacementLevel& level, PlanePoint p);
PlanePoint PlacePoint(const PlacementChain& chain, PlanePoint p);

// Arcs turn the other way: an odd number of levels mirror (a negative scale product, or seen
// from below, but not both).
bool MirrorsArcs(const PlacementChain& chain);

// Every level scales both axes alike (in magnitude): circles stay circles.
bool IsUniform(const PlacementChain& chain);

// x' = a x + b y + tx, y' = c x + d y + ty.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};
Affine AffineOf(const PlacementChain& chain);
Point2 Apply(const Affine& map, const Point2& p);
// The curve carried by the map: its points placed, its derivatives turned and scaled.
ParametricCurve Transformed(const ParametricCurve& curve, const Affine& map);

}  // namespace postproc
