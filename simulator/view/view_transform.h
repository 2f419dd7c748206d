#pragma once
// The mapping from machine coordinates to the 640 x 480 screen.
#include "simulator/core/telban_state.h"

namespace simulator {

constexpr float SCREEN_WIDTH = 640;
constexpr float SCREEN_HEIGHT = 480;

// Derives viewWidth, viewHeight, viewTop, the units per pixel and gridStep from viewLeft,
// viewRight, viewBottom and inchUnits. A window of zero width (or of limits, or a derived
// height, that are no finite numbers) falls back to the default window -100 .. 540 by
// -100 .. 380, so nothing divides by zero.
void ComputeViewTransform(ViewState& view, int inchUnits);

// Pixel of a machine point (the two quotients added as written, in single precision).
float PixelX(const ViewState& view, float x);
float PixelY(const ViewState& view, float y);

// The quotient of each axis that does not depend on the point, worked out once for the many
// points of a move; the pixels are those of PixelX and PixelY to the bit.
struct PixelMapping {
  float offsetX = 0, unitsPerPixelX = 1;
  float offsetY = 0, unitsPerPixelY = 1;
};
PixelMapping MappingOf(const ViewState& view);
inline float PixelX(const PixelMapping& mapping, float x) {
  return mapping.offsetX + x / mapping.unitsPerPixelX;
}
inline float PixelY(const PixelMapping& mapping, float y) {
  return SCREEN_HEIGHT - (mapping.offsetY + y / mapping.unitsPerPixelY);
}

}  // namespace simulator
