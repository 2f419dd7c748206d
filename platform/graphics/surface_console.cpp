/*
 * Keeps a text screen and a pixel surface in step: printed text goes into the text screen first,
 * and then those cells are painted that look different or have graphics over them. Two tables
 * steer this, drawn_ with the look each cell last got and covered_ with a bit for each cell that
 * graphics may have touched since. They are reset when the screen is cleared or resized, and
 * shifted along with the pixels and the vector sheet when it scrolls. Lines and circles go to the
 * surface, to the sheet if one exists, and into the covered bits.
 */
#include "platform/graphics/surface_console.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/palette.h"

namespace platform {

namespace {

// These codes count as one look whatever their colour, so a space over a blank cell needs no
// painting.
bool IsBlank(unsigned char ch) { return ch == ' ' || ch == 0 || ch == 0xFF; }

constexpr int WORD_BITS = 64;

// True when `value` is a whole pixel from 0 to `size` - 1, which is then in `pixel`.
bool WholePixelOnScreen(double value, int& pixel, int size = SCREEN_PIXELS_X) {
  // Written as a negated test so that NaN fails too, and done before the cast, which is undefined
  // for values outside int.
  if (!(value >= 0 && value < size)) return false;
  pixel = static_cast<int>(value);
  // 12.5 leaves 12 in `pixel` but returns false, so callers use `pixel` only after true.
  return pixel == value;
}

// Bits `first` to `last` of a 64-bit word; none when the range misses it.
std::uint64_t BitRange(int first, int last) {
  // Clamping keeps both shifts within 0 to 63, since shifting by the full word width is undefined.
  // Bits 2 to 4 give binary 11100.
  first = std::max(first, 0);
  last = std::min(last, WORD_BITS - 1);
  if (first > last) return 0;
  return (~std::uint64_t{0} << first) & (~std::uint64_t{0} >> (WORD_BITS - 1 - last));
}

}  // namespace

SurfaceConsole::SurfaceConsole() { ForgetCells(); }

void SurfaceConsole::ForgetCells() {
  // The sizes come from screen_, so a resize must come before this. The default cell is a blank,
  // which matches a surface just filled with black.
  drawn_.assign(static_cast<std::size_t>(screen_.rows() * screen_.cols()), DrawnCell{});
  covered_.assign(static_cast<std::size_t>(screen_.rows()), CoveredCells{});
  if (sheet_) sheet_->Forget();
}

void SurfaceConsole::Clear() {
  // Runs before anything is wiped, so that an override can still read the old text.
  OnScreenLeaving();
  NoteActivity();
  screen_.Clear();
  surface_.Fill(COLOUR_BLACK);
  ForgetCells();
  surfaceChanged_ = true;
}

void SurfaceConsole::Locate(int row, int col) {
  NoteActivity();
  screen_.Locate(row, col);
}

void SurfaceConsole::SetColour(int colour) {
  NoteActivity();
  screen_.SetColour(colour);
}

void SurfaceConsole::Print(const std::string& cp437Text, bool newLine) {
  NoteActivity();
  // Follow the cursor as the text screen moves it, so that each printed cell is drawn where it
  // ends up after any scrolling.
  struct Written {
    int row = 0;
    int col = 0;
    int scrollsBefore = 0;
  };
  std::vector<Written> written;
  written.reserve(cp437Text.size());
  const int rows = screen_.rows();
  const int cols = screen_.cols();
  int row = screen_.cursorRow();
  int col = screen_.cursorCol();
  int scrolls = 0;
  for (std::size_t i = 0; i < cp437Text.size(); ++i) {
    // The wrap waits for the next character: 80 characters from column 1 of the bottom row do not
    // scroll, the 81st does. This must stay in step with how screen_ wraps, or cells are painted
    // in the wrong place.
    if (col > cols) {
      col = 1;
      if (row < rows) {
        ++row;
      } else {
        ++scrolls;
      }
    }
    written.push_back(Written{row, col, scrolls});
    ++col;
  }
  if (newLine && row == rows) ++scrolls;

  screen_.Print(cp437Text);
  if (newLine) screen_.NewLine();

  // The picture and its tables move first, so that the comparison in DrawTextCell meets the cell
  // now at that place.
  if (scrolls > 0) ScrollPicture(scrolls);
  for (const Written& cell : written) {
    // Printing AB at row 25, column 80 of 25 rows scrolls once: A was written before the scroll
    // and ends in row 24, B after it and stays in row 25. A row below 1 has left the top.
    const int finalRow = cell.row - (scrolls - cell.scrollsBefore);
    if (finalRow >= 1) DrawTextCell(finalRow, cell.col);
  }
}

void SurfaceConsole::ShowTextScreen() { SwitchScreen(TEXT_SCREEN_ROWS, false); }
void SurfaceConsole::ShowGraphicsScreen() { SwitchScreen(GRAPHICS_SCREEN_ROWS, true); }

void SurfaceConsole::SwitchScreen(int rows, bool graphics) {
  OnScreenLeaving();
  NoteActivity();
  // Must precede ForgetCells, which sizes its tables by the new rows.
  screen_.Resize(rows, SCREEN_COLUMNS);
  graphics_ = graphics;
  surface_.Fill(COLOUR_BLACK);
  ForgetCells();
  surfaceChanged_ = true;
}

void SurfaceConsole::DrawLine(double x1, double y1, double x2, double y2, int colour) {
  NoteActivity();
  // The common line, a chord between whole pixels of the screen, takes the short way.
  int left = 0, top = 0, right = 0, bottom = 0;
  if (WholePixelOnScreen(x1, left) && WholePixelOnScreen(y1, top, SCREEN_PIXELS_Y) &&
      WholePixelOnScreen(x2, right) && WholePixelOnScreen(y2, bottom, SCREEN_PIXELS_Y)) {
    surface_.DrawLineOnScreen(left, top, right, bottom, colour);
    // Sorted only after drawing, because the box needs ordered corners while the line keeps its
    // given direction.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    CoverCellsOnScreen(left, top, right, bottom);
  } else {
    surface_.DrawLine(x1, y1, x2, y2, colour);
    CoverCells(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  }
  if (sheet_) sheet_->AddLine(x1, y1, x2, y2, colour);
  surfaceChanged_ = true;
}

void SurfaceConsole::DrawCircle(double cx, double cy, double radius, int colour) {
  NoteActivity();
  surface_.DrawCircle(cx, cy, radius, colour);
  if (sheet_) sheet_->AddCircle(cx, cy, radius, colour);
  // The absolute value keeps the box upright for a negative radius.
  const double r = std::fabs(radius) + 1;
  CoverCells(cx - r, cy - r, cx + r, cy + r);
  surfaceChanged_ = true;
}

void SurfaceConsole::CoverCellRange(int firstCol, int lastCol, int firstRow, int lastRow) {
  // Columns count from 0 here: 62 to 66 set bits 62 and 63 of `low` and bits 0 to 2 of `high`.
  const std::uint64_t low = BitRange(firstCol, lastCol);
  const std::uint64_t high = BitRange(firstCol - WORD_BITS, lastCol - WORD_BITS);
  for (int r = firstRow; r <= lastRow; ++r) {
    CoveredCells& row = covered_[static_cast<std::size_t>(r)];
    row.low |= low;
    row.high |= high;
  }
}

void SurfaceConsole::CoverCellsOnScreen(int left, int top, int right, int bottom) {
  const int cols = screen_.cols();
  const int rows = screen_.rows();
  const int firstCol = std::max(left - 1, 0) / CELL_WIDTH;
  const int lastCol = std::min(right + 1, cols * CELL_WIDTH - 1) / CELL_WIDTH;
  // The text screen has fewer pixel rows than the surface, so a line at y 450 is clamped to its
  // last row, which keeps the index inside covered_.
  const int firstRow = std::min(std::max(top - 1, 0), rows * CELL_HEIGHT - 1) / CELL_HEIGHT;
  const int lastRow = std::min(bottom + 1, rows * CELL_HEIGHT - 1) / CELL_HEIGHT;
  CoverCellRange(firstCol, lastCol, firstRow, lastRow);
}

void SurfaceConsole::CoverCells(double left, double top, double right, double bottom) {
  // A NaN bound fails the comparisons and so counts as off the screen.
  if (!(right >= -1 && bottom >= -1 && left <= SCREEN_PIXELS_X && top <= SCREEN_PIXELS_Y)) return;
  const auto cellOf = [](double pixel, int cellSize, int cells) {
    // Clamped while still a double, so that a huge coordinate cannot overflow the cast to int.
    const double clamped = std::clamp(pixel, 0.0, static_cast<double>(cells * cellSize - 1));
    return static_cast<int>(clamped) / cellSize;
  };
  const int cols = screen_.cols();
  const int rows = screen_.rows();
  const int firstCol = cellOf(left - 1, CELL_WIDTH, cols);
  const int lastCol = cellOf(right + 1, CELL_WIDTH, cols);
  const int firstRow = cellOf(top - 1, CELL_HEIGHT, rows);
  const int lastRow = cellOf(bottom + 1, CELL_HEIGHT, rows);
  CoverCellRange(firstCol, lastCol, firstRow, lastRow);
}

bool SurfaceConsole::Covered(int row, int col) const {
  const CoveredCells& cells = covered_[static_cast<std::size_t>(row - 1)];
  const int bit = col - 1;
  // Rows and columns count from 1 here, so column 65 is bit 0 of `high`.
  return bit < WORD_BITS ? (cells.low >> bit & 1) != 0 : (cells.high >> (bit - WORD_BITS) & 1) != 0;
}

void SurfaceConsole::Uncover(int row, int col) {
  CoveredCells& cells = covered_[static_cast<std::size_t>(row - 1)];
  const int bit = col - 1;
  if (bit < WORD_BITS) {
    cells.low &= ~(std::uint64_t{1} << bit);
  } else {
    cells.high &= ~(std::uint64_t{1} << (bit - WORD_BITS));
  }
}

void SurfaceConsole::DrawTextCell(int row, int col) {
  const Cell& cell = screen_.At(row, col);
  DrawnCell& drawn = drawn_[static_cast<std::size_t>((row - 1) * screen_.cols() + (col - 1))];
  const bool sameLook =
      IsBlank(cell.ch) ? IsBlank(drawn.ch) : (cell.ch == drawn.ch && cell.colour == drawn.colour);
  if (sameLook && !Covered(row, col)) return;
  surface_.DrawCell(row, col, cell.ch, cell.colour, blinkVisible_ || !Blinks(cell.colour), font_);
  // The real colour is noted even while the blink hides the glyph, so that SetBlinkVisible finds
  // the cell again.
  drawn = DrawnCell{cell.ch, cell.colour};
  Uncover(row, col);
  surfaceChanged_ = true;
}

void SurfaceConsole::ScrollPicture(int rows) {
  const int screenRows = screen_.rows();
  const int cols = screen_.cols();
  // More scrolls than rows empty the whole screen; without the limit the shifts below would run
  // past the tables.
  rows = std::min(rows, screenRows);
  surface_.ScrollUp(rows * CELL_HEIGHT, screenRows * CELL_HEIGHT);
  if (sheet_) sheet_->ScrollUp(rows * CELL_HEIGHT);
  const auto shift = static_cast<std::ptrdiff_t>(rows * cols);
  std::move(drawn_.begin() + shift, drawn_.end(), drawn_.begin());
  std::fill(drawn_.end() - shift, drawn_.end(), DrawnCell{});
  std::move(covered_.begin() + rows, covered_.end(), covered_.begin());
  std::fill(covered_.end() - rows, covered_.end(), CoveredCells{});
  surfaceChanged_ = true;
}

void SurfaceConsole::SetBlinkVisible(bool visible) {
  if (visible == blinkVisible_) return;
  blinkVisible_ = visible;
  const int cols = screen_.cols();
  for (std::size_t i = 0; i < drawn_.size(); ++i) {
    const DrawnCell& drawn = drawn_[i];
    if (!Blinks(drawn.colour) || IsBlank(drawn.ch)) continue;
    // With 80 columns, index 85 is row 2, column 6.
    const int row = static_cast<int>(i) / cols + 1;
    const int col = static_cast<int>(i) % cols + 1;
    surface_.DrawCell(row, col, drawn.ch, drawn.colour, visible, font_);
    surfaceChanged_ = true;
  }
}

void SurfaceConsole::RecordVectors() {
  // A second call keeps what is already recorded; graphics drawn before the first are not in the
  // sheet.
  if (!sheet_) sheet_ = std::make_unique<VectorSheet>();
}

SheetPage SurfaceConsole::VectorPage() const {
  const int rows = screen_.rows();
  const int cols = screen_.cols();
  std::vector<SheetCell> cells;
  cells.reserve(drawn_.size());
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= cols; ++col) {
      const Cell& cell = screen_.At(row, col);
      // A cell drawn after the graphics over it shows nothing of them.
      cells.push_back(SheetCell{cell.ch, cell.colour, !Covered(row, col)});
    }
  }
  return ComposePage(sheet_ ? &sheet_->paths() : nullptr, cells, rows, cols);
}

bool SurfaceConsole::TakeSurfaceChanged() {
  // Read and reset together, so that one change is reported once; the flag starts true, so the
  // first call reports the initial picture.
  const bool changed = surfaceChanged_;
  surfaceChanged_ = false;
  return changed;
}

}  // namespace platform
