/*
 * Builds a sheet page in two passes over the screen's contents. First the recorded paths mark the
 * cells they may touch; then each row yields black boxes for marked cells that hide graphics, and
 * runs of text. All cell arrays are indexed as row * cols + col.
 */
#include "platform/graphics/sheet_page.h"

#include <algorithm>
#include <cmath>

#include "common/cp437.h"
#include "platform/graphics/cell_font.h"
#include "platform/graphics/cp437_glyphs.h"

namespace platform {

namespace {

bool IsBlank(unsigned char ch) { return ch == ' ' || ch == 0 || ch == 0xFF; }

// Which cells some graphics reach into: each piece's bounding box, a pixel wider for the pen.
class ReachedCells {
 public:
  ReachedCells(int rows, int cols)
      : rows_(rows), cols_(cols), reached_(static_cast<std::size_t>(rows * cols), false) {}

  // Boxes are generous: a slanted line or a circle marks its whole bounding box. An extra mark
  // costs at most a needless black box, a missed one would let hidden graphics show.
  void Mark(const std::vector<SheetPath>& paths) {
    for (const SheetPath& path : paths) {
      float lastX = 0;
      float lastY = 0;
      for (const SheetPiece& piece : path.pieces) {
        switch (piece.kind) {
          // Draws nothing; it only sets the start of the next LINE_TO below. A path opening with
          // LINE_TO would be boxed from (0, 0).
          case SheetPiece::Kind::MOVE_TO:
            break;
          case SheetPiece::Kind::LINE_TO:
            MarkBox(std::min(lastX, piece.x), std::min(lastY, piece.y), std::max(lastX, piece.x),
                    std::max(lastY, piece.y), 1);
            break;
          case SheetPiece::Kind::CIRCLE:
            MarkBox(piece.x, piece.y, piece.x, piece.y, piece.radius + 1);
            break;
          case SheetPiece::Kind::DOT:
            MarkBox(piece.x, piece.y, piece.x, piece.y, 1);
            break;
        }
        lastX = piece.x;
        lastY = piece.y;
      }
    }
  }

  bool reached(int row, int col) const {
    return reached_[static_cast<std::size_t>(row * cols_ + col)];
  }

 private:
  void MarkBox(double left, double top, double right, double bottom, double margin) {
    const auto cellOf = [](double pixel, int cellSize, int cells) {
      return std::clamp(static_cast<int>(std::floor(pixel / cellSize)), 0, cells - 1);
    };
    // Must come before the clamping, which would otherwise pull a piece wholly off the page onto
    // its edge cells.
    if (right + margin < 0 || bottom + margin < 0 || left - margin >= cols_ * CELL_WIDTH ||
        top - margin >= rows_ * CELL_HEIGHT) {
      return;
    }
    const int lastRow = cellOf(bottom + margin, CELL_HEIGHT, rows_);
    const int lastCol = cellOf(right + margin, CELL_WIDTH, cols_);
    // A dot at x = 16 with margin 1 spans 15 to 17 and so marks columns 1 and 2.
    for (int row = cellOf(top - margin, CELL_HEIGHT, rows_); row <= lastRow; ++row) {
      for (int col = cellOf(left - margin, CELL_WIDTH, cols_); col <= lastCol; ++col) {
        reached_[static_cast<std::size_t>(row * cols_ + col)] = true;
      }
    }
  }

  int rows_;
  int cols_;
  std::vector<bool> reached_;
};

// Black boxes over the runs of cells of one row that hide graphics reaching into them.
void AddBlanks(const std::vector<SheetCell>& cells, const ReachedCells& reached, int row, int cols,
               std::vector<SheetBox>& blanks) {
  for (int col = 0; col < cols;) {
    const auto hides = [&](int c) {
      return cells[static_cast<std::size_t>(row * cols + c)].hidesGraphics &&
             reached.reached(row, c);
    };
    if (!hides(col)) {
      ++col;
      continue;
    }
    int end = col + 1;
    while (end < cols && hides(end)) ++end;
    // Neighbouring cells share one box: columns 3 to 5 give left 24 and width 24.
    blanks.push_back(
        SheetBox{col * CELL_WIDTH, row * CELL_HEIGHT, (end - col) * CELL_WIDTH, CELL_HEIGHT});
    col = end;
  }
}

void AddTexts(const std::vector<SheetCell>& cells, int row, int cols,
              std::vector<SheetText>& texts) {
  const auto at = [&](int col) -> const SheetCell& {
    return cells[static_cast<std::size_t>(row * cols + col)];
  };
  for (int col = 0; col < cols;) {
    if (IsBlank(at(col).ch)) {
      ++col;
      continue;
    }
    // Dropping the blink bit lets colours 7 and 23 share a run.
    const int colour = at(col).colour & 15;
    int last = col;
    for (int next = col + 1; next < cols; ++next) {
      // Blanks neither end a run nor extend it; only a later character of the same colour takes
      // them in. "AB  CD" in one colour is a single run 48 pixels wide; with "CD" in another
      // colour, "AB" is 16 wide and the next run starts at pixel 32.
      if (IsBlank(at(next).ch)) continue;
      if ((at(next).colour & 15) != colour) break;
      last = next;
    }
    SheetText text{col * CELL_WIDTH, row * CELL_HEIGHT, (last - col + 1) * CELL_WIDTH, colour, ""};
    for (int c = col; c <= last; ++c) {
      // Blank bytes become plain spaces, so each cell still adds one character and the text
      // matches its width.
      common::AppendUtf8(IsBlank(at(c).ch) ? U' ' : Cp437Glyph(at(c).ch), text.utf8);
    }
    texts.push_back(std::move(text));
    col = last + 1;
  }
}

}  // namespace

SheetPage ComposePage(const std::vector<SheetPath>* paths, const std::vector<SheetCell>& cells,
                      int rows, int cols) {
  SheetPage page;
  page.width = cols * CELL_WIDTH;
  page.height = rows * CELL_HEIGHT;
  ReachedCells reached(rows, cols);
  // Without paths no cell is marked, so the page gets no black boxes.
  if (paths != nullptr) reached.Mark(*paths);
  page.paths = paths;
  for (int row = 0; row < rows; ++row) {
    AddBlanks(cells, reached, row, cols, page.blanks);
    AddTexts(cells, row, cols, page.texts);
  }
  return page;
}

}  // namespace platform
