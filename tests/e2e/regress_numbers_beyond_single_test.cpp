// Numbers beyond the range of a single-precision real, found by fuzzing pravix: a DXF
// coordinate, a move between two coordinates that fit, a parameter-block value and a number of
// PRAVIX.CFG used to turn into "inf" in the NC program. Each now stops the run with an
// overflow message that names the place, status 1 and no output file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;

// pravix with the DOS command tail "NAME " (no prompt) in `folder`.
e2e::RunResult RunPravix(const e2e::TempFolder& folder, const std::string& name) {
  return e2e::Run(folder.path(), SAW_PRAVIX_BIN, {name, ""}, "", 30);
}

struct OverflowCase {
  std::string drawing;  // fixture without ".dxf", or an example
  std::string config;   // fixture used as PRAVIX.CFG, or "" for the example
  std::string message;  // on standard error, UTF-8
};

TEST(RegressNumbersBeyondSingle, StopWithOverflowNamingThePlaceAndWriteNothing) {
  const OverflowCase cases[] = {
      {"coordinate_beyond_single", "",
       "Überlauf: 501E+3820 in COORDINATE_BEYOND_SINGLE.DXF, Zeile 60"},
      {"move_beyond_single", "",
       "Überlauf: Zahl außerhalb des Zahlenbereichs im NC-Programm, Satz N25"},
      {"parameter_beyond_single", "",
       "Überlauf: REFPOS 1E+36 in PARAMETER_BEYOND_SINGLE.DXF, Zeile 18"},
      {"471", "config_number_beyond_single.cfg", "Überlauf: PRAVIX.CFG, Zeile 9"},
  };
  const fs::path fixtures = fs::path(SAW_FIXTURE_DIR) / "regress";
  const fs::path examples = fs::path(SAW_SOURCE_DIR) / "examples";
  for (const OverflowCase& c : cases) {
    const e2e::TempFolder folder("saw-regress");
    fs::copy_file(c.config.empty() ? examples / "PRAVIX.CFG" : fixtures / c.config,
                  folder.path() / "PRAVIX.CFG");
    const fs::path drawing = fs::exists(fixtures / (c.drawing + ".dxf"))
                                 ? fixtures / (c.drawing + ".dxf")
                                 : examples / (c.drawing + ".DXF");
    fs::copy_file(drawing, folder.path() / drawing.filename());

    const e2e::RunResult stop = RunPravix(folder, c.drawing);
    EXPECT_EQ(1, stop.status) << c.drawing;
    EXPECT_EQ(c.message + "\n", stop.err) << c.drawing;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      const bool program = name.size() > 4 && name.compare(name.size() - 4, 4, ".CNC") == 0;
      EXPECT_FALSE(program) << c.drawing << ": " << name;
    }
  }
}

// Coordinates far out that a single still holds reach the joining of pieces and the search for
// the gaps between them, whose grid cells are whole numbers: they must not overflow (the
// sanitizer build runs this too).
TEST(RegressNumbersBeyondSingle, PiecesFarOutAreJoinedWithoutOverflow) {
  const e2e::TempFolder folder("saw-regress");
  fs::copy_file(fs::path(SAW_SOURCE_DIR) / "examples" / "PRAVIX.CFG", folder.path() / "PRAVIX.CFG");
  fs::copy_file(fs::path(SAW_FIXTURE_DIR) / "regress" / "join_gap_far_out.dxf",
                folder.path() / "471.DXF");
  const e2e::RunResult run = RunPravix(folder, "471");
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ("", run.err);
  EXPECT_EQ(e2e::ReadFile(fs::path(SAW_FIXTURE_DIR) / "nc" / "471.CNC"), folder.Read("471.CNC"));
}

}  // namespace
