#pragma once
// A block reference that names a numbered block places it: the block's own vertices are moved
// from the block's base point to the insertion point, scaled, turned and, seen from below,
// mirrored into the plane.
#include <string>

#include "postproc/dxf/entity_reading.h"

namespace postproc {

// The values of one placement, as its INSERT gives them.
struct Placement {
  int block = 0;
  std::string blockName;  // as the reference names it
  int keywordLine = 0;
  float insertScaleX = 1;
  float insertScaleY = 1;
  float insertRotation = 0;  // degrees, counter-clockwise
  bool fromBelow = false;
};

// Places the block at the latest insertion point (r.reader.reference). The store holds one copy
// of a block, so it can be placed once: a second placement stops the run.
void PlaceBlock(DxfReading& r, const Placement& placement);

}  // namespace postproc
