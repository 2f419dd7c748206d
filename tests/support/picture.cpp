/*
 * Decodes a PNG once through cairo and answers pixel queries from the surface's own memory, which
 * data_ points into until the destructor releases it.
 */
#include "tests/support/picture.h"

#include <cairo.h>

#include <algorithm>

namespace test_support {

Picture::Picture(const std::filesystem::path& file)
    : image_(cairo_image_surface_create_from_png(file.c_str())) {
  if (!ok()) return;
  cairo_surface_flush(image_);
  data_ = cairo_image_surface_get_data(image_);
  stride_ = cairo_image_surface_get_stride(image_);
  width_ = cairo_image_surface_get_width(image_);
  height_ = cairo_image_surface_get_height(image_);
}

Picture::~Picture() { cairo_surface_destroy(image_); }

bool Picture::ok() const { return cairo_surface_status(image_) == CAIRO_STATUS_SUCCESS; }

std::uint32_t Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // stride_ counts bytes, so the row is found before the cast to 32-bit pixels; the mask turns
  // 0xFF0000FF into 0x0000FF.
  return reinterpret_cast<const std::uint32_t*>(data_ + y * stride_)[x] & 0xFFFFFF;
}

int Picture::CountColour(std::uint32_t rgb, int x, int y, int w, int h) const {
  int count = 0;
  // Clipped first, because At gives 0 outside and would count as black.
  for (int row = std::max(y, 0); row < std::min(y + h, height_); ++row) {
    for (int col = std::max(x, 0); col < std::min(x + w, width_); ++col)
      count += At(col, row) == rgb;
  }
  return count;
}

}  // namespace test_support
