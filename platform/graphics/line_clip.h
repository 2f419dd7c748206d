#pragma once
// Clipping a segment to a rectangle in double precision: brings ends too far away for exact
// integer arithmetic into range before the line is rasterized.

namespace platform {

struct ClipBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// Cuts the segment (x1, y1)-(x2, y2) to the part inside `box` (Liang-Barsky). Returns false
// when no part of it lies inside; the end points are then unchanged.
bool ClipLine(double& x1, double& y1, double& x2, double& y2, const ClipBox& box);

}  // namespace platform
