#pragma once
// Block definitions: a BLOCK opens one (its name and base point wait for a contour to number
// it), its ENDBLK closes it; the loose pieces of a block are joined where its definition ends,
// at its ENDBLK, or at the next BLOCK when the ENDBLK is missing.
#include <string_view>

#include "postproc/dxf/entity_reading.h"

namespace postproc {

void ReadBlockEntity(DxfReading& r, std::string_view keyword, int keywordLine);
// ENDBLK reads no groups: what follows it is read item by item.
void ReadEndblkEntity(DxfReading& r, std::string_view keyword, int keywordLine);

// The block being defined is complete (at its ENDBLK, the next BLOCK, or the end of the
// drawing): its loose pieces are joined and stored, its polylines on layer 0 kept.
void EndBlockDefinition(DxfReading& r);

}  // namespace postproc
