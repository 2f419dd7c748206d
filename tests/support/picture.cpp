#include "tests/support/picture.h"

#include <cairo.h>

#include <algorithm>

namespace test_support {

Picture::Picture(const std::filesystem::path& file)
    : image_(cairo_image_surface_create_from_png(file.c_str())) {}

Picture::~Picture() { cairo_surface_destroy(image_); }

bool Picture::ok() const { return cairo_surface_status(image_) == CAIRO_STATUS_SUCCESS; }

int Picture::width() const { return cairo_image_surface_get_width(image_); }

int Picture::height() const { return cairo_image_surface_get_height(image_); }

std::uint32_t Picture::At(int x, int y) const {
  const unsigned char* data = cairo_image_surface_get_data(image_);
  const int stride = cairo_image_surface_get_stride(image_);
  return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
}

int Picture::CountColour(std::uint32_t rgb, int x, int y, int w, int h) const {
  if (!ok()) return 0;
  int count = 0;
  for (int row = std::max(y, 0); row < std::min(y + h, height()); ++row) {
    for (int col = std::max(x, 0); col < std::min(x + w, width()); ++col)
      count += At(col, row) == rgb;
  }
  return count;
}

}  // namespace test_support
