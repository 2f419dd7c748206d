#pragma once
// The virtual text screen: the truth of what is shown. Every console implementation draws
// from it, and tests read it back by row and column. Characters are CP437 bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console/colours.h"

namespace platform {

struct Cell {
  unsigned char ch = ' ';
  std::uint8_t colour = COLOUR_GREY;  // 0..15, +16 blinks
};

class TextScreen {
 public:
  explicit TextScreen(int rows = 25, int cols = 80);

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  // Changes the number of rows (25 on the text screen, 30 on the graphics screen) and clears.
  void Resize(int rows, int cols);

  void Clear();                   // blanks everywhere; cursor to 1,1
  void Locate(int row, int col);  // 1-based
  void SetColour(int colour);
  int colour() const { return colour_; }
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }

  // Writes at the cursor in the current colour; wraps at the last column and scrolls the
  // screen up when the text runs past the last row.
  void Print(const std::string& cp437Text);
  void NewLine();

  const Cell& At(int row, int col) const;  // 1-based
  // The characters of a row (all columns, trailing blanks kept).
  std::string RowText(int row) const;
  // Counts changes, so a window knows when it must redraw.
  std::uint64_t version() const { return version_; }

  // Rows changed since the last call (for a window that draws cells when they change).
  std::vector<bool> TakeDirtyRows();

 private:
  void Scroll();
  int rows_;
  int cols_;
  int row_ = 1;
  int col_ = 1;
  int colour_ = COLOUR_GREY;
  std::vector<Cell> cells_;
  std::vector<bool> dirty_;
  std::uint64_t version_ = 0;
};

}  // namespace platform
