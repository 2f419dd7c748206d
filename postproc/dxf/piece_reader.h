#pragma once
// The entities of the drawings CAD systems write today beside polylines: LINE, ARC, CIRCLE,
// ELLIPSE and SPLINE on the contour layer are read as loose pieces and joined into contour
// polylines; TEXT, HATCH, DIMENSION, 3D entities and the like on it are counted as not read.
#include <string>

#include "postproc/start/pravix_state.h"

namespace postproc {

// When `line` is the keyword of such an entity, reads its groups from the input channel and
// returns true; any other line is left alone (false). A piece inside a block definition
// belongs to the block, any other to the model space. A piece in a plane tilted out of the
// drawing stops the run.
bool ReadLooseEntity(Pravix& p, const std::string& line);

// Joins the pieces of the block being defined and stores the polylines after the block's
// own, as the block's (numbering the block if they are its first contours).
void StoreBlockPieces(Pravix& p);
// Joins the pieces of the model space and stores the polylines after all others.
void StoreModelPieces(Pravix& p);
bool PiecesWaiting(const ReaderState& reader);

}  // namespace postproc
