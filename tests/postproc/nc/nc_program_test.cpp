// The NC program as a whole: the annotated example to the byte, the frame, the stops.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/cp437_text.h"
#include "common/run_error.h"
#include "postproc/nc/nc_output.h"
#include "postproc/route/saw_point_location.h"
#include "tests/postproc/nc_test_rig.h"

namespace {

using nc_test::NcRig;

// The example drawing 471.DXF: one closed polyline with a half circle, three saw points.
void BuildExample471(NcRig& rig) {
  rig.AddPolyline({{0, 0}, {100, 0, 1}, {100, 50}, {0, 50}}, true);
  rig.AddSawPoint(0, 0, "1R");
  rig.AddSawPoint(100, 50, "2");
  rig.AddSawPoint(0, 0, "3H");
}

TEST(NcProgram, AnnotatedExampleComesOutToTheByte) {
  NcRig rig;
  rig.p.dxfName = std::string(SAW_FIXTURE_DIR) + "/nc/471_params.dxf";
  rig.channels.OpenInput(postproc::INPUT_CHANNEL, rig.p.dxfName);
  postproc::PrescanDrawing(rig.p);
  EXPECT_EQ("N7 R39:=1500 R40:=30 R41:=3 R42<>0 M17", rig.p.nc.parameterBlock);
  BuildExample471(rig);

  ASSERT_TRUE(postproc::SequenceContours(rig.p));
  EXPECT_EQ(nc_test::FixtureBytes("nc/471.CNC"), rig.Written());
  EXPECT_EQ(16u, rig.Lines().size());
  // No question was asked: the number came from the file name.
  EXPECT_TRUE(rig.console.linesRead().empty());
}

TEST(NcProgram, ProgressRowCountsTheSawPoints) {
  NcRig rig;
  BuildExample471(rig);
  ASSERT_TRUE(postproc::SequenceContours(rig.p));
  EXPECT_EQ(common::Cp437("   3 Sägepunkte übertragen.                     "),
            rig.console.screen().RowText(12).substr(14, 48));
}

struct ProgramNumberCase {
  float nameNumber = 0;
  std::vector<std::string> answers;
  std::string firstLine;
  bool asks = false;
};

TEST(NcProgram, ProgramNumberFromNameOrOperator) {
  const ProgramNumberCase cases[] = {
      {815, {}, "%815", false},        // 0815.DXF
      {0, {"BOWL7"}, "%BOWL7", true},  // BOWL.DXF
      {0, {""}, "%1", true},           // Enter alone
      {0, {"  42  "}, "%42", true},    // one input item
      {0, {"12,5"}, "%12", true},      // the comma ends the item
      {0.5, {"9"}, "%9", true},        // below 1 the name gives no number
  };
  for (const ProgramNumberCase& c : cases) {
    NcRig rig;
    rig.p.nameNumber = c.nameNumber;
    for (const std::string& answer : c.answers) rig.console.QueueLine(answer);
    rig.AddPolyline({{0, 0}, {10, 0}}, false);
    rig.AddSawPoint(0, 0, "1");
    ASSERT_TRUE(postproc::SequenceContours(rig.p));
    ASSERT_FALSE(rig.Lines().empty());
    EXPECT_EQ(c.firstLine, rig.Lines()[0]) << c.nameNumber;
    EXPECT_EQ(c.asks, !rig.console.linesRead().empty());
    if (c.asks) {
      EXPECT_EQ("Programmnummer mit (TEXT) oder Enter=1 : ",
                rig.console.screen().RowText(15).substr(14, 41));
    }
  }
}

TEST(NcProgram, WithoutTextsOrLettersOnlyTheMovesAreNumbered) {
  NcRig rig;
  rig.p.config.startTextCount = 0;
  rig.p.config.endTextCount = 0;
  rig.AddPolyline({{0, 0}, {100, 0}}, false);
  rig.AddSawPoint(0, 0, "1");
  rig.AddSawPoint(100, 0, "2");
  ASSERT_TRUE(postproc::SequenceContours(rig.p));
  const std::vector<std::string> expected = {"%471",
                                             "N5 (Postprozessor Version 3.4)",
                                             "N7 R42<>0 M17",
                                             "N10 RA:=90.00 TURN RB:=10",
                                             "N15 G1 X100.00 Y0.00 RB:=15",
                                             "\x03"};
  EXPECT_EQ(expected, rig.Lines());
}

TEST(NcProgram, OneSawPointGivesFrameAndLetters) {
  NcRig rig;
  rig.AddPolyline({{0, 0}, {100, 0}}, false);
  rig.AddSawPoint(0.5f, 0, "1H");
  ASSERT_TRUE(postproc::SequenceContours(rig.p));
  const std::vector<std::string> expected = {"%471",          "N5 (Postprozessor Version 3.4)",
                                             "N7 R42<>0 M17", "N10 START-1",
                                             "N15 START-2",   "N20 CMD-H",
                                             "N25 END-1",     "\x03"};
  EXPECT_EQ(expected, rig.Lines());
}

TEST(NcProgram, NoSawPointLocatesSlotOneAtItsStagedPosition) {
  NcRig rig;
  rig.AddPolyline({{0, 0}, {100, 0}}, false);
  ASSERT_TRUE(postproc::SequenceContours(rig.p));  // slot 1 at (0, 0) reaches vertex 1
  EXPECT_EQ(7u, rig.Lines().size());

  NcRig far;
  far.AddPolyline({{10, 10}, {100, 0}}, false);
  EXPECT_FALSE(postproc::SequenceContours(far.p));
  EXPECT_EQ("", far.Written());
}

TEST(NcProgram, NoVertexInReachOfTheFirstSawPointWritesNothing) {
  NcRig rig;
  rig.AddPolyline({{0, 0}, {100, 0}}, false);
  rig.AddSawPoint(50, 0, "1");  // inside the segment, but no vertex in reach
  rig.AddSawPoint(100, 0, "2");
  EXPECT_FALSE(postproc::SequenceContours(rig.p));
  EXPECT_EQ("", rig.Written());
  EXPECT_TRUE(rig.console.linesRead().empty());
}

TEST(NcProgram, SawPointsWithoutCommonContourStopTheRun) {
  NcRig rig;
  rig.p.dxfName = "TEIL.DXF";
  rig.AddPolyline({{0, 0}, {100, 0}}, false);
  rig.AddPolyline({{0, 50}, {100, 50}}, false);
  rig.AddSawPoint(0, 0, "1A");
  rig.AddSawPoint(100, 50, "2B");
  try {
    postproc::SequenceContours(rig.p);
    FAIL() << "no stop";
  } catch (const common::RunError& error) {
    EXPECT_EQ(common::Cp437(
                  "Keine gemeinsame Kontur zwischen Sägepunkt '1A' und Sägepunkt '2B': TEIL.DXF"),
              std::string(error.what()));
    EXPECT_EQ(1, error.exitStatus());
  }
}

// The candidate and pair lists grow past the 20 entries the DOS program had.
TEST(NcProgram, CandidateAndPairListsGrow) {
  // 21 vertices in reach of one saw point, all candidates in vertex order.
  NcRig crowded;
  for (int i = 0; i < 21; ++i) crowded.AddPolyline({{0.01f * i, 0}, {100, 10.0f * i}}, false);
  crowded.AddSawPoint(0, 0, "1");
  const postproc::SawPointLocation location = crowded.Locate(1);
  ASSERT_EQ(21, location.candidateCount);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(2 * i + 1, location.vertexCandidates[i]);
  EXPECT_TRUE(postproc::SequenceContours(crowded.p));

  // 5 x 5 vertices of one polyline in reach of two saw points give 25 pairs; the first with
  // the smallest distance in vertex numbers (5 to 6) is cut.
  NcRig paired;
  paired.AddPolyline({{0, 0},
                      {0.1f, 0},
                      {0.2f, 0},
                      {0.3f, 0},
                      {0.4f, 0},
                      {50, 0},
                      {50.1f, 0},
                      {50.2f, 0},
                      {50.3f, 0},
                      {50.4f, 0}},
                     false);
  paired.AddSawPoint(0.2f, 0, "1");
  paired.AddSawPoint(50.2f, 0, "2");
  ASSERT_TRUE(postproc::SequenceContours(paired.p));
  EXPECT_EQ(std::vector<std::string>{"G1 X49.60 Y0.00"}, paired.Moves());
}

// Over a closed contour with its vertices on the 0.01 mm grid, cut from a saw point round to
// the same point again, the written X and Y increments add up to zero, short segments
// included: the machine stands on every saw point.
TEST(NcProgram, IncrementsOfAClosedContourAddUpToZero) {
  struct Contour {
    const char* what = "";
    float tolerance = 0;
    std::vector<nc_test::Vertex> vertices;
    std::vector<nc_test::Vertex> sawPoints;
  };
  const Contour contours[] = {
      {"short segments inside stretches and at a saw point",
       0.5f,
       {{0, 0}, {50, 0}, {50.05f, 0.05f}, {50.1f, 0}, {100, 0}, {100, 50}, {100.08f, 50}, {0, 50}},
       {{0, 0}, {100, 50}, {0, 0}}},
      {"a short segment before an arc and at the end of a stretch",
       0.03f,
       {{0, 0}, {60, 0}, {60.07f, 0, 1}, {60.07f, 40}, {0.05f, 40}, {0, 40}, {0, 0.04f}},
       {{0, 0}, {60.07f, 40}, {0, 0}}},
      {"saw points inside a straight and inside an arc",
       0.5f,
       {{0, 0}, {80, 0, 0.4142136f}, {100, 20}, {100, 60}, {0, 60}},
       {{0, 0}, {100, 40}, {94.142136f, 5.857864f}, {0, 0}}},
  };
  for (const Contour& contour : contours) {
    NcRig rig;
    rig.p.config.sawPointTolerance = contour.tolerance;
    rig.AddPolyline(contour.vertices, true);
    int number = 1;
    for (const nc_test::Vertex& saw : contour.sawPoints) {
      rig.AddSawPoint(saw.x, saw.y, std::to_string(number++));
    }
    ASSERT_TRUE(postproc::SequenceContours(rig.p)) << contour.what;
    double sumX = 0, sumY = 0;
    int moves = 0;
    for (const std::string& line : rig.Lines()) {
      if (line.find(" G") == std::string::npos) continue;
      sumX += nc_test::WordValue(line, "X");
      sumY += nc_test::WordValue(line, "Y");
      ++moves;
    }
    EXPECT_GT(moves, 3) << contour.what;
    EXPECT_NEAR(0, sumX, 1e-9) << contour.what;
    EXPECT_NEAR(0, sumY, 1e-9) << contour.what;
  }
}

}  // namespace

// Each block's number and its block number parameter are the number counted on, across every
// carry of its digits, and again after the number was set anew.
TEST(NcProgram, BlockNumbersCountOnAcrossEveryCarry) {
  NcRig rig;
  postproc::NcWriter w = rig.p.Writer();
  std::vector<long long> expected;
  for (const long long start : {0LL, 90LL, 990LL, 99990LL, 9999990LL, 5LL, 123456780LL}) {
    rig.p.nc.blockNumber = start;
    for (int k = 1; k <= 3; ++k) {
      postproc::WriteTurnBlock(w, 10);
      expected.push_back(start + k * postproc::BLOCK_NUMBER_STEP);
    }
  }
  const std::vector<std::string> lines = rig.Lines();
  ASSERT_EQ(expected.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string n = std::to_string(expected[i]);
    EXPECT_EQ("N" + n + " RA:=10.00 TURN RB:=" + n, lines[i]);
  }
}
