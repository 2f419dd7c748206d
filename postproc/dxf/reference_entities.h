#pragma once
// Block references and their attributes. A reference to a numbered block places it; a
// reference to any other block on the saw point or the contour layer stages a saw point
// position, which the next attribute on the saw point layer completes with its text.
#include <string_view>

#include "postproc/dxf/entity_reading.h"

namespace postproc {

void ReadInsertEntity(DxfReading& r, std::string_view keyword, int keywordLine);
void ReadAttribEntity(DxfReading& r, std::string_view keyword, int keywordLine);

}  // namespace postproc
