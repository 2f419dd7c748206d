#pragma once
// Block references and their attributes. In the model space a reference to a numbered block
// places it, and a reference to any other block on the saw point or the contour layer stages a
// saw point position, which the next attribute on the saw point layer completes with its text;
// a reference whose attributes gave no saw point places what its block holds. Inside a block
// definition references are kept with the block and placed with it, and a saw point reference
// with its attribute is a saw point of the block. MINSERT places rows and columns of copies.
// References in the paper space (group 67 = 1) are passed over.
#include <string_view>

#include "postproc/dxf/entity_reading.h"

namespace postproc {

void ReadInsertEntity(DxfReading& r, std::string_view keyword, int keywordLine);
void ReadAttribEntity(DxfReading& r, std::string_view keyword, int keywordLine);

}  // namespace postproc
