#pragma once
// The 640 x 480 picture of the screen as a VGA held it: one 4-bit colour index a pixel. Lines,
// circle outlines and character cells are drawn into it in integer arithmetic; Cairo only
// turns it, through the palette, into PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/cell_font.h"
#include "platform/graphics/raster.h"

namespace platform {

constexpr int SCREEN_PIXELS_X = 640;
constexpr int SCREEN_PIXELS_Y = 480;

class Surface {
 public:
  Surface();

  void Fill(int colour);
  // Pixel coordinates, rounded to the nearest pixel; both end pixels are drawn. The part on the
  // screen is exactly that of the whole line while its ends lie within 2^59 pixels; beyond, the
  // line is first cut in double precision.
  void DrawLine(double x1, double y1, double x2, double y2, int colour);
  // A line between whole pixels of the screen: the pixels of DrawLine, without its rounding
  // and cutting.
  void DrawLineOnScreen(int x1, int y1, int x2, int y2, int colour);
  // Centre and radius rounded to the nearest pixel; radius 0 draws the centre pixel.
  void DrawCircle(double cx, double cy, double radius, int colour);
  // The cell at `row`, `col` (from 1): background 0 and the glyph in `colour`, or the
  // background alone when `glyphShown` is false (the dark phase of a blinking cell).
  void DrawCell(int row, int col, unsigned char ch, int colour, bool glyphShown,
                const CellFont& font);
  // Moves the top `areaHeight` rows up by `pixels` and blanks what that uncovers.
  void ScrollUp(int pixels, int areaHeight);

  // 0xRRGGBB of one pixel.
  std::uint32_t Pixel(int x, int y) const;
  // The top `height` rows through the palette as 32-bit 0x00RRGGBB words, `pitch` bytes from
  // one row of `target` to the next (for the window's texture and the image files).
  void CopyRgb(void* target, int pitch, int height) const;

  // The top `height` rows as the bytes of a PNG file.
  std::string PngBytes(int height) const;
  // Writes them to `path`; throws std::runtime_error with a message naming the file when it
  // cannot be written or its ending is not .png.
  void WriteImage(const std::string& path, int height) const;

 private:
  PixelGrid Grid() { return PixelGrid{indices_.data(), SCREEN_PIXELS_X, SCREEN_PIXELS_Y}; }

  std::vector<std::uint8_t> indices_;
};

}  // namespace platform
