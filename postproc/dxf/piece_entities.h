#pragma once
// The entities CAD systems write today beside polylines: LINE, ARC, CIRCLE, ELLIPSE and SPLINE
// on the contour layer are read as loose pieces, to be joined into contour polylines; TEXT,
// HATCH, DIMENSION, 3D entities and the like on it are counted as not read.
#include <string_view>
#include <vector>

#include "postproc/dxf/entity_reading.h"

namespace postproc {

// The keywords of those entities.
std::vector<std::string_view> LooseKeywords();

// Reads one such entity. A piece inside a block definition belongs to the block, any other
// to the model space. A piece in a plane tilted out of the drawing stops the run.
void ReadLooseEntity(DxfReading& r, std::string_view keyword, int keywordLine);

}  // namespace postproc
