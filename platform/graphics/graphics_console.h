#pragma once
// The console of telban: a text screen of 80 x 25 and a graphics screen of 640 x 480 with
// 80 x 30 text rows (8 x 16 cells) in one surface, 16 colours.
#include "platform/console/console.h"

namespace platform {

class GraphicsConsole : public Console {
 public:
  // Switches to the text screen (25 rows) or the graphics screen (30 rows); both clear.
  virtual void ShowTextScreen() = 0;
  virtual void ShowGraphicsScreen() = 0;
  virtual bool graphicsShown() const = 0;
  // Pixel coordinates, rounded to the nearest pixel by the caller or here; what shows on the
  // screen is exactly that part of the whole line, however far its ends lie.
  virtual void DrawLine(double x1, double y1, double x2, double y2, int colour) = 0;
  virtual void DrawCircle(double cx, double cy, double radius, int colour) = 0;
  // Waits about `microseconds` while keeping the window responsive.
  virtual void Delay(double microseconds) = 0;
};

}  // namespace platform
