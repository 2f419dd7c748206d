#pragma once
// The character cells of the screen: 8 x 16 pixel glyphs of all 256 CP437 bytes, drawn once by
// Cairo from the font that fontconfig finds (Unifont, which is exactly 8 x 16; DejaVu Sans Mono
// stretched to the cell when Unifont is missing), with antialiasing off so that every pixel is
// either the text colour or the background.
#include <array>
#include <cstdint>
#include <string>

namespace platform {

constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 16;

// One glyph: 16 rows, bit 7 of each row is the leftmost pixel.
using GlyphRows = std::array<std::uint8_t, CELL_HEIGHT>;

class CellFont {
 public:
  // Finds the font and draws the glyphs; throws std::runtime_error when neither font is
  // installed.
  CellFont();

  const GlyphRows& Glyph(unsigned char ch) const { return glyphs_[ch]; }
  bool PixelSet(unsigned char ch, int x, int y) const {
    return (glyphs_[ch][static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
  }
  const std::string& fontFile() const { return fontFile_; }

 private:
  std::array<GlyphRows, 256> glyphs_{};
  std::string fontFile_;
};

}  // namespace platform
