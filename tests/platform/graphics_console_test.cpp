// The drawing console shared by the window and the render mode: cells drawn into the surface
// as they are printed, graphics and text on one screen, blinking, scrolling, screen switches.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/graphics/palette.h"
#include "platform/graphics/render_console.h"

namespace {

using platform::CELL_HEIGHT;
using platform::CELL_WIDTH;
using platform::PALETTE;

class SurfaceConsoleTest : public ::testing::Test {
 protected:
  std::ostringstream transcript;
  platform::RenderConsole console{platform::RenderScript{}, transcript};

  // True when the cell shows `ch` in `colour` on black, pixel for pixel.
  bool CellShows(int row, int col, unsigned char ch, int colour) const {
    for (int y = 0; y < CELL_HEIGHT; ++y) {
      for (int x = 0; x < CELL_WIDTH; ++x) {
        const bool set = console.font().PixelSet(ch, x, y);
        const std::uint32_t want = set ? PALETTE[colour & 15] : PALETTE[0];
        if (console.surface().Pixel((col - 1) * CELL_WIDTH + x, (row - 1) * CELL_HEIGHT + y) !=
            want) {
          return false;
        }
      }
    }
    return true;
  }
};

TEST_F(SurfaceConsoleTest, PrintedCharactersAreDrawnInTheirColour) {
  console.Locate(3, 5);
  console.SetColour(14);
  console.Print("A\x84\xE1");  // A, ä, ß
  EXPECT_TRUE(CellShows(3, 5, 'A', 14));
  EXPECT_TRUE(CellShows(3, 6, 0x84, 14));
  EXPECT_TRUE(CellShows(3, 7, 0xE1, 14));
  EXPECT_TRUE(CellShows(3, 8, ' ', 14));
  console.Locate(3, 5);
  console.SetColour(4);
  console.Print("B");
  EXPECT_TRUE(CellShows(3, 5, 'B', 4));
  EXPECT_TRUE(CellShows(3, 6, 0x84, 14));
}

TEST_F(SurfaceConsoleTest, TextAndGraphicsOverdrawEachOtherInOrder) {
  console.ShowGraphicsScreen();
  // A line through rows 1 and 2; then blanks over row 1 erase it there, as on the VGA.
  console.DrawLine(0, 8, 639, 8, 2);
  console.DrawLine(0, 24, 639, 24, 2);
  console.Locate(1, 1);
  console.Print(std::string(40, ' '));
  EXPECT_EQ(console.surface().Pixel(100, 8), PALETTE[0]);
  EXPECT_EQ(console.surface().Pixel(400, 8), PALETTE[2]);  // not printed over
  EXPECT_EQ(console.surface().Pixel(100, 24), PALETTE[2]);
  // A line drawn after the text lies over it.
  console.Locate(2, 1);
  console.SetColour(15);
  console.Print("\xDB");
  EXPECT_TRUE(CellShows(2, 1, 0xDB, 15));
  console.DrawLine(0, 20, 7, 20, 12);
  EXPECT_EQ(console.surface().Pixel(3, 20), PALETTE[12]);
  EXPECT_EQ(console.surface().Pixel(3, 21), PALETTE[15]);
}

TEST_F(SurfaceConsoleTest, BlinkingCellsHideTheirGlyphInTheDarkPhase) {
  console.Locate(10, 20);
  console.SetColour(31);
  console.Print("\xDB");
  console.SetColour(15);
  console.Print("\xDB");
  EXPECT_TRUE(CellShows(10, 20, 0xDB, 15));
  console.SetBlinkVisible(false);
  EXPECT_TRUE(CellShows(10, 20, ' ', 15));
  EXPECT_TRUE(CellShows(10, 21, 0xDB, 15));
  console.Locate(11, 1);
  console.SetColour(31);
  console.Print("X");  // printed in the dark phase: dark too
  EXPECT_TRUE(CellShows(11, 1, ' ', 15));
  console.SetBlinkVisible(true);
  EXPECT_TRUE(CellShows(10, 20, 0xDB, 15));
  EXPECT_TRUE(CellShows(11, 1, 'X', 15));
}

TEST_F(SurfaceConsoleTest, PrintingPastTheLastRowScrollsThePicture) {
  for (int row = 1; row <= 25; ++row) {
    console.Print(std::string(1, static_cast<char>('A' + row - 1)), row < 25);
  }
  EXPECT_TRUE(CellShows(1, 1, 'A', 7));
  EXPECT_TRUE(CellShows(25, 1, 'Y', 7));
  console.Print("", true);  // a line end on the last row scrolls
  EXPECT_TRUE(CellShows(1, 1, 'B', 7));
  EXPECT_TRUE(CellShows(24, 1, 'Y', 7));
  EXPECT_TRUE(CellShows(25, 1, ' ', 7));
  // Text that wraps past the end of the last row.
  console.Locate(25, 79);
  console.Print("xyz");
  EXPECT_TRUE(CellShows(24, 79, 'x', 7));
  EXPECT_TRUE(CellShows(24, 80, 'y', 7));
  EXPECT_TRUE(CellShows(25, 1, 'z', 7));
  EXPECT_TRUE(CellShows(23, 1, 'Y', 7));
}

TEST_F(SurfaceConsoleTest, SwitchingScreensClearsAndSetsTheRows) {
  console.Print("text screen");
  EXPECT_FALSE(console.graphicsShown());
  EXPECT_EQ(console.shownHeight(), 400);
  console.ShowGraphicsScreen();
  EXPECT_TRUE(console.graphicsShown());
  EXPECT_EQ(console.screen().rows(), 30);
  EXPECT_EQ(console.shownHeight(), 480);
  EXPECT_TRUE(CellShows(1, 1, ' ', 7));
  console.Locate(30, 80);
  console.SetColour(10);
  console.Print("#");
  EXPECT_TRUE(CellShows(30, 80, '#', 10));
  console.DrawCircle(320, 240, 50, 13);
  console.Clear();
  EXPECT_EQ(console.surface().Pixel(370, 240), PALETTE[0]);
  EXPECT_TRUE(CellShows(30, 80, ' ', 10));
  console.ShowTextScreen();
  EXPECT_EQ(console.screen().rows(), 25);
}

}  // namespace
