// pravix end to end: the example drawings through the built binary to their NC programs, the
// machine standing on every saw point, and the runs that must end without a program.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;

struct Folder : e2e::TempFolder {
  Folder() : TempFolder("pravix-nc-e2e") {}
  // Runs pravix with `args` in the folder, standard input from `typed`.
  e2e::RunResult Pravix(const std::vector<std::string>& args, const std::string& typed) const {
    return e2e::Run(path(), SAW_PRAVIX_BIN, args, typed, 60);
  }
};

// A DXF R12 drawing on the layers of the example configuration: contours as POLYLINE with
// VERTEX entities, saw points as INSERT of the block SP with one ATTRIB.
struct Drawing {
  struct Vertex {
    double x = 0, y = 0, bulge = 0;
  };
  std::string entities;

  void Polyline(const std::vector<Vertex>& vertices, bool closed) {
    entities += "  0\r\nPOLYLINE\r\n  8\r\nKONTUR\r\n 66\r\n1\r\n 70\r\n" +
                std::string(closed ? "1" : "0") + "\r\n";
    for (const Vertex& v : vertices) {
      std::ostringstream vertex;
      vertex.precision(10);
      vertex << "  0\r\nVERTEX\r\n  8\r\nKONTUR\r\n 10\r\n"
             << v.x << "\r\n 20\r\n"
             << v.y << "\r\n";
      if (v.bulge != 0) vertex << " 42\r\n" << v.bulge << "\r\n";
      entities += vertex.str();
    }
    entities += "  0\r\nSEQEND\r\n  8\r\nKONTUR\r\n";
  }
  void SawPoint(double x, double y, const std::string& text) {
    std::ostringstream insert;
    insert.precision(10);
    insert << "  0\r\nINSERT\r\n  8\r\nSAEGE\r\n 66\r\n1\r\n  2\r\nSP\r\n 10\r\n"
           << x << "\r\n 20\r\n"
           << y << "\r\n  0\r\nATTRIB\r\n  8\r\nSAEGE\r\n  1\r\n"
           << text << "\r\n  2\r\nNR\r\n  0\r\nSEQEND\r\n  8\r\nSAEGE\r\n";
    entities += insert.str();
  }
  std::string Text() const {
    return "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\n"
           "ENTITIES\r\n" +
           entities + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  }
};

TEST(PravixNc, AnnotatedExampleThroughTheBinary) {
  const std::string expected = e2e::ReadFile(fs::path(SAW_FIXTURE_DIR) / "nc" / "471.CNC");
  for (const std::string name : {"471", "471LW"}) {
    Folder folder;
    folder.CopyExample("PRAVIX.CFG");
    folder.CopyExample(name + ".DXF");
    const e2e::RunResult run = folder.Pravix({name + " "}, "");
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(expected, folder.Read(name + ".CNC")) << name;
    EXPECT_NE(std::string::npos, run.out.find("   3 Sägepunkte übertragen.")) << run.out;
  }
}

// The moves of a whole program carry the machine from the first saw point to the last one,
// exactly: short skipped segments lose nothing.
TEST(PravixNc, MovesEndOnTheLastSawPoint) {
  struct Example {
    std::string name;
    double dx = 0, dy = 0;  // last saw point less the first, in cutting order
  };
  const Example examples[] = {{"471", 0, 0}, {"0815", 200, 60}, {"0815LW", 200, 60}};
  for (const Example& example : examples) {
    Folder folder;
    folder.CopyExample("PRAVIX.CFG");
    folder.CopyExample(example.name + ".DXF");
    const e2e::RunResult run = folder.Pravix({example.name + " "}, "");
    ASSERT_EQ(0, run.status) << run.err;
    double x = 0, y = 0;
    e2e::SumOfIncrements(folder.Read(example.name + ".CNC"), x, y);
    EXPECT_NEAR(example.dx, x, 1e-6) << example.name;
    EXPECT_NEAR(example.dy, y, 1e-6) << example.name;
  }

  // A closed contour on the 0.01 mm grid with segments below 0.1 mm, before an arc and at
  // the end of a stretch, cut round from saw point 1 back to it.
  Drawing drawing;
  drawing.Polyline({{0, 0, 0},
                    {50, 0, 0},
                    {50.05, 0.05, 0},
                    {50.09, 0, 0},
                    {100, 0, 0},
                    {100.06, 0, 1},
                    {100.06, 40, 0},
                    {0.04, 40, 0},
                    {0, 40, 0},
                    {0, 0.6, 0}},
                   true);
  drawing.SawPoint(0, 0, "1");
  drawing.SawPoint(100.06, 40, "2");
  drawing.SawPoint(0, 0, "3");
  Folder folder;
  folder.CopyExample("PRAVIX.CFG");
  folder.Write("LOOP.DXF", drawing.Text());
  const e2e::RunResult run = folder.Pravix({"LOOP "}, "1\r\n");
  ASSERT_EQ(0, run.status) << run.err;
  const std::string program = folder.Read("LOOP.CNC");
  double x = 1, y = 1;
  e2e::SumOfIncrements(program, x, y);
  EXPECT_NEAR(0, x, 1e-6) << program;
  EXPECT_NEAR(0, y, 1e-6) << program;
}

struct StopCase {
  const char* what = "";
  std::string dxf;
  std::string message;  // part of standard error, UTF-8
};

TEST(PravixNc, RunsWithoutProgramWriteNoOutput) {
  Drawing farAway;
  farAway.Polyline({{0, 0, 0}, {100, 0, 0}}, false);
  farAway.SawPoint(50, 0, "1");
  farAway.SawPoint(100, 0, "2");

  Drawing apart;
  apart.Polyline({{0, 0, 0}, {100, 0, 0}}, false);
  apart.Polyline({{0, 50, 0}, {100, 50, 0}}, false);
  apart.SawPoint(0, 0, "1A");
  apart.SawPoint(100, 0, "2");
  apart.SawPoint(100, 50, "3B");

  const StopCase cases[] = {
      {"no vertex in reach of saw point 1", farAway.Text(),
       "Kein Konturpunkt in Reichweite von Sägepunkt 1"},
      {"consecutive saw points without a common contour", apart.Text(),
       "Keine gemeinsame Kontur zwischen Sägepunkt '2' und Sägepunkt '3B': "},
  };
  for (const StopCase& c : cases) {
    Folder folder;
    folder.CopyExample("PRAVIX.CFG");
    folder.Write("TEIL.DXF", c.dxf);
    const e2e::RunResult run = folder.Pravix({"TEIL "}, "");
    EXPECT_EQ(1, run.status) << c.what;
    EXPECT_NE(std::string::npos, run.err.find(c.message)) << c.what << ": " << run.err;
    EXPECT_NE(std::string::npos, run.err.find("TEIL.DXF")) << c.what << ": " << run.err;
    EXPECT_FALSE(fs::exists(folder.path() / "TEIL.CNC")) << c.what;
  }
}

TEST(PravixNc, RotationLimitHaltsForTheOperator) {
  Folder folder;
  std::string config = e2e::ExampleText("PRAVIX.CFG");
  // Line 9 is the rotation limit.
  std::size_t at = 0;
  for (int line = 1; line < 9; ++line) at = config.find("\r\n", at) + 2;
  config.replace(at, config.find("\r\n", at) - at, "300");
  folder.Write("PRAVIX.CFG", config);
  Drawing spiral;  // four left turns of 90 on a square, twice round
  spiral.Polyline({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, true);
  spiral.SawPoint(0, 0, "1");
  spiral.SawPoint(100, 100, "2");
  spiral.SawPoint(0, 0, "3");
  spiral.SawPoint(100, 100, "4");
  folder.Write("SPIRAL.DXF", spiral.Text());
  const e2e::RunResult run = folder.Pravix({"SPIRAL "}, "7\nH\n");
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_NE(std::string::npos, run.out.find("DREHWINKEL überschritten. HALT: 'H' eingeben: H"))
      << run.out;
  const std::string program = folder.Read("SPIRAL.CNC");
  EXPECT_EQ(0u, program.find("%7\r\n"));
  EXPECT_NE(std::string::npos, program.find(" CMD-H\r\nN")) << program;
  EXPECT_NE(std::string::npos, program.find(" SE13 (DREHWINKEL > 300 !!!)\r\nN")) << program;
  EXPECT_NE(std::string::npos, program.find(" A-720\r\n")) << program;
}

}  // namespace
