#include "platform/graphics/cairo_surface.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "common/ascii_case.h"
#include "common/cp437.h"
#include "platform/graphics/line_clip.h"
#include "platform/graphics/palette.h"

namespace platform {

namespace {

// Pixel centres lie at whole coordinates; the box reaches one pixel beyond the screen so that
// Cairo still clips the last half pixel itself.
constexpr ClipBox SCREEN_BOX{-1, -1, SCREEN_PIXELS_X, SCREEN_PIXELS_Y};
// Beyond this a circle's outline is never near the screen in a way worth drawing.
constexpr double MAX_CIRCLE_EXTENT = 1e6;

void SetColour(cairo_t* cr, int colour) {
  const std::uint32_t rgb = PaletteColour(colour);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

}  // namespace

Surface::Surface() {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, SCREEN_PIXELS_X, SCREEN_PIXELS_Y);
  cr_ = cairo_create(surface_);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr_, 1.0);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
  Fill(COLOUR_BLACK);
}

Surface::~Surface() { Release(); }

Surface::Surface(Surface&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), cr_(std::exchange(other.cr_, nullptr)) {}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this != &other) {
    Release();
    surface_ = std::exchange(other.surface_, nullptr);
    cr_ = std::exchange(other.cr_, nullptr);
  }
  return *this;
}

void Surface::Release() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  cr_ = nullptr;
  surface_ = nullptr;
}

void Surface::Fill(int colour) {
  SetColour(cr_, colour);
  cairo_paint(cr_);
}

void Surface::DrawLine(double x1, double y1, double x2, double y2, int colour) {
  x1 = std::nearbyint(x1);
  y1 = std::nearbyint(y1);
  x2 = std::nearbyint(x2);
  y2 = std::nearbyint(y2);
  if (!ClipLine(x1, y1, x2, y2, SCREEN_BOX)) return;
  SetColour(cr_, colour);
  if (x1 == x2 && y1 == y2) {
    cairo_rectangle(cr_, x1, y1, 1, 1);
    cairo_fill(cr_);
    return;
  }
  cairo_move_to(cr_, x1 + 0.5, y1 + 0.5);
  cairo_line_to(cr_, x2 + 0.5, y2 + 0.5);
  cairo_stroke(cr_);
}

void Surface::DrawCircle(double cx, double cy, double radius, int colour) {
  cx = std::nearbyint(cx);
  cy = std::nearbyint(cy);
  radius = std::fabs(radius);
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius)) return;
  if (cx + radius < -1 || cx - radius > SCREEN_PIXELS_X || cy + radius < -1 ||
      cy - radius > SCREEN_PIXELS_Y) {
    return;
  }
  if (std::fabs(cx) > MAX_CIRCLE_EXTENT || std::fabs(cy) > MAX_CIRCLE_EXTENT ||
      radius > MAX_CIRCLE_EXTENT) {
    return;
  }
  SetColour(cr_, colour);
  if (radius < 0.5) {
    cairo_rectangle(cr_, cx, cy, 1, 1);
    cairo_fill(cr_);
    return;
  }
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, cx + 0.5, cy + 0.5, radius, 0, 2 * M_PI);
  cairo_stroke(cr_);
}

void Surface::DrawCell(int row, int col, unsigned char ch, int colour, bool glyphShown,
                       const CellFont& font) {
  const int left = (col - 1) * CELL_WIDTH;
  const int top = (row - 1) * CELL_HEIGHT;
  if (left < 0 || top < 0 || left + CELL_WIDTH > SCREEN_PIXELS_X ||
      top + CELL_HEIGHT > SCREEN_PIXELS_Y) {
    return;
  }
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int rowBytes = cairo_image_surface_get_stride(surface_);
  const std::uint32_t foreground = PaletteColour(colour);
  const std::uint32_t background = PaletteColour(COLOUR_BLACK);
  const GlyphRows& glyph = font.Glyph(ch);
  for (int y = 0; y < CELL_HEIGHT; ++y) {
    auto* pixels = reinterpret_cast<std::uint32_t*>(data + (top + y) * rowBytes) + left;
    const std::uint8_t bits = glyphShown ? glyph[static_cast<std::size_t>(y)] : 0;
    for (int x = 0; x < CELL_WIDTH; ++x) {
      pixels[x] = (bits & (0x80 >> x)) ? foreground : background;
    }
  }
  cairo_surface_mark_dirty_rectangle(surface_, left, top, CELL_WIDTH, CELL_HEIGHT);
}

void Surface::ScrollUp(int pixels, int areaHeight) {
  areaHeight = std::clamp(areaHeight, 0, SCREEN_PIXELS_Y);
  pixels = std::clamp(pixels, 0, areaHeight);
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int rowBytes = cairo_image_surface_get_stride(surface_);
  std::memmove(data, data + pixels * rowBytes,
               static_cast<std::size_t>((areaHeight - pixels) * rowBytes));
  auto* uncovered = reinterpret_cast<std::uint32_t*>(data + (areaHeight - pixels) * rowBytes);
  std::fill(uncovered, uncovered + pixels * rowBytes / 4, PaletteColour(COLOUR_BLACK));
  cairo_surface_mark_dirty(surface_);
}

std::uint32_t Surface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= SCREEN_PIXELS_X || y >= SCREEN_PIXELS_Y) return 0;
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride());
  return row[x] & 0xFFFFFF;
}

const unsigned char* Surface::data() const {
  cairo_surface_flush(surface_);
  return cairo_image_surface_get_data(surface_);
}

int Surface::stride() const { return cairo_image_surface_get_stride(surface_); }

void Surface::WriteImage(const std::string& path, int height) const {
  height = std::clamp(height, 1, SCREEN_PIXELS_Y);
  const std::string ending = common::LowerFileEnding(path);
  cairo_status_t status = CAIRO_STATUS_SUCCESS;
  if (ending == ".png") {
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, SCREEN_PIXELS_X, height);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    status = cairo_surface_write_to_png(image, path.c_str());
    cairo_surface_destroy(image);
  } else {
    throw std::runtime_error("Unbekanntes Bildformat (nur .png): " + common::Utf8ToCp437(path));
  }
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("Bild nicht geschrieben: " + common::Utf8ToCp437(path) + " (" +
                             cairo_status_to_string(status) + ")");
  }
}

}  // namespace platform
