#pragma once
// Drawing on the graphics screen: one segment, one circle, the axes with their ticks, and the
// view limits at the screen corners.
#include "platform/console/colours.h"
#include "platform/graphics/nearest_whole.h"
#include "simulator/core/telban_state.h"
#include "simulator/view/view_transform.h"

namespace simulator {

// Colours of the 16-colour palette that the drawing rules name.
using platform::COLOUR_GREY;
using platform::COLOUR_LIGHT_MAGENTA;
using platform::COLOUR_LIGHT_RED;
using platform::COLOUR_RED;
using platform::COLOUR_WHITE;
using platform::COLOUR_YELLOW;
constexpr int COLOUR_PATH = platform::COLOUR_GREEN;
constexpr int COLOUR_BLINKING_WHITE = platform::COLOUR_WHITE + platform::COLOUR_BLINKING;

// Waits `stepDelay` microseconds once the program header has been read (inHeader 0).
void WaitDrawingDelay(Telban& telban);

// A point of the screen in whole pixels, as the drawing primitives take them.
struct ScreenPoint {
  double x = 0, y = 0;
};
// The nearest whole pixel, an exact half to the even one.
inline double NearestPixel(float pixel) { return platform::NearestWhole(pixel); }
inline ScreenPoint ScreenPointOf(const PixelMapping& mapping, float x, float y) {
  return ScreenPoint{NearestPixel(PixelX(mapping, x)), NearestPixel(PixelY(mapping, y))};
}

// The segment from the pen to (segEndX, segEndY). A move-mode segment turns drawColour to 13,
// an error segment to 12; the change stays for what follows.
void DrawSegment(Telban& telban);
// The same with the pixels of its ends known: the pen's at `from`, the segment end's at `to`.
void DrawSegmentBetween(Telban& telban, const ScreenPoint& from, const ScreenPoint& to);
// A circle of circleRadius about the pen; in inch mode circleRadius is divided by 10 first.
void DrawCircle(Telban& telban);
// The X and Y axes with ticks every gridStep, and for the polar machine its circles and
// cross. Leaves the pen at the last point set.
void DrawAxes(Telban& telban);
// viewTop, viewBottom, viewLeft and viewRight at the screen corners, in the current colour.
void ShowViewCorners(Telban& telban);

}  // namespace simulator
