#pragma once
// A job sheet page as vectors: the graphics as stroked paths, then black boxes where printed
// cells hide the graphics under them, then the text rows. Coordinates in pixels of the
// 640-pixel-wide page, y downward; a pixel's centre lies at its index plus one half.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct SheetPiece {
  enum class Kind : std::uint8_t { MOVE_TO, LINE_TO, CIRCLE, DOT };
  Kind kind = Kind::MOVE_TO;
  float x = 0;  // the point, or the centre of a circle or dot
  float y = 0;
  float radius = 0;  // circles only
};

// One run of drawing in one colour, 1 pixel wide with square ends; a dot fills one pixel.
struct SheetPath {
  int colour = 0;
  std::vector<SheetPiece> pieces;
};

struct SheetBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The characters of one row from one column on, in one colour, as UTF-8; `width` in pixels.
struct SheetText {
  int left = 0;
  int top = 0;  // the top of the cell row
  int width = 0;
  int colour = 0;
  std::string utf8;
};

struct SheetPage {
  int width = 0;
  int height = 0;
  // The recorder's, which outlives the page; none when nothing was recorded.
  const std::vector<SheetPath>* paths = nullptr;
  std::vector<SheetBox> blanks;
  std::vector<SheetText> texts;
};

// One character cell as the screen shows it. `hidesGraphics`: its background was drawn after
// the last graphics over it, so nothing drawn before shows through.
struct SheetCell {
  unsigned char ch = ' ';
  std::uint8_t colour = 7;  // 16 and more blink: the sheet shows the base colour
  bool hidesGraphics = true;
};

// The page of `rows` text rows of `cols` cells (`cells` row by row) over `paths`: each row's
// characters in runs of one colour (blanks within a run kept, around it left out), and black
// boxes where cells that hide the graphics lie over some.
SheetPage ComposePage(const std::vector<SheetPath>* paths, const std::vector<SheetCell>& cells,
                      int rows, int cols);

}  // namespace platform
