#pragma once
// One straight or bulged piece of a contour, from (x1, y1) to (x2, y2); bulge = tan(sweep / 4),
// positive counter-clockwise, 0 for a line.
namespace postproc {
struct Piece {
  double x1, y1, x2, y2;
  double bulge = 0;
};
}  // namespace postproc
