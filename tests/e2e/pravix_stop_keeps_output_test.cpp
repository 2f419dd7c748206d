// The built pravix in transcript mode: whatever stops a run before its program is complete, an
// existing output file keeps its bytes and nothing is left beside it; a run that completes
// replaces the file whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;
using e2e::ExampleText;
using e2e::ReadFile;

const std::string LAST_GOOD_PROGRAM = "%471\r\nN10 the last good program\r\n";

fs::path Fixture(const std::string& name) { return fs::path(SAW_FIXTURE_DIR) / name; }

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The example 0815 with its placement of the contour block LOCH repeated.
// The block LOCH placing itself: an INSERT of LOCH before the ENDBLK of its definition.
std::string BlockPlacingItself() {
  std::string text = ExampleText("0815.DXF");
  const std::size_t endblk = text.find("  0\r\nENDBLK", text.find("\r\nLOCH\r\n"));
  return text.insert(
      endblk, "  0\r\nINSERT\r\n  8\r\nKONTUR\r\n  2\r\nLOCH\r\n 10\r\n5.0\r\n 20\r\n0.0\r\n");
}

std::string LetterLineTooShort() {
  std::string config = ExampleText("PRAVIX.CFG");
  return config.replace(config.find("K CMD-K"), 7, "K");
}

struct StopCase {
  const char* what = "";
  std::string drawing;  // written as TEIL.DXF; empty for none
  std::vector<std::string> args;
  std::string output;  // the existing file the run would write
  std::string config;  // PRAVIX.CFG; empty for the example
};

TEST(PravixStopKeepsOutput, EveryStopLeavesTheExistingFileAsItWas) {
  const StopCase cases[] = {
      {"missing drawing", "", {"TEIL "}, "TEIL.CNC", ""},
      {"drawing cut inside an entity",
       ReadFile(Fixture("dxf/truncated_lw.dxf")),
       {"TEIL "},
       "TEIL.CNC",
       ""},
      // The existing file matched without regard to case is the one that must stay.
      {"no vertex in reach, the output in lower case",
       ReadFile(Fixture("stops/far_away.dxf")),
       {"TEIL "},
       "teil.cnc",
       ""},
      {"coordinate overflow",
       ReadFile(Fixture("regress/coordinate_beyond_single.dxf")),
       {"TEIL "},
       "TEIL.CNC",
       ""},
      {"overflow while the moves are written",
       ReadFile(Fixture("regress/move_beyond_single.dxf")),
       {"TEIL "},
       "TEIL.CNC",
       ""},
      {"no saw point", ReadFile(Fixture("stops/no_saw_point.dxf")), {"TEIL "}, "TEIL.CNC", ""},
      {"no vertex in reach of saw point 1",
       ReadFile(Fixture("stops/far_away.dxf")),
       {"TEIL "},
       "TEIL.CNC",
       ""},
      {"saw points without a common contour",
       ReadFile(Fixture("stops/apart.dxf")),
       {"TEIL "},
       "TEIL.CNC",
       ""},
      {"contour block placing itself", BlockPlacingItself(), {"TEIL "}, "TEIL.CNC", ""},
      {"output given explicitly",
       ReadFile(Fixture("stops/apart.dxf")),
       {"TEIL", "ALT.NC"},
       "ALT.NC",
       ""},
      {"bad configuration", ExampleText("471.DXF"), {"TEIL "}, "TEIL.CNC", LetterLineTooShort()},
      // The drawing named as its own output is refused, so the drawing stays.
      {"output is the drawing", "", {"TEIL", "teil.dxf"}, "TEIL.DXF", ""},
  };
  for (const StopCase& c : cases) {
    const e2e::TempFolder folder("saw-stop");
    folder.Write("PRAVIX.CFG", c.config.empty() ? ExampleText("PRAVIX.CFG") : c.config);
    if (!c.drawing.empty()) folder.Write("TEIL.DXF", c.drawing);
    const std::string before = c.output == "TEIL.DXF" ? ExampleText("471.DXF") : LAST_GOOD_PROGRAM;
    folder.Write(c.output, before);
    const std::vector<std::string> names = NamesIn(folder.path());

    const e2e::RunResult run = e2e::Run(folder.path(), SAW_PRAVIX_BIN, c.args, "", 30);
    EXPECT_EQ(1, run.status) << c.what << "\n" << run.err;
    EXPECT_NE("", run.err) << c.what;
    EXPECT_EQ(before, folder.Read(c.output)) << c.what;
    EXPECT_EQ(names, NamesIn(folder.path())) << c.what;
  }
}

TEST(PravixStopKeepsOutput, ACompleteRunReplacesTheFileWhole) {
  const e2e::TempFolder folder("saw-stop");
  folder.CopyExample("PRAVIX.CFG");
  folder.CopyExample("471.DXF");
  folder.Write("471.cnc", LAST_GOOD_PROGRAM + std::string(10000, 'x'));
  const e2e::RunResult run = e2e::Run(folder.path(), SAW_PRAVIX_BIN, {"471 "}, "", 30);
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_EQ(ReadFile(Fixture("nc/471.CNC")), folder.Read("471.cnc"));
  EXPECT_EQ((std::vector<std::string>{"471.DXF", "471.cnc", "PRAVIX.CFG"}), NamesIn(folder.path()));
}

}  // namespace
