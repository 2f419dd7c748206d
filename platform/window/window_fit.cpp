/*
 * Counts the scale down from the clamped wish, so the first fit is the largest.
 */
#include "platform/window/window_fit.h"

#include <algorithm>

#include "platform/graphics/cairo_surface.h"

namespace platform {

int FittingScale(int wanted, int areaWidth, int areaHeight, int frameWidth, int frameHeight) {
  int scale = std::clamp(wanted, 1, MAX_WINDOW_SCALE);
  // In 1920 x 1080 without a frame, 8 drops to 2: three times 480 rows exceed 1080.
  while (scale > 1 && (SCREEN_PIXELS_X * scale + frameWidth > areaWidth ||
                       SCREEN_PIXELS_Y * scale + frameHeight > areaHeight)) {
    --scale;
  }
  return scale;
}

}  // namespace platform
