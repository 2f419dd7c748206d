// The frame of colour indices: lines cut to the screen, circle outlines, cells of the Unifont
// glyphs, and the picture written through the palette as PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/graphics/cairo_surface.h"
#include "platform/graphics/cell_font.h"
#include "platform/graphics/line_clip.h"
#include "platform/graphics/palette.h"
#include "tests/support/files.h"
#include "tests/support/picture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::PALETTE;
using platform::Surface;

// DrawLine() and its kin take a colour index, but Pixel() gives back the palette's colour, so a
// test draws with 2 and compares with PALETTE[2].
constexpr std::uint32_t GREEN = PALETTE[2];
constexpr std::uint32_t BLACK = PALETTE[0];

// A line, the verdict expected of ClipLine() and the ends expected afterwards. For a rejected line
// the c-values repeat the input, so the table also demands that a rejection leaves the ends alone.
struct ClipCase {
  const char* what = "";
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool visible = false;
  double cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
};

TEST(LineClip, CutsToTheBoxOrRejects) {
  const platform::ClipBox box{0, 0, 100, 50};
  // The slanting cases meet the box at its corners: (-50, -25)-(150, 75) rises 1 in 2, so it
  // enters at (0, 0) and leaves at (100, 50), although both ends lie outside on both axes.
  const ClipCase cases[] = {
      {"inside stays", 10, 10, 90, 40, true, 10, 10, 90, 40},
      {"right end cut", 50, 25, 150, 25, true, 50, 25, 100, 25},
      {"both ends far away", -1e7, 10, 1e7, 10, true, 0, 10, 100, 10},
      {"diagonal through a corner region", -50, -25, 150, 75, true, 0, 0, 100, 50},
      {"end millions away keeps its slope", 0, 0, 2e6, 1e6, true, 0, 0, 100, 50},
      {"left of the box", -20, 5, -10, 45, false, -20, 5, -10, 45},
      {"passes above", -10, -5, 110, -1, false, -10, -5, 110, -1},
      {"a point inside", 5, 5, 5, 5, true, 5, 5, 5, 5},
  };
  for (const ClipCase& c : cases) {
    // ClipLine() moves the ends in place, so it works on copies and the table keeps the input.
    double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    EXPECT_EQ(platform::ClipLine(x1, y1, x2, y2, box), c.visible) << c.what;
    EXPECT_NEAR(x1, c.cx1, 1e-9) << c.what;
    EXPECT_NEAR(y1, c.cy1, 1e-9) << c.what;
    EXPECT_NEAR(x2, c.cx2, 1e-9) << c.what;
    EXPECT_NEAR(y2, c.cy2, 1e-9) << c.what;
  }
  // NaN fails every ordered comparison, so a test for "outside" alone would let it pass as inside;
  // a rejection is demanded.
  double nan = std::nan("");
  double y = 0, x2 = 1, y2 = 1;
  EXPECT_FALSE(platform::ClipLine(nan, y, x2, y2, box));
}

// Scans the whole frame, so an expected count catches stray pixels as well as missing ones.
int CountColour(const Surface& surface, std::uint32_t colour) {
  int count = 0;
  for (int y = 0; y < platform::SCREEN_PIXELS_Y; ++y) {
    for (int x = 0; x < platform::SCREEN_PIXELS_X; ++x) count += surface.Pixel(x, y) == colour;
  }
  return count;
}

TEST(Surface, LinesIncludeBothEndPixels) {
  Surface surface;
  // Columns 10 to 19 with both ends counted make 10 pixels; leaving out an end would give 9.
  surface.DrawLine(10, 20, 19, 20, 2);
  EXPECT_EQ(CountColour(surface, GREEN), 10);
  EXPECT_EQ(surface.Pixel(10, 20), GREEN);
  EXPECT_EQ(surface.Pixel(19, 20), GREEN);
  EXPECT_EQ(surface.Pixel(9, 20), BLACK);
  EXPECT_EQ(surface.Pixel(20, 20), BLACK);

  Surface diagonal;
  diagonal.DrawLine(0, 0, 9, 9, 2);
  EXPECT_EQ(CountColour(diagonal, GREEN), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(diagonal.Pixel(i, i), GREEN) << i;
}

TEST(Surface, CoordinatesAreRoundedToThePixel) {
  Surface surface;
  // 4.6 goes up to 5 and 7.4 down to 7; two equal ends leave a single dot.
  surface.DrawLine(4.6, 7.4, 4.6, 7.4, 12);
  EXPECT_EQ(surface.Pixel(5, 7), PALETTE[12]);
  EXPECT_EQ(CountColour(surface, PALETTE[12]), 1);
}

TEST(Surface, LinesReachingFarOffTheScreenAreStillDrawn) {
  Surface surface;
  surface.DrawLine(-1e7, 100, 1e7, 100, 2);
  EXPECT_EQ(CountColour(surface, GREEN), platform::SCREEN_PIXELS_X);
  Surface steep;
  steep.DrawLine(320, -5e8, 320, 5e8, 2);
  EXPECT_EQ(CountColour(steep, GREEN), platform::SCREEN_PIXELS_Y);
  // Sloping lines with an end beyond about 8 million pixels, where Cairo drew nothing.
  Surface diagonal;
  // The slope is 3/4: 400 gives 300 and 636 gives 477. At column 639 the row is 479.25, still on
  // the screen, so all 640 columns hold one pixel.
  diagonal.DrawLine(0, 0, 1e7, 7.5e6, 2);
  EXPECT_EQ(diagonal.Pixel(400, 300), GREEN);
  EXPECT_EQ(diagonal.Pixel(636, 477), GREEN);
  EXPECT_EQ(CountColour(diagonal, GREEN), 640);
  Surface shallow;
  // Over the 630 columns from 10 to 639 the line falls by only about 0.63 of a row, so it stays on
  // the screen and sets one pixel in each.
  shallow.DrawLine(10, 10, 1e8, 10 + 1e5, 2);
  EXPECT_EQ(CountColour(shallow, GREEN), 630);
  // An end beyond the exact integer range (cut in double precision first), from either end:
  // the pixels of the same slope drawn from near ends.
  Surface nearEnds;
  // 640 / 960 is the same 2/3 as 2e18 / 3e18, and this end is near enough to need no cut in double
  // precision.
  nearEnds.DrawLine(0, 0, 960, 640, 2);
  for (const bool reversed : {false, true}) {
    Surface farEnd;
    if (reversed) {
      farEnd.DrawLine(3e18, 2e18, 0, 0, 2);
    } else {
      farEnd.DrawLine(0, 0, 3e18, 2e18, 2);
    }
    for (int y = 0; y < platform::SCREEN_PIXELS_Y; ++y) {
      for (int x = 0; x < platform::SCREEN_PIXELS_X; ++x) {
        // ASSERT stops at the first differing pixel; EXPECT could report thousands for one wrong
        // line.
        ASSERT_EQ(farEnd.Pixel(x, y), nearEnds.Pixel(x, y)) << x << "," << y << " " << reversed;
      }
    }
  }
  Surface huge;
  // 1e300 fits no 64-bit integer, so the end has to be cut before it is converted. Columns 10 to
  // 639 remain.
  huge.DrawLine(10, 100, 1e300, 100, 2);
  EXPECT_EQ(CountColour(huge, GREEN), platform::SCREEN_PIXELS_X - 10);
  Surface outside;
  // The rows span the screen but x stays negative throughout, so nothing may wrap round into a
  // visible column.
  outside.DrawLine(-100, -100, -10, 700, 2);
  EXPECT_EQ(CountColour(outside, GREEN), 0);
}

TEST(Surface, CircleOutlines) {
  Surface surface;
  surface.DrawCircle(100, 100, 10, 15);
  const std::uint32_t white = PALETTE[15];
  EXPECT_EQ(surface.Pixel(110, 100), white);
  EXPECT_EQ(surface.Pixel(90, 100), white);
  EXPECT_EQ(surface.Pixel(100, 110), white);
  EXPECT_EQ(surface.Pixel(100, 90), white);
  EXPECT_EQ(surface.Pixel(100, 100), BLACK);  // an outline, not a disc
  EXPECT_EQ(surface.Pixel(112, 100), BLACK);
  // One octant of radius 10 covers about 7 rows, so a thin outline has about 8 x 7 = 56 pixels.
  // The bounds leave some room, while a filled disc of about 314 fails.
  const int ring = CountColour(surface, white);
  EXPECT_GT(ring, 50);
  EXPECT_LT(ring, 100);

  Surface dot;
  dot.DrawCircle(50, 60, 0, 15);
  EXPECT_EQ(dot.Pixel(50, 60), white);
  EXPECT_EQ(CountColour(dot, white), 1);

  // Clipped at the edge: the visible half of a circle about a point left of the screen.
  Surface edge;
  // The rightmost point is -5 + 20 = 15, the one checked below.
  edge.DrawCircle(-5, 240, 20, 15);
  EXPECT_EQ(edge.Pixel(15, 240), white);
  Surface far;
  far.DrawCircle(-1e9, 240, 20, 15);
  EXPECT_EQ(CountColour(far, white), 0);
}

TEST(Surface, EveryPixelStaysInThePalette) {
  Surface surface;
  // Lines and circles cross in many colours on purpose: smoothed edges or blending would leave
  // mixed colours that the palette lacks.
  for (int i = 0; i < 40; ++i) {
    surface.DrawLine(3 * i, 7, 600 - 11 * i, 470 - 5 * i, i % 16);
    surface.DrawCircle(320, 240, 3 + 5 * i, (i + 3) % 16);
  }
  const platform::CellFont font;
  // 80 characters to a row put the 256 codes into rows 1 to 4; rows and columns count from 1. The
  // colours run from 1 to 15, so no glyph is drawn black on black.
  for (int ch = 0; ch < 256; ++ch)
    surface.DrawCell(1 + ch / 80, 1 + ch % 80, ch, 1 + ch % 15, true, font);
  const std::set<std::uint32_t> palette(PALETTE.begin(), PALETTE.end());
  for (int y = 0; y < platform::SCREEN_PIXELS_Y; ++y) {
    for (int x = 0; x < platform::SCREEN_PIXELS_X; ++x) {
      ASSERT_TRUE(palette.count(surface.Pixel(x, y))) << x << "," << y;
    }
  }
}

TEST(CellFont, UnifontFillsTheCellExactly) {
  const platform::CellFont font;
  // The exact bit patterns below hold for Unifont. If another font was found, this line names its
  // file before the rows fail.
  EXPECT_NE(font.fontFile().find("unifont"), std::string::npos) << font.fontFile();
  // A glyph has one byte per pixel row, so 0xFF is a row set across all eight columns.
  for (int y = 0; y < platform::CELL_HEIGHT; ++y) {
    EXPECT_EQ(font.Glyph(0xDB)[y], 0xFF) << "full block, row " << y;
    EXPECT_EQ(font.Glyph(' ')[y], 0) << "blank, row " << y;
    EXPECT_EQ(font.Glyph(0xDF)[y], y < 8 ? 0xFF : 0) << "upper half block, row " << y;
  }
}

TEST(CellFont, Cp437CharactersHaveTheirOwnGlyphs) {
  const platform::CellFont font;
  // a, ä, ö, ü, ß, °, the box corner, a smiley: each drawn, and the umlauts unlike their letters.
  for (int ch : {int{'a'}, 0x84, 0x94, 0x81, 0xE1, 0xF8, 0xC9, 0x01}) {
    // Counts the set bits over all 16 rows; more than three means that the glyph is not blank.
    int set = 0;
    for (int y = 0; y < 16; ++y)
      set += __builtin_popcount(font.Glyph(static_cast<unsigned char>(ch))[y]);
    EXPECT_GT(set, 3) << int(ch);
  }
  // An umlaut that fell back to its plain letter would pass the count above but fails here.
  EXPECT_NE(font.Glyph('a'), font.Glyph(0x84));
  EXPECT_NE(font.Glyph('o'), font.Glyph(0x94));
  EXPECT_NE(font.Glyph('u'), font.Glyph(0x81));
  EXPECT_NE(font.Glyph('B'), font.Glyph(0xE1));
}

// The data member hides the base's function of the same name, so tests write dir.path without a
// call. The base is constructed first, so path() can be asked when the member is initialised.
struct TempDir : test_support::TempFolder {
  TempDir() : TempFolder("saw-surface") {}
  const fs::path& path = TempFolder::path();
};

TEST(Surface, WritesThePngThatItShows) {
  Surface surface;
  surface.DrawLine(0, 0, 639, 399, 14);
  surface.DrawLine(0, 450, 639, 450, 2);
  const TempDir dir;
  // The ending is in capitals here: its case must not matter.
  const std::string file = (dir.path / "shot.PNG").string();
  // Only the upper 400 of the 480 rows are written, so the line at row 450 is not in the picture.
  surface.WriteImage(file, 400);
  const test_support::Picture image(file);
  ASSERT_TRUE(image.ok());
  EXPECT_EQ(image.width(), 640);
  EXPECT_EQ(image.height(), 400);  // the text screen's height
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(image.At(x, y), surface.Pixel(x, y)) << x << "," << y;
    }
  }
}

// Vectors come from the job sheet; the surface writes its pixels as PNG only.
TEST(Surface, RefusesEndingsOtherThanPng) {
  Surface surface;
  surface.DrawCircle(320, 240, 100, 15);
  const TempDir dir;
  EXPECT_THROW(surface.WriteImage((dir.path / "shot.svg").string(), 480), std::runtime_error);
  EXPECT_THROW(surface.WriteImage((dir.path / "shot.bmp").string(), 480), std::runtime_error);
  // The ending is right but the folder does not exist: a failed write has to throw as well.
  EXPECT_THROW(surface.WriteImage((dir.path / "missing" / "shot.png").string(), 480),
               std::runtime_error);
  EXPECT_FALSE(fs::exists(dir.path / "shot.svg"));
}

}  // namespace
