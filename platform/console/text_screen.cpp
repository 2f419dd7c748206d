/*
 * Keeps a grid of coloured character cells in one row-major vector, with a cursor counted from 1.
 * Print writes at the cursor and wraps through NewLine, which scrolls once the bottom row is
 * reached. Changed cells mark their rows dirty for TakeDirtyRows, while the version counter tells
 * a drawer that something may have changed.
 */
#include "platform/console/text_screen.h"

#include <algorithm>

namespace platform {

TextScreen::TextScreen(int rows, int cols) { Resize(rows, cols); }

void TextScreen::Resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  cells_.assign(static_cast<std::size_t>(rows_ * cols_), Cell{});
  dirty_.assign(static_cast<std::size_t>(rows_), true);
  row_ = 1;
  col_ = 1;
  ++version_;
}

void TextScreen::Clear() {
  for (Cell& c : cells_) c = Cell{' ', static_cast<std::uint8_t>(colour_)};
  std::fill(dirty_.begin(), dirty_.end(), true);
  row_ = 1;
  col_ = 1;
  ++version_;
}

void TextScreen::Locate(int row, int col) {
  row_ = std::clamp(row, 1, rows_);
  col_ = std::clamp(col, 1, cols_);
}

// Five bits are kept, the colour and the blink bit: 36 becomes 4.
void TextScreen::SetColour(int colour) { colour_ = colour & 31; }

void TextScreen::Scroll() {
  std::move(cells_.begin() + cols_, cells_.end(), cells_.begin());
  std::fill(cells_.end() - cols_, cells_.end(), Cell{' ', static_cast<std::uint8_t>(colour_)});
  std::fill(dirty_.begin(), dirty_.end(), true);
}

void TextScreen::Print(const std::string& cp437Text) {
  for (unsigned char ch : cp437Text) {
    // The wrap waits for the next character: 80 characters on an 80-column row leave col_ at 81,
    // so filling the last row does not scroll yet.
    if (col_ > cols_) NewLine();
    Cell& c = cells_[static_cast<std::size_t>((row_ - 1) * cols_ + (col_ - 1))];
    c.ch = ch;
    c.colour = static_cast<std::uint8_t>(colour_);
    dirty_[static_cast<std::size_t>(row_ - 1)] = true;
    ++col_;
  }
  ++version_;
}

void TextScreen::NewLine() {
  col_ = 1;
  if (row_ < rows_) {
    ++row_;
  } else {
    Scroll();
  }
  ++version_;
}

const Cell& TextScreen::At(int row, int col) const {
  row = std::clamp(row, 1, rows_);
  col = std::clamp(col, 1, cols_);
  return cells_[static_cast<std::size_t>((row - 1) * cols_ + (col - 1))];
}

std::string TextScreen::RowText(int row) const {
  std::string text;
  text.reserve(static_cast<std::size_t>(cols_));
  for (int col = 1; col <= cols_; ++col) text.push_back(static_cast<char>(At(row, col).ch));
  return text;
}

// Index 0 stands for row 1. Reading clears the marks, so a second reader would miss these rows.
std::vector<bool> TextScreen::TakeDirtyRows() {
  std::vector<bool> rows = dirty_;
  std::fill(dirty_.begin(), dirty_.end(), false);
  return rows;
}

}  // namespace platform
