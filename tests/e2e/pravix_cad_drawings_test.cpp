// pravix end to end on drawings as today's CAD systems save them: each drawing's R12 and
// R2000 twins give the NC program of the same contours drawn plainly, and the machine ends on
// the last saw point; a contour tilted out of the drawing plane stops the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;

struct Converted {
  e2e::RunResult run;
  std::string program;
};

// Runs pravix with the example configuration on the fixture `name`, stored as TEIL.DXF in a
// folder of its own, so that every form gets the same program number.
Converted Convert(const std::string& name) {
  e2e::TempFolder folder("pravix-cad-e2e");
  folder.CopyExample("PRAVIX.CFG");
  fs::copy_file(fs::path(SAW_FIXTURE_DIR) / "dxf" / name, folder.path() / "TEIL.DXF");
  Converted converted;
  converted.run = e2e::Run(folder.path(), SAW_PRAVIX_BIN, {"TEIL "}, "", 60);
  converted.program = folder.Read("TEIL.CNC");
  return converted;
}

TEST(PravixCadDrawings, TwinsGiveTheProgramOfThePlainDrawing) {
  struct Drawing {
    const char* name = "";
    int closed = 0;         // as the reading summary counts them
    double dx = 0, dy = 0;  // last saw point less the first, in cutting order
  };
  const Drawing drawings[] = {
      {"closed_flags9", 1},  {"closed_flags129", 1},       {"closed_by_vertex", 1},
      {"block_mirrored", 1}, {"block_mirrored_turned", 1}, {"block_base", 1},
      {"extrusion_down", 1}, {"extrusion_block", 1},       {"attrib_layer0", 0, 50, 30},
  };
  for (const Drawing& d : drawings) {
    const std::string name = d.name;
    const Converted plain = Convert(name + "_plain.dxf");
    ASSERT_EQ(0, plain.run.status) << name << ": " << plain.run.err;
    ASSERT_NE(std::string::npos, plain.program.find(" G1 ")) << name << ": " << plain.program;
    for (const char* form : {"_r12.dxf", "_lw.dxf"}) {
      const Converted cad = Convert(name + form);
      EXPECT_EQ(0, cad.run.status) << name + form << ": " << cad.run.err;
      EXPECT_EQ(plain.program, cad.program) << name + form;
      const std::string summary =
          "1 Polylinie(n), dvon  " + std::to_string(d.closed) + " geschlossen.";
      EXPECT_NE(std::string::npos, cad.run.out.find(summary)) << name + form << ": " << cad.run.out;
      double x = 1, y = 1;
      e2e::SumOfIncrements(cad.program, x, y);
      EXPECT_NEAR(d.dx, x, 1e-6) << name + form;
      EXPECT_NEAR(d.dy, y, 1e-6) << name + form;
    }
  }
}

TEST(PravixCadDrawings, TiltedContourStopsWithoutProgram) {
  for (const std::string form : {"extrusion_tilted_r12.dxf", "extrusion_tilted_lw.dxf"}) {
    const Converted cad = Convert(form);
    EXPECT_EQ(1, cad.run.status) << form;
    EXPECT_NE(std::string::npos, cad.run.err.find("nicht in der Zeichenebene")) << cad.run.err;
    EXPECT_NE(std::string::npos, cad.run.err.find("TEIL.DXF, Zeile ")) << cad.run.err;
    EXPECT_EQ("", cad.program) << form;
  }
}

}  // namespace
