#pragma once
// Arc moves: a bulged segment becomes one G2/G3 block whose A word turns the head with the
// arc.
#include <optional>

#include "postproc/core/geometry.h"
#include "postproc/nc/nc_writer.h"
#include "postproc/nc/walk_segment.h"

namespace postproc {

// Angle in radians (0..pi) between the vectors from origin to a and to b; none when either
// vector is shorter than 0.001.
std::optional<float> AngleBetweenVectors(PlanePoint origin, PlanePoint a, PlanePoint b);

// The blocks of a bulged segment of the walk. A segment without a centre, or whose sweep comes
// out as 0, is written as a straight move.
void WriteArcMove(NcWriter& w, const WalkSegment& segment);

}  // namespace postproc
