#include "simulator/view/view_transform.h"

#include <cmath>

namespace simulator {

namespace {

// A window of no width has no scale; nor has one whose limits, or the height and top derived
// from them, overflowed (a contour wider than about 1E+36 gives a finite width but no height).
bool HasScale(const ViewState& view) {
  const float width = view.viewRight - view.viewLeft;
  const float height = width * 480 / 640;
  return width != 0 && std::isfinite(width) && std::isfinite(height) &&
         std::isfinite(view.viewBottom + height);
}

}  // namespace

void ComputeViewTransform(ViewState& view, int inchUnits) {
  if (!HasScale(view)) {
    view.viewLeft = -100;
    view.viewRight = 540;
    view.viewBottom = -100;
  }
  view.viewWidth = view.viewRight - view.viewLeft;
  view.viewHeight = view.viewWidth * 480 / 640;
  view.viewTop = view.viewBottom + view.viewHeight;
  view.gridStep = inchUnits == 1 ? 7.64f : 100.0f;
  view.unitsPerPixelX = view.viewWidth / 640;
  view.unitsPerPixelY = view.viewHeight / 480;
}

PixelMapping MappingOf(const ViewState& view) {
  return PixelMapping{(-view.viewLeft) / view.unitsPerPixelX, view.unitsPerPixelX,
                      (-view.viewBottom) / view.unitsPerPixelY, view.unitsPerPixelY};
}

float PixelX(const ViewState& view, float x) {
  return PixelX(PixelMapping{(-view.viewLeft) / view.unitsPerPixelX, view.unitsPerPixelX}, x);
}

float PixelY(const ViewState& view, float y) {
  return PixelY(PixelMapping{0, 1, (-view.viewBottom) / view.unitsPerPixelY, view.unitsPerPixelY},
                y);
}

}  // namespace simulator
