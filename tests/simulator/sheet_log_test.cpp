// The sheet log of the drawing pass: moves as the program gives them (a line from the pen, an
// arc about the centre its chords go round, with the sweep's sense), marks with their colour,
// the letter commands where the machine stands, and the page made of them, arcs turned round
// for a page whose y points down.
#include "simulator/core/sheet_log.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fake_graphics_console.h"
#include "platform/console/colours.h"
#include "simulator/start/job_sheet.h"
#include "simulator/xy/trace.h"
#include "simulator/xy/xy_reader.h"

namespace {

using simulator::SheetLog;
using simulator::SheetMove;
using simulator_test::TestTelban;

constexpr double PI = 3.141592654;

struct Logged : TestTelban {
  SheetLog log;
  Logged() {
    telban.sheetLog = &log;
    telban.run.measurePass = 0;
    telban.run.pass.inHeader = 0;
  }
  // One line of the program, read as the drawing pass reads it.
  void Line(const std::string& text) {
    telban.run.line = {};
    telban.run.ncLine = text;
    simulator::ReadXyLine(telban);
    simulator::LogLineDone(telban);
  }
};

TEST(SheetLog, LinesAndArcsAsTheProgramGivesThem) {
  Logged t;
  t.Line("N30 G1 X100.00 Y0.00");
  t.Line("N35 G3 X0.00 Y50.00 I0.00 J25.00");      // half a circle, counter-clockwise
  t.Line("N40 G2 X-10.00 Y-10.00 I-10.00 J0.00");  // a quarter, clockwise
  t.Line("N45 M60");
  t.Line("N50 G1 X-50.00 Y0.00");
  ASSERT_EQ(4u, t.log.moves.size());
  const SheetMove& line = t.log.moves[0];
  EXPECT_FALSE(line.arc);
  EXPECT_EQ(0, line.fromX);
  EXPECT_EQ(100, line.toX);
  const SheetMove& half = t.log.moves[1];
  EXPECT_TRUE(half.arc);
  EXPECT_NEAR(100, half.fromX, 1e-4);
  EXPECT_NEAR(100, half.centreX, 1e-4);
  EXPECT_NEAR(25, half.centreY, 1e-4);
  EXPECT_NEAR(25, half.radius, 1e-9);
  EXPECT_NEAR(PI, half.sweep, 1e-6);
  const SheetMove& quarter = t.log.moves[2];
  EXPECT_NEAR(-PI / 2, quarter.sweep, 1e-6);
  EXPECT_NEAR(10, quarter.radius, 1e-9);
  EXPECT_FALSE(quarter.travel);
  EXPECT_TRUE(t.log.moves[3].travel) << "after the move-mode word";
  // The line that only switched the mode is a command at the pen.
  ASSERT_EQ(1u, t.log.notes.size());
  EXPECT_EQ("M60", t.log.notes[0].text);
}

TEST(SheetLog, MarksCommandsAndWhatIsLeftOut) {
  Logged t;
  t.telban.run.pass.inHeader = 1;
  t.Line("N7 R39:=1500 M17");  // still the header
  t.telban.run.pass.inHeader = 0;
  t.Line("N10 START-1");
  t.Line("N15 G1 X10.00 Y0.00");
  t.Line("N20 HL");
  t.Line("N25 SM90.00");
  t.Line("N30 G1 X0 Y0");  // moves nothing
  t.Line("\x03");
  ASSERT_EQ(1u, t.log.marks.size());
  EXPECT_EQ(10, t.log.marks[0].x);
  EXPECT_EQ(platform::COLOUR_LIGHT_RED, t.log.marks[0].colour) << "highlighted";
  ASSERT_EQ(3u, t.log.notes.size());
  EXPECT_EQ("START-1", t.log.notes[0].text);
  EXPECT_EQ(0, t.log.notes[0].x);
  EXPECT_EQ("HL", t.log.notes[1].text);
  EXPECT_EQ(10, t.log.notes[1].x);
  EXPECT_EQ("G1 X0 Y0", t.log.notes[2].text);
  EXPECT_EQ(1u, t.log.moves.size());
}

TEST(SheetLog, TheMeasuringPassAndARunWithoutSheetLogNothing) {
  Logged t;
  t.telban.run.measurePass = 1;
  t.Line("N30 G1 X100.00 Y0.00");
  t.Line("N60 CMD-H");
  EXPECT_TRUE(t.log.moves.empty());
  EXPECT_TRUE(t.log.notes.empty());
  t.telban.run.measurePass = 0;
  t.telban.sheetLog = nullptr;
  t.Line("N30 G1 X100.00 Y0.00");  // nothing to log into, and nothing breaks
  EXPECT_TRUE(t.log.moves.empty());
}

TEST(JobSheet, TheScaleIsTheLargestThatFits) {
  const struct {
    double width, height;
    const char* scale;
  } cases[] = {
      {125, 50, "1:1"},  {300, 200, "1:2"}, {10, 5, "10:1"},     {0, 0, "10:1"},
      {24, 10, "10:1"},  {25, 10, "5:1"},   {3000, 100, "1:20"}, {1e6, 1, "1:5000"},
      {245, 123, "1:1"}, {246, 123, "1:2"}, {100, 124, "1:2"},   {50, 60, "2:1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.scale, simulator::ScaleText(simulator::SheetScale(c.width, c.height, 245, 123)))
        << c.width << " x " << c.height;
  }
}

// An arc keeps its sense as seen on the page, where y points down: a counter-clockwise arc of
// the program runs through falling angles there, a clockwise one through growing ones. The cut
// is solid, the travel dashed.
TEST(JobSheet, ArcsKeepTheirSenseOnThePage) {
  Logged t;
  t.Line("N35 G3 X0.00 Y50.00 I0.00 J25.00");
  t.Line("N36 M60");
  t.Line("N40 G2 X-10.00 Y-10.00 I-10.00 J0.00");
  const platform::PaperPage page = simulator::ComposeJobSheet(t.telban, t.log, "heute");
  std::vector<platform::PaperPiece> arcs;
  std::vector<bool> dashed;
  for (const platform::PaperPath& path : page.paths) {
    if (path.role != "cut" && path.role != "travel") continue;
    for (const platform::PaperPiece& piece : path.pieces) {
      if (piece.kind == platform::PaperPiece::Kind::ARC) {
        arcs.push_back(piece);
        dashed.push_back(path.dashed);
      }
    }
  }
  ASSERT_EQ(2u, arcs.size());
  EXPECT_FALSE(arcs[0].clockwise);
  EXPECT_FALSE(dashed[0]);
  EXPECT_TRUE(arcs[1].clockwise);
  EXPECT_TRUE(dashed[1]);
  // Drawn at the scale: the half circle of radius 25 and the quarter of 10 keep their ratio.
  EXPECT_NEAR(2.5, arcs[0].radius / arcs[1].radius, 1e-9);
  // The first arc starts at the start (0, 0): on the page below its centre (y down), and
  // ends above it.
  EXPECT_NEAR(0, std::cos(arcs[0].angle1), 1e-6);
  EXPECT_NEAR(1, std::sin(arcs[0].angle1), 1e-6);
  EXPECT_NEAR(-1, std::sin(arcs[0].angle2), 1e-6);
}

}  // namespace
