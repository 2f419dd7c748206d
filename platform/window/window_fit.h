#pragma once
// How large the window may be: the 640 x 480 picture at a whole scale, with the frame the
// window manager puts around it, inside the usable area of the display (without panels).
namespace platform {

constexpr int MAX_WINDOW_SCALE = 8;

// The largest scale from 1 to `wanted` (at most MAX_WINDOW_SCALE) at which the picture plus
// `frameWidth` x `frameHeight` of decoration fits into `areaWidth` x `areaHeight`; 1 when
// even that does not fit.
int FittingScale(int wanted, int areaWidth, int areaHeight, int frameWidth = 0,
                 int frameHeight = 0);

}  // namespace platform
