#pragma once
// Lines and circle outlines rasterized into a grid of colour indices in integer arithmetic, as
// the VGA's drawing routines did: a line by Bresenham with both end pixels drawn, a circle by the
// midpoint algorithm. Pixels outside the grid are left out, and what lands inside is exactly what
// the whole figure would have drawn there, however far its ends lie.
#include <cstdint>

namespace platform {

// `width` x `height` indices, row after row.
struct PixelGrid {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

// Ends whose coordinates stay within this are rasterized exactly (64-bit steps, 128-bit set-up).
constexpr std::int64_t EXACT_LINE_LIMIT = std::int64_t{1} << 60;

// The pixel (x, y) for each step along the longer axis, the other coordinate rounded to the
// nearest pixel of the ideal line; a tie goes towards the end with the smaller coordinate on the
// longer axis, so a line gives the same pixels whichever end it is drawn from. Coordinates must
// lie within +-EXACT_LINE_LIMIT.
void RasterLine(const PixelGrid& grid, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                std::int64_t y2, std::uint8_t index);

// The outline about (cx, cy); radius 0 is the centre pixel alone. Coordinates and radius must
// lie within +-2^30.
void RasterCircle(const PixelGrid& grid, std::int64_t cx, std::int64_t cy, std::int64_t radius,
                  std::uint8_t index);

}  // namespace platform
