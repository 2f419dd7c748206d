// pravix end to end on blocks and outlines as CAD systems make them
// (tests/fixtures/dxf/make_block_fixtures.py writes the drawings with ezdxf): blocks in blocks, a
// block placed twice and as a grid, parts on layer 0, paper space beside the model, layer names
// in lower case and an open polyline closed by pieces give the program of the same contours
// drawn plainly; the round trip through telban --render measures what ezdxf measures of the
// plain contours, also for a part scaled on one axis only and an outline of straight runs
// between curves. (The stops of blocks are in pravix_drawing_stops_test.cpp.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;
using e2e::TELBAN;

fs::path Fixture(const std::string& name) { return fs::path(SAW_FIXTURE_DIR) / "dxf" / name; }

struct Converted {
  e2e::RunResult run;
  std::string program;
};

// pravix with the example configuration on the fixture stored as TEIL.DXF in `folder`.
Converted Convert(const e2e::TempFolder& folder, const std::string& name) {
  folder.CopyExample("PRAVIX.CFG");
  fs::copy_file(Fixture(name), folder.path() / "TEIL.DXF", fs::copy_options::overwrite_existing);
  Converted converted;
  converted.run = e2e::Run(folder.path(), SAW_PRAVIX_BIN, {"TEIL "}, "", 60);
  converted.program = folder.Read("TEIL.CNC");
  return converted;
}

Converted Convert(const std::string& name) {
  const e2e::TempFolder folder("pravix-blocks");
  return Convert(folder, name);
}

// The row of the reading summary in a transcript.
std::string SummaryRow(const std::string& transcript) {
  const std::size_t at = transcript.find(" Polylinie(n), dvon ");
  if (at == std::string::npos) return "";
  const std::size_t begin = transcript.rfind('\n', at) + 1;
  return transcript.substr(begin, transcript.find('\n', at) - begin);
}

TEST(PravixBlocks, TwinsGiveTheProgramOfThePlainDrawing) {
  for (const char* name :
       {"nested_blocks", "nested_saw_points", "placed_twice", "minsert_grid", "layer0_part",
        "layer0_pieces", "paper_space", "layer_case", "mixed_outline"}) {
    const Converted plain = Convert(std::string(name) + "_plain.dxf");
    ASSERT_EQ(0, plain.run.status) << name << ": " << plain.run.err;
    ASSERT_NE(std::string::npos, plain.program.find(" G3 ")) << name << ": " << plain.program;
    for (const char* form : {"_r12.dxf", "_lw.dxf"}) {
      const Converted cad = Convert(name + std::string(form));
      EXPECT_EQ(0, cad.run.status) << name << form << ": " << cad.run.err;
      EXPECT_EQ(plain.program, cad.program) << name << form;
      EXPECT_EQ(SummaryRow(plain.run.out), SummaryRow(cad.run.out)) << name << form;
    }
  }
}

struct Measures {
  double width = 0, height = 0, length = 0;
};

// What make_block_fixtures.py measured of the plain contours with ezdxf.
std::map<std::string, Measures> FixtureMeasures() {
  std::map<std::string, Measures> measures;
  std::ifstream in(Fixture("block_measures.txt"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name;
    Measures m;
    words >> name >> m.width >> m.height >> m.length;
    measures[name] = m;
  }
  return measures;
}

// The number written behind the first `label` in `text`.
double NumberBehind(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return -1;
  return std::strtod(text.c_str() + at + label.size(), nullptr);
}

// The example telban.cfg without the drawing delay, and its German texts with the path in
// metres to seven decimals.
void WriteTelbanFiles(const e2e::TempFolder& folder) {
  std::string config = e2e::ExampleText("telban.cfg");
  config.replace(config.find("\r\n1000        23"), 16, "\r\n0           23");
  folder.Write("telban.cfg", config);
  std::string texts = e2e::ExampleText("telban.deu");
  texts.replace(texts.find("Weg:####.### m"), 14, "Weg:####.####### m");
  folder.Write("telban.deu", texts);
}

// The size telban reports is that of the cut (within the join tolerance, to which a scaled
// arc is fitted), and so is the path it traces along its chords.
TEST(PravixBlocks, RoundTripMeasuresWhatEzdxfMeasures) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  const std::map<std::string, Measures> measures = FixtureMeasures();
  struct Trip {
    const char* name = "";
    double sizeTolerance = 0, pathTolerance = 0;
  };
  for (const Trip& trip :
       {Trip{"nested_blocks", 0.006, 0.001}, Trip{"placed_twice", 0.006, 0.001},
        Trip{"minsert_grid", 0.006, 0.002}, Trip{"scaled_one_axis", 0.015, 0.05}}) {
    const std::string name = trip.name;
    const Measures& expected = measures.at(name);
    for (const char* form : {"_r12.dxf", "_lw.dxf"}) {
      if (!fs::exists(Fixture(name + form))) continue;  // SPLINE came with R2000
      const e2e::TempFolder folder("pravix-blocks-trip");
      const Converted cad = Convert(folder, name + form);
      ASSERT_EQ(0, cad.run.status) << name << form << ": " << cad.run.err;
      WriteTelbanFiles(folder);
      const e2e::RunResult run = e2e::Run(folder.path(), TELBAN, {"--render", "cut.png", "TEIL"});
      ASSERT_EQ(0, run.status) << run.out << run.err;
      EXPECT_NEAR(expected.width, NumberBehind(run.out, "Konturbreite:"), trip.sizeTolerance)
          << name << form;
      EXPECT_NEAR(expected.height, NumberBehind(run.out, "Konturhöhe  :"), trip.sizeTolerance)
          << name << form;
      EXPECT_NEAR(expected.length, NumberBehind(run.out, "Weg:") * 1000, trip.pathTolerance)
          << name << form;
    }
  }
}

}  // namespace
