#pragma once
// A picture read back from a PNG file (a screenshot or what the render mode wrote), its pixels
// as 0xRRGGBB.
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
  int width() const;
  int height() const;
  std::uint32_t At(int x, int y) const;
  // The pixels of colour `rgb` in the rectangle at (x, y), `w` wide and `h` high; the part
  // outside the picture counts none.
  int CountColour(std::uint32_t rgb, int x, int y, int w, int h) const;
  int CountColour(std::uint32_t rgb) const { return CountColour(rgb, 0, 0, width(), height()); }

 private:
  cairo_surface_t* image_ = nullptr;
};

}  // namespace test_support
