#pragma once
// The 640 x 480 picture of the screen in the 16 colours, drawn by Cairo: lines and circle
// outlines clipped at the edge, character cells, and the picture written as PNG.
// Owns its Cairo surface (move-only).
#include <cstdint>
#include <string>

#include "platform/graphics/cell_font.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace platform {

constexpr int SCREEN_PIXELS_X = 640;
constexpr int SCREEN_PIXELS_Y = 480;

class Surface {
 public:
  Surface();
  ~Surface();
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  void Fill(int colour);
  // Pixel coordinates, rounded to the nearest pixel; both end pixels are drawn.
  void DrawLine(double x1, double y1, double x2, double y2, int colour);
  void DrawCircle(double cx, double cy, double radius, int colour);
  // The cell at `row`, `col` (from 1): background 0 and the glyph in `colour`, or the
  // background alone when `glyphShown` is false (the dark phase of a blinking cell).
  void DrawCell(int row, int col, unsigned char ch, int colour, bool glyphShown,
                const CellFont& font);
  // Moves the top `areaHeight` rows up by `pixels` and blanks what that uncovers.
  void ScrollUp(int pixels, int areaHeight);

  // 0xRRGGBB of one pixel.
  std::uint32_t Pixel(int x, int y) const;
  // The pixels as 32-bit 0x00RRGGBB words, `stride` bytes per row (for the window).
  const unsigned char* data() const;
  int stride() const;

  // Writes the top `height` rows as PNG; throws std::runtime_error with a message naming the
  // file when it cannot be written or its ending is not .png.
  void WriteImage(const std::string& path, int height) const;

 private:
  void Release();
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

}  // namespace platform
