#pragma once
// Loose pieces joined into contour polylines and stored like polylines read: a block's after
// the block's own polylines when its definition ends (numbering the block if they are its first
// contours), the model space's after every other polyline once the drawing is read.
#include "postproc/dxf/entity_reading.h"
#include "postproc/dxf/loose_original.h"

namespace postproc {

void StoreBlockPieces(DxfReading& r);
// The model space's curves get a vertex at each of `sawPoints` that lies on them.
void StoreModelPieces(DxfReading& r, const SawPointsNear& sawPoints);
bool PiecesWaiting(const ReaderState& reader);

}  // namespace postproc
