// The job sheet: the drawing kept as vectors beside the pixels (paths per colour run, cut at the
// screen, scrolled and forgotten with the screen), the text cells over it, and the SVG and PDF
// files, rendered by rsvg-convert and pdftoppm and compared with the pixels of the screen.
#include "platform/graphics/vector_sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/palette.h"
#include "platform/graphics/render_console.h"
#include "platform/graphics/sheet_files.h"
#include "tests/support/picture.h"
#include "tests/support/run.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::PALETTE;
using test_support::Picture;
using test_support::TempFolder;

struct Draw {
  bool circle = false;
  double a = 0, b = 0, c = 0, d = 0;  // x1 y1 x2 y2, or cx cy radius
  int colour = 2;
};
Draw L(double x1, double y1, double x2, double y2, int colour = 2) {
  return {false, x1, y1, x2, y2, colour};
}
Draw C(double cx, double cy, double radius, int colour = 2) {
  return {true, cx, cy, radius, 0, colour};
}

void Apply(platform::VectorSheet& sheet, const std::vector<Draw>& draws) {
  for (const Draw& draw : draws) {
    if (draw.circle) {
      sheet.AddCircle(draw.a, draw.b, draw.c, draw.colour);
    } else {
      sheet.AddLine(draw.a, draw.b, draw.c, draw.d, draw.colour);
    }
  }
}

// Each path of the SVG as "colour d", each dot as "dot colour x y".
std::vector<std::string> Paths(const std::vector<platform::SheetPath>& paths) {
  platform::SheetPage page;
  page.width = 640;
  page.height = 480;
  page.paths = &paths;
  std::istringstream svg(platform::SheetSvg(page));
  std::vector<std::string> found;
  for (std::string line; std::getline(svg, line);) {
    const std::string dot = "<rect x=\"";
    if (line.rfind(dot, 0) == 0) {
      std::istringstream words(line);
      std::string x, y, size, fill;
      words >> x >> x >> y >> size >> size >> fill;
      found.push_back("dot " + fill.substr(6, 7) + " " + x.substr(3, x.size() - 4) + " " +
                      y.substr(3, y.size() - 4));
      continue;
    }
    const std::string head = "<path stroke=\"";
    if (line.rfind(head, 0) != 0) continue;
    const std::size_t colourEnd = line.find('"', head.size());
    const std::size_t d = line.find("d=\"") + 3;
    found.push_back(line.substr(head.size(), colourEnd - head.size()) + " " +
                    line.substr(d, line.rfind('"') - d));
  }
  return found;
}

TEST(VectorSheet, ChordsThatGoOnAreOnePathPerColourRun) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    std::vector<Draw> draws;
    std::vector<std::string> paths;
  } cases[] = {
      {"chords that go on",
       {L(0, 0, 10, 0), L(10, 0, 10, 10), L(10, 10, 0.25, 10)},
       {"#00AA00 M0.5 0.5l10 0 0 10-9.75 0"}},
      {"a gap starts a new piece of the same path",
       {L(0, 0, 10, 0), L(20, 0, 30, 0)},
       {"#00AA00 M0.5 0.5l10 0M20.5 0.5l10 0"}},
      {"another colour is another path; a blinking colour is its base colour",
       {L(0, 0, 10, 0), L(10, 0, 20, 0, 7), L(20, 0, 30, 0, 23)},
       {"#00AA00 M0.5 0.5l10 0", "#AAAAAA M10.5 0.5l10 0 10 0"}},
      {"cut at the edge; only an uncut end goes on",
       {L(-1e9, 100, 100, 100), L(100, 100, 100, 200), L(100, 200, 100, 1e9), L(100, 1e9, 50, 300)},
       {"#00AA00 M-0.5 100.5l101 0 0 100 0 280M50.5 480.5l0-180"}},
      {"nothing of what misses the screen or is no number",
       {L(700, 10, 800, 10), L(nan, 10, 20, 10), C(2000, 2000, 10), C(100, 100, 1e7)},
       {}},
      {"a point and a tiny circle are one pixel each, filled",
       {L(5, 5, 5, 5), C(9, 9, 0.2), L(9, 9, 20, 9)},
       {"#00AA00 M9.5 9.5l11 0", "dot #00AA00 5 5", "dot #00AA00 9 9"}},
      {"a circle is two half arcs; a line after it starts afresh",
       {L(0, 0, 10, 0, 15), C(10, 0, 3, 15), L(10, 0, 20, 0, 15)},
       {"#FFFFFF M0.5 0.5l10 0M13.5 0.5a3 3 0 1 0-6 0a3 3 0 1 0 6 0zM10.5 0.5l10 0"}},
  };
  for (const auto& c : cases) {
    platform::VectorSheet sheet;
    Apply(sheet, c.draws);
    EXPECT_EQ(Paths(sheet.paths()), c.paths) << c.what;
  }
}

TEST(VectorSheet, ScrollingMovesTheDrawingUpAndDropsWhatLeaves) {
  platform::VectorSheet sheet;
  Apply(sheet, {L(0, 10, 50, 10), L(50, 10, 50, 300), C(300, 20, 5, 15), C(300, 200, 5, 15)});
  sheet.ScrollUp(100);
  EXPECT_EQ(Paths(sheet.paths()),
            (std::vector<std::string>{"#00AA00 M50.5-89.5l0 290",
                                      "#FFFFFF M305.5 100.5a5 5 0 1 0-10 0a5 5 0 1 0 10 0z"}));
  // The caller's coordinates are the moved screen's now: (50, 300) is no longer the end.
  sheet.AddLine(50, 300, 60, 300, 2);
  EXPECT_EQ(Paths(sheet.paths()).back(), "#00AA00 M50.5 300.5l10 0");
  sheet.Forget();
  EXPECT_TRUE(sheet.paths().empty());
}

// The console feeds the sheet only for a sheet file, and forgets and scrolls it with the screen.
TEST(VectorSheet, TheConsoleKeepsTheShownScreensDrawing) {
  std::ostringstream transcript;
  platform::RenderConsole console{platform::RenderScript{}, transcript};
  console.PreparePicture("shot.png");
  EXPECT_FALSE(console.recordsVectors());
  console.PreparePicture("shot.SVG");
  EXPECT_TRUE(console.recordsVectors());

  console.ShowGraphicsScreen();
  console.DrawLine(10, 100, 20, 100, 2);
  EXPECT_EQ(console.VectorPage().height, 480);
  EXPECT_EQ(Paths(*console.VectorPage().paths),
            std::vector<std::string>{"#00AA00 M10.5 100.5l10 0"});
  console.Locate(30, 1);
  console.Print("x", true);  // one row up
  EXPECT_EQ(Paths(*console.VectorPage().paths),
            std::vector<std::string>{"#00AA00 M10.5 84.5l10 0"});
  console.ShowTextScreen();
  EXPECT_EQ(console.VectorPage().height, 400);
  EXPECT_TRUE(console.VectorPage().paths->empty());
  console.DrawLine(10, 100, 20, 100, 2);
  console.Clear();
  EXPECT_TRUE(console.VectorPage().paths->empty());
}

TEST(VectorSheet, TextRunsOfOneColourAndBlanksWhereCellsHideTheGraphics) {
  std::ostringstream transcript;
  platform::RenderConsole console{platform::RenderScript{}, transcript};
  console.PreparePicture("shot.svg");
  console.ShowGraphicsScreen();
  console.DrawLine(0, 24, 639, 24, 2);  // through row 2
  console.DrawLine(0, 40, 639, 40, 2);  // through row 3
  console.Locate(2, 1);
  console.Print(std::string(10, ' '));  // hides the line under these ten cells
  console.Locate(3, 5);
  console.Print("ab");
  console.DrawLine(0, 44, 639, 44, 2);  // over "ab" again: the line shows there
  console.Locate(1, 1);
  console.SetColour(15);
  console.Print("Breite  1");
  console.SetColour(12);
  console.Print(" <W>");
  console.Locate(5, 3);
  console.SetColour(18);  // blinking green
  console.Print("\x84\xC4\x01&");

  const platform::SheetPage page = console.VectorPage();
  ASSERT_EQ(page.blanks.size(), 1u);
  EXPECT_EQ(page.blanks[0].left, 0);
  EXPECT_EQ(page.blanks[0].top, 16);
  EXPECT_EQ(page.blanks[0].width, 80);
  EXPECT_EQ(page.blanks[0].height, 16);
  const struct {
    int left, top, width, colour;
    const char* utf8;
  } texts[] = {
      {0, 0, 72, 15, "Breite  1"},
      {80, 0, 24, 12, "<W>"},
      {32, 32, 16, 7, "ab"},
      {16, 64, 32, 2, "\xC3\xA4\xE2\x94\x80\xE2\x98\xBA&"},
  };
  ASSERT_EQ(page.texts.size(), std::size(texts));
  for (std::size_t i = 0; i < page.texts.size(); ++i) {
    EXPECT_EQ(page.texts[i].left, texts[i].left) << i;
    EXPECT_EQ(page.texts[i].top, texts[i].top) << i;
    EXPECT_EQ(page.texts[i].width, texts[i].width) << i;
    EXPECT_EQ(page.texts[i].colour, texts[i].colour) << i;
    EXPECT_EQ(page.texts[i].utf8, texts[i].utf8) << i;
  }
  const std::string svg = platform::SheetSvg(page);
  EXPECT_NE(svg.find(">Breite  1</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">&lt;W&gt;</text>"), std::string::npos);
  EXPECT_NE(svg.find("\xE2\x98\xBA&amp;</text>"), std::string::npos);
}

// The ink `rgb` at half strength or more, as where a smoothed line's edge fades into black.
bool InkOf(std::uint32_t pixel, std::uint32_t rgb) {
  double dot = 0;
  double square = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    dot += static_cast<double>((pixel >> shift) & 0xFF) * ((rgb >> shift) & 0xFF);
    square += static_cast<double>((rgb >> shift) & 0xFF) * ((rgb >> shift) & 0xFF);
  }
  const double strength = dot / square;
  if (strength < 0.5) return false;
  double off = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double left = ((pixel >> shift) & 0xFF) - strength * ((rgb >> shift) & 0xFF);
    off += left * left;
  }
  return off < 40 * 40;
}

bool InkNear(const Picture& picture, int x, int y, std::uint32_t rgb, int reach) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      if (InkOf(picture.At(x + dx, y + dy), rgb)) return true;
    }
  }
  return false;
}

// A pixel of the picture next to one of another colour: where two lines cross, the exact
// pixels and the smoothed vectors may give the crossing to either line.
bool AtACrossing(const Picture& picture, int x, int y, std::uint32_t rgb) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const std::uint32_t other = picture.At(x + dx, y + dy);
      if (other != rgb && other != 0) return true;
    }
  }
  return false;
}

// Every pixel of `rgb` in rows [top, bottom) of one picture has ink of it within a pixel in
// the other, both ways round (crossings aside); the count of pixels that do not.
int Mismatches(const Picture& pixels, const Picture& rendered, std::uint32_t rgb, int top,
               int bottom) {
  int misses = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      if (pixels.At(x, y) == rgb && !InkNear(rendered, x, y, rgb, 1) &&
          !AtACrossing(pixels, x, y, rgb)) {
        ++misses;
      }
      if (InkOf(rendered.At(x, y), rgb) && !InkNear(pixels, x, y, rgb, 1)) ++misses;
    }
  }
  return misses;
}

TEST(JobSheet, SvgAndPdfRenderWhereThePixelsAre) {
  if (const std::string tool = test_support::MissingTool({"rsvg-convert", "pdftoppm"});
      !tool.empty()) {
    GTEST_SKIP() << tool << " is not installed (rsvg-convert is in librsvg2-bin, pdftoppm in "
                 << "poppler-utils)";
  }
  std::ostringstream transcript;
  platform::RenderConsole console{platform::RenderScript{}, transcript};
  console.PreparePicture("shot.svg");
  console.ShowGraphicsScreen();
  console.DrawLine(0, 240, 639, 240, 7);  // axes
  console.DrawLine(320, 0, 320, 479, 7);
  console.DrawLine(-5000, 1000, 700, 100, 14);  // from far beyond the edge
  for (int i = 0; i < 24; ++i) {                // a polygon of chords, one path
    const double a = i * M_PI / 12;
    const double b = (i + 1) * M_PI / 12;
    console.DrawLine(150 + 80 * std::cos(a), 300 + 80 * std::sin(a), 150 + 80 * std::cos(b),
                     300 + 80 * std::sin(b), 2);
  }
  console.DrawLine(400, 300, 600, 330, 2);  // shallow
  console.DrawCircle(480, 120, 40, 15);
  console.DrawCircle(480, 120, 3, 12);
  console.DrawLine(560, 420, 560, 420, 12);  // one pixel
  console.DrawLine(0, 8, 639, 8, 2);         // under the text of row 1
  console.DrawLine(0, 470, 639, 470, 2);     // under the blanked row 30
  console.Locate(1, 1);
  console.SetColour(15);
  console.Print("Breite  125.00 x H\x94he");
  console.Locate(30, 1);
  console.Print(std::string(79, ' '));
  console.Locate(30, 1);
  console.SetColour(7);
  console.Print("Bytes:    348");

  const TempFolder dir("saw-sheet");
  console.WritePicture((dir / "shot.png").string());
  console.WritePicture((dir / "shot.svg").string());
  console.WritePicture((dir / "shot.pdf").string());
  const test_support::RunResult svg =
      test_support::Run(dir.path(), "rsvg-convert", {"-o", "svg.png", "shot.svg"});
  ASSERT_EQ(svg.status, 0) << svg.err;
  const test_support::RunResult pdf = test_support::Run(
      dir.path(), "pdftoppm", {"-r", "72", "-png", "-singlefile", "shot.pdf", "pdf"});
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  const Picture pixels(dir / "shot.png");
  for (const char* file : {"svg.png", "pdf.png"}) {
    const Picture rendered(dir / file);
    ASSERT_EQ(rendered.width(), 640) << file;
    ASSERT_EQ(rendered.height(), 480) << file;
    // The graphics between the text rows, and row 30 blanked over the line under it.
    for (const int colour : {2, 7, 12, 14, 15}) {
      EXPECT_EQ(Mismatches(pixels, rendered, PALETTE[colour], 16, 464), 0) << file << " " << colour;
    }
    EXPECT_EQ(Mismatches(pixels, rendered, PALETTE[2], 464, 480), 0) << file;
    // The text: ink in the cells of the characters, none in the blank cell between words
    // (where the line under row 1 is hidden too).
    const auto cellInk = [&](int row, int col, std::uint32_t rgb) {
      int ink = 0;
      for (int y = (row - 1) * 16; y < row * 16; ++y) {
        for (int x = (col - 1) * 8; x < col * 8; ++x) ink += InkOf(rendered.At(x, y), rgb);
      }
      return ink;
    };
    EXPECT_GT(cellInk(1, 1, PALETTE[15]), 10) << file;   // B
    EXPECT_GT(cellInk(1, 19, PALETTE[15]), 10) << file;  // ö
    EXPECT_GT(cellInk(30, 1, PALETTE[7]), 10) << file;
    EXPECT_EQ(cellInk(1, 7, PALETTE[2]) + cellInk(1, 7, PALETTE[15]), 0) << file;
    EXPECT_EQ(cellInk(1, 40, PALETTE[2]), 8) << file;  // beyond the text the line shows
  }
}

TEST(JobSheet, AFileThatCannotBeWrittenIsNamed) {
  std::ostringstream transcript;
  platform::RenderConsole console{platform::RenderScript{}, transcript};
  console.PreparePicture("shot.pdf");
  console.ShowGraphicsScreen();
  console.DrawLine(0, 0, 100, 100, 2);
  const TempFolder dir("saw-sheet");
  for (const char* name : {"shot.svg", "shot.pdf", "shot.bmp"}) {
    const std::string file = (dir / "missing" / name).string();
    try {
      console.WritePicture(file);
      ADD_FAILURE() << name << " written";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
    }
  }
}

}  // namespace
