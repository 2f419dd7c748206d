#pragma once
// The optional resizing of the whole drawing after reading.
#include "postproc/core/contour_store.h"

namespace platform {
class Console;
}

namespace postproc {

// The extents of the contours, the extreme points of their arcs included.
struct Extents {
  float minX = 9.9e29f;
  float minY = 9.9e29f;
  float maxX = -9.9e29f;
  float maxY = -9.9e29f;
};

Extents ContourExtents(const ContourStore& store);

// Shows the old width and height on rows 13 and 14, asks for the new ones (an empty reply
// keeps the size) and multiplies every vertex and saw point by the two factors. A mirror on
// one axis turns the arcs with it; an axis of size 0 stays as it is.
void ScaleContours(platform::Console& console, ContourStore& store);

}  // namespace postproc
