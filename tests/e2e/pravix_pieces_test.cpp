// pravix end to end on contours drawn as loose pieces: the pieces in the contour's order give
// the program of the same contour as one polyline; shuffled and reversed, as a circle, as a
// rounded rectangle and in a block they round-trip through telban --render with the width,
// height and path of the drawing; a gap above the join tolerance, and a contour layer of
// nothing readable, say why no program is written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;
using e2e::TELBAN;

constexpr double PI = 3.14159265358979323846;

struct Converted {
  e2e::RunResult run;
  std::string program;
};

// pravix with the example configuration on the fixture, as TEIL.DXF in `folder`.
Converted Convert(const e2e::TempFolder& folder, const std::string& fixture,
                  std::vector<std::string> options = {}) {
  folder.CopyExample("PRAVIX.CFG");
  fs::remove(folder.path() / "TEIL.CNC");
  folder.Write("TEIL.DXF", e2e::ReadFile(fs::path(SAW_FIXTURE_DIR) / "dxf" / fixture));
  options.push_back("TEIL");
  options.push_back("");  // the blank that asks for no output prompt
  Converted converted;
  converted.run = e2e::Run(folder.path(), SAW_PRAVIX_BIN, options, "", 60);
  converted.program = fs::exists(folder.path() / "TEIL.CNC") ? folder.Read("TEIL.CNC") : "";
  return converted;
}

double NumberBehind(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return NAN;
  return std::strtod(text.c_str() + at + label.size(), nullptr);
}

// The example telban.cfg without the drawing delay, and its German texts with the path in
// metres to seven decimals.
void WriteTelbanFiles(const e2e::TempFolder& folder) {
  std::string config = e2e::ExampleText("telban.cfg");
  config.replace(config.find("\r\n1000        23"), 15, "\r\n0           23");
  folder.Write("telban.cfg", config);
  std::string texts = e2e::ExampleText("telban.deu");
  texts.replace(texts.find("Weg:####.### m"), 14, "Weg:####.####### m");
  folder.Write("telban.deu", texts);
}

TEST(PravixPieces, PiecesInOrderGiveTheProgramOfThePolyline) {
  e2e::TempFolder folder("pravix-pieces");
  for (const std::string twin : {"pieces_slot", "pieces_block"}) {
    const Converted polyline = Convert(folder, twin + "_lw.dxf");
    ASSERT_EQ(0, polyline.run.status) << polyline.run.err;
    const Converted pieces = Convert(folder, twin + "_lines.dxf");
    ASSERT_EQ(0, pieces.run.status) << pieces.run.err;
    EXPECT_EQ(polyline.program, pieces.program) << twin;
    EXPECT_NE(std::string::npos, pieces.run.out.find("1 Polylinie(n), dvon  1 geschlossen."));
    EXPECT_NE(std::string::npos,
              pieces.run.out.find("Kontur-Layer: 4 Stück(e) zu 1 Polylinie(n) verbunden."))
        << pieces.run.out;
    // A drawing of polylines only shows no such row.
    EXPECT_EQ(std::string::npos, polyline.run.out.find("Kontur-Layer:")) << polyline.run.out;
  }
}

TEST(PravixPieces, RoundTripMeasuresTheDrawnContour) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  struct Case {
    const char* fixture = "";
    double width = 0, height = 0, path = 0;
  };
  const Case cases[] = {
      {"pieces_slot_lw.dxf", 90, 30, 120 + 30 * PI},
      {"pieces_slot_lines.dxf", 90, 30, 120 + 30 * PI},
      {"pieces_slot_shuffled.dxf", 90, 30, 120 + 30 * PI},
      {"pieces_block_lines.dxf", 30, 90, 120 + 30 * PI},
      {"pieces_circle.dxf", 100, 100, 100 * PI},
      {"pieces_rounded_rectangle.dxf", 80, 50, 220 + 10 * PI},
  };
  for (const Case& c : cases) {
    e2e::TempFolder folder("pravix-pieces-roundtrip");
    const Converted pravix = Convert(folder, c.fixture);
    ASSERT_EQ(0, pravix.run.status) << c.fixture << pravix.run.out << pravix.run.err;
    WriteTelbanFiles(folder);
    const e2e::RunResult run = e2e::Run(folder.path(), TELBAN, {"--render", "cut.png", "TEIL"});
    ASSERT_EQ(0, run.status) << c.fixture << run.out << run.err;
    EXPECT_NEAR(c.width, NumberBehind(run.out, "Konturbreite:"), 0.005) << c.fixture << run.out;
    EXPECT_NEAR(c.height, NumberBehind(run.out, "Konturhöhe  :"), 0.005) << c.fixture;
    EXPECT_NEAR(c.path, NumberBehind(run.out, "Weg:") * 1000, 1e-3) << c.fixture;
  }
}

TEST(PravixPieces, GapAboveTheToleranceSaysWhy) {
  e2e::TempFolder folder("pravix-pieces-gap");
  const Converted open = Convert(folder, "pieces_gap.dxf");
  EXPECT_EQ(1, open.run.status);
  EXPECT_EQ("", open.program);
  EXPECT_NE(std::string::npos, open.run.err.find("Keine gemeinsame Kontur")) << open.run.err;
  EXPECT_NE(std::string::npos,
            open.run.err.find("Lücke von 0.011 mm zwischen Konturstücken bei X 0.011 Y 0.000 "
                              "nicht verbunden (Verbindungstoleranz 0.01 mm, --join-tolerance)."))
      << open.run.err;

  const Converted joined = Convert(folder, "pieces_gap.dxf", {"--join-tolerance", "0.02"});
  EXPECT_EQ(0, joined.run.status) << joined.run.err;
  EXPECT_NE(std::string::npos, joined.run.out.find("1 Polylinie(n), dvon  1 geschlossen."));
  EXPECT_NE(std::string::npos, joined.program.find(" G1 "));
}

TEST(PravixPieces, WhatIsNotReadIsSaid) {
  e2e::TempFolder folder("pravix-pieces-unread");
  const Converted rounded = Convert(folder, "pieces_rounded_rectangle.dxf");
  EXPECT_NE(std::string::npos,
            rounded.run.out.find(
                "Kontur-Layer: 8 Stück(e) zu 1 Polylinie(n) verbunden; nicht gelesen: 1 TEXT."))
      << rounded.run.out;

  const Converted unread = Convert(folder, "unread_only.dxf");
  EXPECT_EQ(1, unread.run.status);
  EXPECT_NE(std::string::npos,
            unread.run.err.find("Keine Kontur gefunden; auf dem Kontur-Layer nicht gelesen: 1 "
                                "TEXT, 1 MTEXT, 1 HATCH, 1 3DFACE, 1 POINT"))
      << unread.run.err;
}

TEST(PravixPieces, CurvesAreCutAsArcs) {
  e2e::TempFolder folder("pravix-pieces-curves");
  for (const char* fixture : {"curve_ellipses.dxf", "curve_splines.dxf"}) {
    const Converted curve = Convert(folder, fixture);
    EXPECT_EQ(0, curve.run.status) << fixture << curve.run.err;
    EXPECT_NE(std::string::npos, curve.program.find(" G3 ")) << fixture;
    EXPECT_NE(std::string::npos, curve.run.out.find("2 Polylinie(n), dvon  2 geschlossen."));
  }
}

TEST(PravixPieces, UnitsNoticeOnTheScreen) {
  e2e::TempFolder folder("pravix-pieces-units");
  const Converted inch = Convert(folder, "units_inch.dxf");
  EXPECT_EQ(0, inch.run.status);
  EXPECT_NE(std::string::npos,
            inch.run.out.find(
                "\nZeichnung in Zoll, PRAVIX.CFG Zeile 15 = 1000: Maße als Millimeter gelesen\n"))
      << inch.run.out;
}

}  // namespace
