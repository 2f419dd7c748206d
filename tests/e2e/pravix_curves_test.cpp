// pravix end to end on curves and pieces as CAD users draw them: a full ELLIPSE whose end is
// 2 pi rounded up, pieces drawn twice (taken once, the program of the plain twin), and an open
// fit-point SPLINE whose ends meet and a glyph outline of LINEs and cubic SPLINEs, round-tripped
// through telban --render to the size ezdxf's own construction of the curves gives.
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

struct Converted {
  e2e::RunResult run;
  std::string program;
};

Converted Convert(const e2e::TempFolder& folder, const std::string& fixture) {
  folder.CopyExample("PRAVIX.CFG");
  fs::remove(folder.path() / "TEIL.CNC");
  folder.Write("TEIL.DXF", e2e::ReadFile(fs::path(SAW_FIXTURE_DIR) / "dxf" / fixture));
  Converted converted;
  converted.run = e2e::Run(folder.path(), SAW_PRAVIX_BIN, {"TEIL", ""}, "", 60);
  converted.program = fs::exists(folder.path() / "TEIL.CNC") ? folder.Read("TEIL.CNC") : "";
  return converted;
}

double NumberBehind(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return NAN;
  return std::strtod(text.c_str() + at + label.size(), nullptr);
}

TEST(PravixCurves, TwinsGiveThePlainProgram) {
  struct Twin {
    const char* fixture = "";
    const char* plain = "";
    const char* row = "";
  };
  const Twin twins[] = {
      {"curve_ellipse_rounded.dxf", "curve_ellipse_plain.dxf",
       "Kontur-Layer: 1 Stück(e) zu 1 Polylinie(n) verbunden."},
      {"pieces_twice_r12.dxf", "pieces_twice_plain.dxf",
       "Kontur-Layer: 6 Stück(e) zu 1 Polylinie(n) verbunden, 1 doppelte ausgelassen."},
      {"pieces_twice_lw.dxf", "pieces_twice_plain.dxf",
       "Kontur-Layer: 6 Stück(e) zu 1 Polylinie(n) verbunden, 1 doppelte ausgelassen."},
  };
  e2e::TempFolder folder("pravix-curves");
  for (const Twin& t : twins) {
    const Converted plain = Convert(folder, t.plain);
    ASSERT_EQ(0, plain.run.status) << t.plain << plain.run.err;
    const Converted twin = Convert(folder, t.fixture);
    ASSERT_EQ(0, twin.run.status) << t.fixture << twin.run.err;
    EXPECT_EQ(plain.program, twin.program) << t.fixture;
    EXPECT_NE(std::string::npos, twin.run.out.find(t.row)) << t.fixture << twin.run.out;
    EXPECT_NE(std::string::npos, twin.run.out.find("1 Polylinie(n), dvon  1 geschlossen."))
        << t.fixture;
  }
  // The plain slot has nothing twice and says nothing of it.
  EXPECT_EQ(std::string::npos, Convert(folder, "pieces_twice_plain.dxf").run.out.find("doppelte"));
}

// The size the generator wrote into the drawing's comments ("size W H").
void SizeInComments(const std::string& drawing, double& width, double& height) {
  const std::size_t at = drawing.find("\nsize ");
  ASSERT_NE(std::string::npos, at);
  char* rest = nullptr;
  width = std::strtod(drawing.c_str() + at + 6, &rest);
  height = std::strtod(rest, nullptr);
}

TEST(PravixCurves, CurvesRoundTripToTheSizeOfTheirConstruction) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  for (const char* fixture :
       {"curve_fit_corner.dxf", "curve_glyph.dxf", "curve_ellipse_rounded.dxf"}) {
    e2e::TempFolder folder("pravix-curves-roundtrip");
    const Converted pravix = Convert(folder, fixture);
    ASSERT_EQ(0, pravix.run.status) << fixture << pravix.run.out << pravix.run.err;
    EXPECT_NE(std::string::npos, pravix.run.out.find("1 Polylinie(n), dvon  1 geschlossen."))
        << fixture;
    folder.CopyExample("telban.cfg");
    folder.CopyExample("telban.deu");
    const e2e::RunResult run = e2e::Run(folder.path(), TELBAN, {"--render", "cut.png", "TEIL"});
    ASSERT_EQ(0, run.status) << fixture << run.out << run.err;
    double width = 0, height = 0;
    SizeInComments(e2e::ReadFile(fs::path(SAW_FIXTURE_DIR) / "dxf" / fixture), width, height);
    // The fit's tolerance, and the hundredths of the program's I and J, which shift flat arcs
    // by a few hundredths.
    EXPECT_NEAR(width, NumberBehind(run.out, "Konturbreite:"), 0.05) << fixture << run.out;
    EXPECT_NEAR(height, NumberBehind(run.out, "Konturhöhe  :"), 0.05) << fixture;
  }
}

// A saw point on a fitted curve gets a vertex at its foot: the cut reaches it exactly, up to
// the hundredths of the program's moves, where the fit's own vertices stand up to the saw point
// tolerance (0.5 mm) away from it. The letter B of saw point 2 is written where the machine
// stands on it.
TEST(PravixCurves, TheCutReachesASawPointOnAnEllipse) {
  struct Case {
    const char* fixture = "";
    double dx = 0, dy = 0;  // from saw point 1 to saw point 2
  };
  for (const Case& c : {Case{"curve_saw_point_on_ellipse.dxf", 3, -1.5},
                        Case{"curve_flat_ellipse.dxf", 4, -1.075}}) {
    const e2e::TempFolder folder("pravix-curves");
    const Converted cad = Convert(folder, c.fixture);
    ASSERT_EQ(0, cad.run.status) << c.fixture << ": " << cad.run.err;
    const std::size_t letter = cad.program.find(" CMD-B");
    ASSERT_NE(std::string::npos, letter) << cad.program;
    double x = 0, y = 0;
    e2e::SumOfIncrements(cad.program.substr(0, letter), x, y);
    EXPECT_NEAR(c.dx, x, 0.02) << c.fixture << "\n" << cad.program;
    EXPECT_NEAR(c.dy, y, 0.02) << c.fixture << "\n" << cad.program;
  }
}

}  // namespace
