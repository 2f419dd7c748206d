#pragma once
// The block references of the model space placed, once the drawing is read: each reference
// places its block with everything the block holds, blocks in blocks with the chain of their
// placements. The first placement of a block moves the block's own contours and saw points
// where the store holds them; every further one, and what a placement alone makes contours
// (layer 0 on the contour layer, a scale that differs between the axes), adds new ones after
// everything read. A block that holds itself, or blocks nested deeper than 16 levels, stop
// the run.
#include <functional>

#include "postproc/dxf/entity_reading.h"
#include "postproc/dxf/loose_original.h"

namespace postproc {

constexpr int MAX_BLOCK_DEPTH = 16;

// The saw points are placed first; `betweenPasses` is then called with where they all stand
// (the model space's pieces are joined there, their curves with a vertex at each saw point on
// them), then the contours are placed.
void PlaceBlocks(DxfReading& r, const std::function<void(const SawPointsNear&)>& betweenPasses);

}  // namespace postproc
