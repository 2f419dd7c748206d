// telban --render to SVG and PDF: the example job's sheet, rasterised by rsvg-convert and
// pdftoppm, shows the contour where the PNG has it and carries the status rows as text; the
// sheet of a long program stays small.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "tests/support/picture.h"

namespace {

namespace fs = std::filesystem;
using e2e::TELBAN;
using test_support::Picture;

constexpr std::uint32_t GREEN = 0x00AA00;  // the path

struct Folder : e2e::TempFolder {
  Folder() : TempFolder("telban-sheet") {
    for (const char* name : {"telban.cfg", "telban.deu", "telban.eng"}) CopyExample(name);
  }
  e2e::RunResult Run(const std::string& program, const std::vector<std::string>& args) const {
    return e2e::Run(path(), program, args, "", 120);
  }
};

// The path's green at half strength or more, as where a smoothed line fades into black.
bool Green(std::uint32_t pixel) {
  const int r = (pixel >> 16) & 0xFF;
  const int g = (pixel >> 8) & 0xFF;
  const int b = pixel & 0xFF;
  return g >= 0x55 && r < g / 3 && b < g / 3;
}

bool GreenNear(const Picture& picture, int x, int y) {
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      if (Green(picture.At(x + dx, y + dy))) return true;
    }
  }
  return false;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

TEST(TelbanJobSheet, TheExampleShowsTheContourWhereThePngHasItAndTheRowsAsText) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  if (const std::string tool = test_support::MissingTool({"rsvg-convert", "pdftoppm", "pdftotext"});
      !tool.empty()) {
    GTEST_SKIP() << tool << " is not installed (rsvg-convert is in librsvg2-bin, pdftoppm and "
                 << "pdftotext in poppler-utils)";
  }
  Folder folder;
  folder.Write("471.CNC", e2e::ReadFile(fs::path(SAW_FIXTURE_DIR) / "nc/471.CNC"));
  for (const char* picture : {"471.png", "471.svg", "471.pdf"}) {
    const e2e::RunResult run = folder.Run(TELBAN, {"--render", picture, "471"});
    ASSERT_EQ(run.status, 0) << picture << "\n" << run.out << run.err;
  }
  const std::string svg = folder.Read("471.svg");
  EXPECT_NE(svg.find(">Breite  125.00 x H\xC3\xB6he   50.00 mm - Lauf komplett</text>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find(">Bytes:    348 Zeilen:"), std::string::npos);
  // The axes, the two marks, the cut and the travel with the saw off (magenta) after it.
  EXPECT_LE(Count(svg, "<path "), 6u) << svg;
  ASSERT_EQ(folder.Run("pdftotext", {"471.pdf", "471.txt"}).status, 0);
  EXPECT_NE(folder.Read("471.txt").find("Breite"), std::string::npos) << folder.Read("471.txt");
  EXPECT_NE(folder.Read("471.txt").find("Bytes:"), std::string::npos);

  ASSERT_EQ(folder.Run("rsvg-convert", {"-o", "svg.png", "471.svg"}).status, 0);
  ASSERT_EQ(folder.Run("pdftoppm", {"-r", "72", "-png", "-singlefile", "471.pdf", "pdf"}).status,
            0);
  const Picture pixels(folder / "471.png");
  ASSERT_EQ(pixels.width(), 640);
  ASSERT_EQ(pixels.height(), 480);
  int contour = 0;
  for (const char* file : {"svg.png", "pdf.png"}) {
    const Picture rendered(folder / file);
    ASSERT_EQ(rendered.width(), 640) << file;
    ASSERT_EQ(rendered.height(), 480) << file;
    int misses = 0;
    contour = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        contour += pixels.At(x, y) == GREEN;
        if (pixels.At(x, y) == GREEN && !GreenNear(rendered, x, y)) ++misses;
        if (Green(rendered.At(x, y)) && !GreenNear(pixels, x, y)) ++misses;
      }
    }
    EXPECT_EQ(misses, 0) << file;
  }
  EXPECT_GT(contour, 400);  // the 125 x 50 mm contour at two pixels a millimetre and more
}

// Straight moves, half circles and turn blocks as pravix writes them, wandering about the
// origin.
std::string LongProgram(int blocks) {
  std::string program = "%4711\r\nN5 (Postprozessor Version 3.4)\r\nN7 R42<>0 M17\r\n";
  for (int i = 0; i < blocks; ++i) {
    const std::string n = std::to_string(10 + 5 * i);
    const std::string sign = (i / 4) % 2 == 0 ? "" : "-";
    const std::string back = (i / 4) % 2 == 0 ? "-" : "";
    switch (i % 4) {
      case 0:
        program += "N" + n + " G1 X" + sign + "37.25 Y0.00 RB:=" + n + "\r\n";
        break;
      case 1:
        program += "N" + n + " G3 X0.00 Y" + sign + "50.00 I0.00 J" + sign +
                   "25.00 A180.00 RB:=" + n + "\r\n";
        break;
      case 2:
        program += "N" + n + " RA:=90.00 TURN RB:=" + n + "\r\n";
        break;
      default:
        program += "N" + n + " G1 X" + back + "37.25 Y" + back + "50.00 RB:=" + n + " A0.00\r\n";
        break;
    }
  }
  return program + "N99999 M30\r\n";
}

TEST(TelbanJobSheet, TheSheetOfTenThousandBlocksStaysSmall) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  if (const std::string tool = test_support::MissingTool({"rsvg-convert", "pdftoppm"});
      !tool.empty()) {
    GTEST_SKIP() << tool << " is not installed";
  }
  Folder folder;
  folder.Write("4711.CNC", LongProgram(10000));
  for (const char* sheet : {"4711.svg", "4711.pdf"}) {
    const e2e::RunResult run = folder.Run(TELBAN, {"--render", sheet, "4711"});
    ASSERT_EQ(run.status, 0) << sheet << "\n" << run.err;
    EXPECT_NE(run.out.find("Zeilen: 10004"), std::string::npos) << run.out;
    EXPECT_LT(fs::file_size(folder.path() / sheet), 2'000'000u) << sheet;
  }
  // The chords of the contour go on in one path, broken only by the mark of each turn block;
  // and it renders.
  EXPECT_LE(Count(folder.Read("4711.svg"), "<path stroke=\"#00AA00\""), 2501u);
  EXPECT_EQ(folder.Run("rsvg-convert", {"-o", "svg.png", "4711.svg"}).status, 0);
  EXPECT_EQ(folder.Run("pdftoppm", {"-r", "72", "-singlefile", "4711.pdf", "pdf"}).status, 0);
}

}  // namespace
