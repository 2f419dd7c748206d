#include "platform/graphics/raster.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

using Wide = __int128;

// ceil(n / d) for n >= 0, d > 0.
Wide CeilDiv(Wide n, Wide d) { return (n + d - 1) / d; }

// A line along its longer axis u, from u1 to u1 + du (du >= dv >= 0), the other coordinate v
// starting at v1 and moving by `vStep` (+-1). Step i lands on v1 + vStep * off(i) with
// off(i) = floor((2 i dv + du - 1) / (2 du)): the nearest pixel, a tie towards v1.
struct Span {
  std::int64_t u1 = 0;
  std::int64_t v1 = 0;
  std::int64_t du = 0;
  std::int64_t dv = 0;
  int vStep = 1;
};

// The steps [first, last] whose pixels lie within 0 <= u < uSize and 0 <= v < vSize; false when
// there are none.
bool VisibleSteps(const Span& s, int uSize, int vSize, std::int64_t& first, std::int64_t& last) {
  first = std::max<std::int64_t>(0, -s.u1);
  last = std::min<std::int64_t>(s.du, uSize - 1 - s.u1);
  if (first > last) return false;
  // Offsets that keep v on the grid.
  const std::int64_t lowOff = s.vStep > 0 ? -s.v1 : s.v1 - (vSize - 1);
  const std::int64_t highOff = s.vStep > 0 ? vSize - 1 - s.v1 : s.v1;
  if (highOff < 0 || lowOff > s.dv) return false;
  if (s.dv == 0) return lowOff <= 0;
  // The line keeps within the grid on v: no step is cut, and off(last) = dv at the most.
  if (lowOff <= 0 && highOff >= s.dv) return true;
  // off(i) >= a  <=>  i >= (2 du a - du + 1) / (2 dv);  off(i) <= b  <=>  i < (2 du (b + 1) - du +
  // 1) / (2 dv).
  const Wide twoDu = Wide{2} * s.du;
  const Wide twoDv = Wide{2} * s.dv;
  if (lowOff > 0) {
    first =
        static_cast<std::int64_t>(std::max<Wide>(first, CeilDiv(twoDu * lowOff - s.du + 1, twoDv)));
  }
  last = static_cast<std::int64_t>(
      std::min<Wide>(last, CeilDiv(twoDu * (Wide{highOff} + 1) - s.du + 1, twoDv) - 1));
  return first <= last;
}

// Draws the visible steps, carrying the remainder of off(i) from step to step.
void DrawSpan(const PixelGrid& grid, const Span& s, bool uIsX, std::uint8_t index) {
  const int uSize = uIsX ? grid.width : grid.height;
  const int vSize = uIsX ? grid.height : grid.width;
  std::int64_t first = 0;
  std::int64_t last = 0;
  if (!VisibleSteps(s, uSize, vSize, first, last)) return;
  const std::int64_t twoDu = 2 * s.du;
  const std::int64_t twoDv = 2 * s.dv;
  std::int64_t off = 0;
  std::int64_t rest = 0;  // numerator of off(i) modulo 2 du
  if (first == 0) {
    rest = s.du > 0 ? s.du - 1 : 0;  // off(0) = floor((du - 1) / 2 du) = 0
  } else if (s.du > 0) {
    const Wide numerator = Wide{twoDv} * first + s.du - 1;
    off = static_cast<std::int64_t>(numerator / twoDu);
    rest = static_cast<std::int64_t>(numerator % twoDu);
  }
  const std::int64_t u = s.u1 + first;
  const std::int64_t v = s.v1 + s.vStep * off;
  const std::ptrdiff_t uStride = uIsX ? 1 : grid.width;
  const std::ptrdiff_t vStride = (uIsX ? grid.width : 1) * s.vStep;
  std::uint8_t* pixel = grid.pixels + (uIsX ? v * grid.width + u : u * grid.width + v);
  for (std::int64_t i = first;; ++i) {
    *pixel = index;
    if (i == last) break;
    pixel += uStride;
    rest += twoDv;
    if (rest >= twoDu) {
      rest -= twoDu;
      pixel += vStride;
    }
  }
}

void Plot(const PixelGrid& grid, std::int64_t x, std::int64_t y, std::uint8_t index) {
  if (x < 0 || y < 0 || x >= grid.width || y >= grid.height) return;
  grid.pixels[y * grid.width + x] = index;
}

}  // namespace

void RasterLine(const PixelGrid& grid, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                std::int64_t y2, std::uint8_t index) {
  const std::int64_t dx = x2 > x1 ? x2 - x1 : x1 - x2;
  const std::int64_t dy = y2 > y1 ? y2 - y1 : y1 - y2;
  const bool shallow = dx >= dy;
  // Always from the end with the smaller coordinate on the longer axis.
  if (shallow ? x1 > x2 : y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (shallow) {
    DrawSpan(grid, Span{x1, y1, dx, dy, y2 >= y1 ? 1 : -1}, true, index);
  } else {
    DrawSpan(grid, Span{y1, x1, dy, dx, x2 >= x1 ? 1 : -1}, false, index);
  }
}

void RasterCircle(const PixelGrid& grid, std::int64_t cx, std::int64_t cy, std::int64_t radius,
                  std::uint8_t index) {
  if (cx + radius < 0 || cy + radius < 0 || cx - radius >= grid.width ||
      cy - radius >= grid.height) {
    return;
  }
  // One octant from the top of the circle's right side, mirrored into the other seven.
  std::int64_t x = radius;
  std::int64_t y = 0;
  std::int64_t decision = 1 - radius;
  while (x >= y) {
    Plot(grid, cx + x, cy + y, index);
    Plot(grid, cx - x, cy + y, index);
    Plot(grid, cx + x, cy - y, index);
    Plot(grid, cx - x, cy - y, index);
    Plot(grid, cx + y, cy + x, index);
    Plot(grid, cx - y, cy + x, index);
    Plot(grid, cx + y, cy - x, index);
    Plot(grid, cx - y, cy - x, index);
    ++y;
    if (decision < 0) {
      decision += 2 * y + 1;
    } else {
      --x;
      decision += 2 * (y - x) + 1;
    }
  }
}

}  // namespace platform
