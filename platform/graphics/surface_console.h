#pragma once
// The part of telban's consoles that draws: the virtual text screen and the graphics in one
// 640 x 480 surface. A cell is drawn into the surface when it is printed, as the VGA did, and
// only when its look changes or graphics were drawn over it. The window and the render mode
// add the keyboard, the timing and the sound.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/console/colours.h"
#include "platform/graphics/cairo_surface.h"
#include "platform/graphics/cell_font.h"
#include "platform/graphics/graphics_console.h"
#include "platform/graphics/vector_sheet.h"

namespace platform {

constexpr int TEXT_SCREEN_ROWS = 25;
constexpr int GRAPHICS_SCREEN_ROWS = 30;
constexpr int SCREEN_COLUMNS = 80;

class SurfaceConsole : public GraphicsConsole {
 public:
  SurfaceConsole();

  void Clear() override;
  void Locate(int row, int col) override;
  void SetColour(int colour) override;
  void Print(const std::string& cp437Text, bool newLine = false) override;

  void ShowTextScreen() override;
  void ShowGraphicsScreen() override;
  bool graphicsShown() const override { return graphics_; }
  void DrawLine(double x1, double y1, double x2, double y2, int colour) override;
  void DrawCircle(double cx, double cy, double radius, int colour) override;

  const Surface& surface() const { return surface_; }
  const CellFont& font() const { return font_; }
  // Pixel rows in use: 400 on the text screen (25 rows of 16), 480 on the graphics screen.
  int shownHeight() const { return screen_.rows() * CELL_HEIGHT; }
  // Cells of a blinking colour show their glyph only while `visible` is true.
  void SetBlinkVisible(bool visible);

  // From now on the graphics are also kept as vectors, for a job sheet of the shown screen.
  void RecordVectors();
  bool recordsVectors() const { return sheet_ != nullptr; }
  // The shown screen as a sheet: what was recorded, under the text cells as they stand.
  SheetPage VectorPage() const;

 protected:
  // Called before the shown screen is cleared or replaced, while its text still stands.
  virtual void OnScreenLeaving() {}

  // Everything shown or done except a key poll counts as activity: a wait answered again and
  // again with none in between waits for a key that never comes.
  void NoteActivity() { ++activity_; }
  std::uint64_t activity() const { return activity_; }

  // True once after the picture changed.
  bool TakeSurfaceChanged();

 private:
  struct DrawnCell {
    unsigned char ch = ' ';
    std::uint8_t colour = COLOUR_GREY;
  };
  // The cells of one row that graphics were drawn over since they were drawn, a bit a column
  // (columns 1 to 64 in `low`): a line marks its few cells with two masks.
  struct CoveredCells {
    std::uint64_t low = 0, high = 0;
  };

  void SwitchScreen(int rows, bool graphics);
  void ForgetCells();
  void DrawTextCell(int row, int col);
  void CoverCells(double left, double top, double right, double bottom);
  // The same for a box of whole pixels on the screen.
  void CoverCellsOnScreen(int left, int top, int right, int bottom);
  // Marks the cells of the given columns and rows (both ends included).
  void CoverCellRange(int firstCol, int lastCol, int firstRow, int lastRow);
  bool Covered(int row, int col) const;  // from 1
  void Uncover(int row, int col);
  void ScrollPicture(int rows);

  CellFont font_;
  Surface surface_;
  std::vector<DrawnCell> drawn_;
  std::vector<CoveredCells> covered_;  // one a row
  std::unique_ptr<VectorSheet> sheet_;
  bool graphics_ = false;
  bool blinkVisible_ = true;
  bool surfaceChanged_ = true;
  std::uint64_t activity_ = 0;
};

}  // namespace platform
