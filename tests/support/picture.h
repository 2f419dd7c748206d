#pragma once
// A picture read back from a PNG file (a screenshot, what the render mode wrote, or a sheet
// rendered by another program), its pixels as 0xRRGGBB.
#include <cstdint>
#include <filesystem>

typedef struct _cairo_surface cairo_surface_t;

namespace test_support {

class Picture {
 public:
  explicit Picture(const std::filesystem::path& file);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const;
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixel at (x, y); black outside the picture, so that a test may look around a pixel at
  // the edge (a picture that could not be read is 0 x 0).
  std::uint32_t At(int x, int y) const;
  // The pixels of colour `rgb` in the rectangle at (x, y), `w` wide and `h` high; the part
  // outside the picture counts none.
  int CountColour(std::uint32_t rgb, int x, int y, int w, int h) const;
  int CountColour(std::uint32_t rgb) const { return CountColour(rgb, 0, 0, width(), height()); }

 private:
  cairo_surface_t* image_ = nullptr;
  const unsigned char* data_ = nullptr;
  int stride_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace test_support
