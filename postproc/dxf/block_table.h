#pragma once
// The numbered blocks: a block gets its number with its first contour, and keeps the
// polylines read while it is the most recently numbered one.
#include "postproc/dxf/entity_reading.h"

namespace postproc {

// Polyline n (stored now, or about to be) is a contour of the drawing: when it is the first of
// an open block, it numbers that block; it is the last polyline of the latest block, and one
// the block really holds while the block is being defined.
void AddToLatestBlock(DxfReading& r, int polyline);

}  // namespace postproc
