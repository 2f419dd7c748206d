// A drawing in which no saw point is recognised: pravix writes no program, even where a vertex
// lies on (0, 0), ends with status 1 and names the layers of PRAVIX.CFG and what it read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;

class NoSawPoint : public testing::TestWithParam<const char*> {};

TEST_P(NoSawPoint, StopsWithoutAProgramAndSaysWhatItFound) {
  e2e::TempFolder folder("no-saw-point");
  folder.CopyExample("PRAVIX.CFG");
  folder.Write("7.DXF", e2e::ReadFile(fs::path(SAW_FIXTURE_DIR) / "dxf" /
                                      (std::string("saw_points_other_layer") + GetParam())));
  const e2e::RunResult run = e2e::Run(folder.path(), SAW_PRAVIX_BIN, {"7 "});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(
      "Keine Sägepunkte in 7.DXF: kein NC-Programm geschrieben. PRAVIX.CFG: "
      "Sägepunkt-Layer 'SAEGE', Kontur-Layer 'KONTUR'; gelesen: 1 Polylinie(n) auf dem "
      "Kontur-Layer, 2 Blockreferenz(en) auf anderen Layern.\n",
      run.err);
  EXPECT_EQ("", folder.Read("7.CNC"));  // not written, or left empty
}

INSTANTIATE_TEST_SUITE_P(Twins, NoSawPoint, testing::Values("_r12.dxf", "_lw.dxf"));

}  // namespace
