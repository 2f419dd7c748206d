/*
 * Keeps the picture as a flat array of colour indices, row after row, and turns them into RGB only
 * when pixels are read or copied out. Lines and circles bring their coordinates into integer range
 * first, then hand a grid over the array to the rasterizers; cells and scrolling write the array
 * directly. For a PNG, CopyRgb fills a Cairo image, Cairo encodes it into a string in memory, and
 * WriteImage passes the finished bytes on to be written.
 */
#include "platform/graphics/cairo_surface.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "common/ascii_case.h"
#include "common/cp437.h"
#include "platform/graphics/byte_sink.h"
#include "platform/graphics/line_clip.h"
#include "platform/graphics/nearest_whole.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/picture_file.h"

namespace platform {

namespace {

cairo_status_t ToBytes(void* closure, const unsigned char* data, unsigned int length) {
  return AppendBytes(closure, data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_NO_MEMORY;
}

// Ends beyond the exact range are first cut to this box in double precision: near enough for a
// line with one end in reach, while nothing a drawing produces comes near it.
constexpr double FAR_LIMIT = static_cast<double>(EXACT_LINE_LIMIT / 2);
constexpr ClipBox FAR_BOX{-FAR_LIMIT, -FAR_LIMIT, FAR_LIMIT, FAR_LIMIT};
// Beyond this a circle's outline is never near the screen in a way worth drawing.
constexpr double MAX_CIRCLE_EXTENT = 1e6;

// Keeps an index within 0..15, which the unchecked PALETTE lookups rely on. A blinking colour
// loses its blink bit: 20 is stored as 4.
constexpr std::uint8_t IndexOf(int colour) { return static_cast<std::uint8_t>(colour & 15); }

bool BeyondExact(double value) { return std::fabs(value) > FAR_LIMIT; }

// The picture through the palette as a Cairo image, `height` rows.
cairo_surface_t* RgbImage(const Surface& surface, int height) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, SCREEN_PIXELS_X, height);
  // Cairo wants a flush before its pixels are touched directly and a mark-dirty afterwards, or it
  // may work from stale contents.
  cairo_surface_flush(image);
  surface.CopyRgb(cairo_image_surface_get_data(image), cairo_image_surface_get_stride(image),
                  height);
  cairo_surface_mark_dirty(image);
  return image;
}

}  // namespace

Surface::Surface()
    : indices_(static_cast<std::size_t>(SCREEN_PIXELS_X * SCREEN_PIXELS_Y), COLOUR_BLACK) {}

void Surface::Fill(int colour) { std::fill(indices_.begin(), indices_.end(), IndexOf(colour)); }

void Surface::DrawLine(double x1, double y1, double x2, double y2, int colour) {
  x1 = NearestWhole(x1);
  y1 = NearestWhole(y1);
  x2 = NearestWhole(x2);
  y2 = NearestWhole(y2);
  // NearestWhole passes NaN and infinities through, and converting those to an integer below would
  // be undefined.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  if (BeyondExact(x1) || BeyondExact(y1) || BeyondExact(x2) || BeyondExact(y2)) {
    // Cut from the nearer end: the far end's huge coordinates then never meet in a difference.
    if (std::max(std::fabs(x1), std::fabs(y1)) > std::max(std::fabs(x2), std::fabs(y2))) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    if (!ClipLine(x1, y1, x2, y2, FAR_BOX)) return;
    // Cutting can leave fractional ends, so they are rounded again; the casts below would
    // otherwise truncate towards zero.
    x1 = std::nearbyint(x1);
    y1 = std::nearbyint(y1);
    x2 = std::nearbyint(x2);
    y2 = std::nearbyint(y2);
  }
  RasterLine(Grid(), static_cast<std::int64_t>(x1), static_cast<std::int64_t>(y1),
             static_cast<std::int64_t>(x2), static_cast<std::int64_t>(y2), IndexOf(colour));
}

void Surface::DrawLineOnScreen(int x1, int y1, int x2, int y2, int colour) {
  RasterLine(Grid(), x1, y1, x2, y2, IndexOf(colour));
}

void Surface::DrawCircle(double cx, double cy, double radius, int colour) {
  cx = std::nearbyint(cx);
  cy = std::nearbyint(cy);
  radius = std::nearbyint(std::fabs(radius));
  // Written as a negated test so that NaN, which fails every comparison here, is refused along
  // with the far values.
  if (!(std::fabs(cx) <= MAX_CIRCLE_EXTENT && std::fabs(cy) <= MAX_CIRCLE_EXTENT &&
        radius <= MAX_CIRCLE_EXTENT)) {
    return;
  }
  RasterCircle(Grid(), static_cast<std::int64_t>(cx), static_cast<std::int64_t>(cy),
               static_cast<std::int64_t>(radius), IndexOf(colour));
}

void Surface::DrawCell(int row, int col, unsigned char ch, int colour, bool glyphShown,
                       const CellFont& font) {
  const int left = (col - 1) * CELL_WIDTH;
  const int top = (row - 1) * CELL_HEIGHT;
  // A cell is drawn whole or not at all: row 30 ends at 464 + 16 = 480 and fits, row 31 is
  // dropped.
  if (left < 0 || top < 0 || left + CELL_WIDTH > SCREEN_PIXELS_X ||
      top + CELL_HEIGHT > SCREEN_PIXELS_Y) {
    return;
  }
  const std::uint8_t foreground = IndexOf(colour);
  const GlyphRows& glyph = font.Glyph(ch);
  for (int y = 0; y < CELL_HEIGHT; ++y) {
    std::uint8_t* pixels = indices_.data() + (top + y) * SCREEN_PIXELS_X + left;
    const std::uint8_t bits = glyphShown ? glyph[static_cast<std::size_t>(y)] : 0;
    for (int x = 0; x < CELL_WIDTH; ++x) {
      pixels[x] = (bits & (0x80 >> x)) ? foreground : std::uint8_t{COLOUR_BLACK};
    }
  }
}

void Surface::ScrollUp(int pixels, int areaHeight) {
  areaHeight = std::clamp(areaHeight, 0, SCREEN_PIXELS_Y);
  // A shift beyond the area becomes the whole area: nothing is moved then and all of it is
  // blanked.
  pixels = std::clamp(pixels, 0, areaHeight);
  std::uint8_t* data = indices_.data();
  // Source and target may overlap, hence memmove. With 16 and 400, rows 16 to 399 move to 0 to
  // 383, and rows 384 to 399 turn black.
  std::memmove(data, data + pixels * SCREEN_PIXELS_X,
               static_cast<std::size_t>((areaHeight - pixels) * SCREEN_PIXELS_X));
  std::fill(data + (areaHeight - pixels) * SCREEN_PIXELS_X, data + areaHeight * SCREEN_PIXELS_X,
            std::uint8_t{COLOUR_BLACK});
}

std::uint32_t Surface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= SCREEN_PIXELS_X || y >= SCREEN_PIXELS_Y) return 0;
  return PALETTE[indices_[static_cast<std::size_t>(y * SCREEN_PIXELS_X + x)]];
}

void Surface::CopyRgb(void* target, int pitch, int height) const {
  height = std::clamp(height, 0, SCREEN_PIXELS_Y);
  auto* bytes = static_cast<unsigned char*>(target);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = indices_.data() + y * SCREEN_PIXELS_X;
    // The pitch counts bytes and may exceed 640 * 4, so the row is found before the cast to 32-bit
    // words.
    auto* to = reinterpret_cast<std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(y) * pitch);
    for (int x = 0; x < SCREEN_PIXELS_X; ++x) to[x] = PALETTE[from[x]];
  }
}

std::string Surface::PngBytes(int height) const {
  height = std::clamp(height, 1, SCREEN_PIXELS_Y);
  cairo_surface_t* image = RgbImage(*this, height);
  std::string bytes;
  const cairo_status_t status = cairo_surface_write_to_png_stream(image, ToBytes, &bytes);
  // Released before the status is checked, so the throw below does not leak the image.
  cairo_surface_destroy(image);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(
        PictureNotWritten(std::string("PNG (") + cairo_status_to_string(status) + ")"));
  }
  return bytes;
}

void Surface::WriteImage(const std::string& path, int height) const {
  if (common::LowerFileEnding(path) != ".png") {
    throw std::runtime_error("Unbekanntes Bildformat (nur .png): " + common::Utf8ToCp437(path));
  }
  // The PNG is complete in memory before the path is handed on, so a failed encoding leaves an
  // existing file alone.
  WritePictureFile(path, PngBytes(height));
}

}  // namespace platform
