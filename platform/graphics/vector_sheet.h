#pragma once
// The graphics of the shown screen kept as vectors for a job sheet, fed by the same calls that
// draw the pixels: lines and circles in pixel coordinates as given, cut to the screen, in the
// order drawn. Lines of one colour that go on where the last one ended become one path.
#include <vector>

#include "platform/graphics/sheet_page.h"

namespace platform {

class VectorSheet {
 public:
  void AddLine(double x1, double y1, double x2, double y2, int colour);
  void AddCircle(double cx, double cy, double radius, int colour);
  // The screen's rows moved up by `pixels`: so does the drawing; what leaves the top is gone.
  void ScrollUp(double pixels);
  // The screen was cleared or replaced.
  void Forget();

  // In the order drawn.
  const std::vector<SheetPath>& paths() const { return paths_; }

 private:
  std::vector<SheetPiece>& PiecesIn(int colour);

  std::vector<SheetPath> paths_;
  // The end of the last line as given, while the next may go on from it.
  bool lineOpen_ = false;
  double endX_ = 0;
  double endY_ = 0;
};

}  // namespace platform
