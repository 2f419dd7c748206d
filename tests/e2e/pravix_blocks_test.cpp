// pravix end to end on blocks as CAD systems use them (tests/fixtures/dxf/make_block_fixtures.py
// writes the drawings with ezdxf): blocks in blocks, a block placed twice and as a grid, parts on
// layer 0, paper space beside the model and layer names in lower case give the program of the
// same contours drawn plainly; the round trip through telban --render measures what ezdxf
// measures of the plain contours, also for a part scaled on one axis only; a block that holds
// itself, blocks nested too deep and grids of impossible counts stop, leaving an existing
// program as it was.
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
  for (const char* name : {"nested_blocks", "nested_saw_points", "placed_twice", "minsert_grid",
                           "layer0_part", "layer0_pieces", "paper_space", "layer_case"}) {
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

// Each stop names its cause and where it stands, and an existing program stays as it was.
TEST(PravixBlocks, StopsNameTheBlocksAndKeepTheProgram) {
  struct Stop {
    const char* fixture = "";
    std::string message;  // the start of it; the line of the reference follows
  };
  const Stop stops[] = {
      {"stop_block_in_itself_r12.dxf",
       "Block A enth\u00e4lt sich selbst (A > B > A): TEIL.DXF, Zeile "},
      {"stop_block_in_itself_lw.dxf",
       "Block A enth\u00e4lt sich selbst (A > B > A): TEIL.DXF, Zeile "},
      {"stop_blocks_too_deep_r12.dxf",
       "Bl\u00f6cke mehr als 16 Ebenen tief ineinander (L1 > L2 > L3 > L4 > L5 > L6 > L7 > L8 > L9 "
       "> L10 > L11 > L12 > L13 > L14 > L15 > L16 > L17): TEIL.DXF, Zeile "},
      {"stop_blocks_too_deep_lw.dxf",
       "Bl\u00f6cke mehr als 16 Ebenen tief ineinander (L1 > L2 > L3 > L4 > L5 > L6 > L7 > L8 > L9 "
       "> L10 > L11 > L12 > L13 > L14 > L15 > L16 > L17): TEIL.DXF, Zeile "},
      {"stop_grid_half_column_lw.dxf",
       "Blockreferenz PART mit Spaltenzahl 2.5: keine ganze Zahl ab 1: TEIL.DXF, Zeile 2006"},
      {"stop_grid_no_rows_lw.dxf",
       "Blockreferenz PART mit Zeilenzahl 0: keine ganze Zahl ab 1: TEIL.DXF, Zeile 2006"},
      {"stop_grid_too_large_lw.dxf",
       "Blockreferenz PART mit 100000 x 100000 Kopien braucht mehr Arbeitsspeicher, als da ist: "
       "TEIL.DXF, Zeile 2006"},
  };
  for (const Stop& stop : stops) {
    const e2e::TempFolder folder("pravix-blocks-stop");
    folder.Write("TEIL.CNC", "%1\r\nN5 (the program before)\r\n");
    const Converted cad = Convert(folder, stop.fixture);
    EXPECT_EQ(1, cad.run.status) << stop.fixture;
    EXPECT_EQ(0u, cad.run.err.find(stop.message)) << stop.fixture << ": " << cad.run.err;
    EXPECT_EQ("%1\r\nN5 (the program before)\r\n", cad.program) << stop.fixture;
    EXPECT_EQ((std::vector<std::string>{"PRAVIX.CFG", "TEIL.CNC", "TEIL.DXF"}), folder.Names())
        << stop.fixture;
  }
}

}  // namespace
