#pragma once
// The block references of the model space placed, once the drawing is read: each reference
// places its block with everything the block holds, blocks in blocks with the chain of their
// placements. The first placement of a block moves the block's own contours and saw points
// where the store holds them; every further one, and what a placement alone makes contours
// (layer 0 on the contour layer, a scale that differs between the axes), adds new ones after
// everything read. A block that holds itself, or blocks nested deeper than 16 levels, stop
// the run.
#include "postproc/dxf/entity_reading.h"

namespace postproc {

constexpr int MAX_BLOCK_DEPTH = 16;

void PlaceBlocks(DxfReading& r);

}  // namespace postproc
