// The XY block reader: texts found anywhere, first occurrence, case-sensitive; modal words;
// the stop of a block that moves nothing; marks; the rotary axis angle.
#include "simulator/xy/xy_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "fake_graphics_console.h"
#include "simulator/core/xy_words.h"

namespace {

using simulator_test::TestTelban;

struct LinesCase {
  const char* name = "";
  std::vector<std::string> lines;
  float penX = 0, penY = 0, pathLength = 0, aAngle = 0, markCount = 0;
};

// Every case starts a measuring pass at the origin with aAngle 270.
class XyLines : public testing::TestWithParam<LinesCase> {};

TEST_P(XyLines, MoveThePenAndTurnTheAxis) {
  const LinesCase& c = GetParam();
  TestTelban t;
  for (const std::string& line : c.lines) {
    t.telban.run.ncLine = line;
    simulator::ReadXyLine(t.telban);
  }
  const simulator::RunState& run = t.telban.run;
  EXPECT_NEAR(run.pass.penX, c.penX, 1e-4);
  EXPECT_NEAR(run.pass.penY, c.penY, 1e-4);
  EXPECT_NEAR(run.pass.pathLength, c.pathLength, 1e-4);
  EXPECT_FLOAT_EQ(run.pass.aAngle, c.aAngle);
  EXPECT_FLOAT_EQ(run.pass.markCount, c.markCount);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, XyLines,
    testing::Values(
        LinesCase{"StraightWithBlockNumberParameter",
                  {"N30 G1 X100.00 Y0.00 RB:=30"},
                  100,
                  0,
                  100,
                  270,
                  0},
        LinesCase{
            "StraightWithTurnZero", {"N45 G1 X-100.00 Y0.00 RB:=45 A0.00"}, -100, 0, 100, 270, 0},
        // Nothing moves, so the mark in the same line is not looked at.
        LinesCase{"TurnOnlyStopsTheLine", {"G1 X0 Y0 A90 SM10"}, 0, 0, 0, 0, 0},
        LinesCase{"ModalWords", {"G1 X10 Y5", "G1"}, 20, 10, 2 * 11.18034f, 270, 0},
        LinesCase{"ModalWordsAfterTurnOnly", {"G1 X10 Y5", "G1 A90"}, 20, 10, 2 * 11.18034f, 0, 0},
        LinesCase{"G10IsStraight", {"G10 X7 Y0"}, 7, 0, 7, 270, 0},
        // The first A stands in RA:=30, and a colon is no number.
        LinesCase{"ParameterBeforeTurn", {"G1 X10 Y0 RA:=30 A15.00"}, 10, 0, 10, 270, 0},
        LinesCase{"LowerCaseIsNoWord", {"g1 x10 y0 a20"}, 0, 0, 0, 270, 0},
        LinesCase{"BlankBehindTheLetter", {"G1 X 12.5 Y0"}, 12.5f, 0, 12.5f, 270, 0},
        LinesCase{"TurnOutsideAMoveIsNotRead", {"N60 A+720", "N65 A-720"}, 0, 0, 0, 270, 0},
        LinesCase{"MarkTurnsAndCounts", {"N20 SM45", "N25 SM-15"}, 0, 0, 0, 300, 2},
        LinesCase{
            "MoveModeOnIsNotCounted", {"M60", "G1 X10 Y0", "M61", "G1 X5 Y0"}, 15, 0, 5, 270, 0},
        LinesCase{"BothMoveModeWordsEndWithOn", {"M61 M60", "G1 X10 Y0"}, 10, 0, 0, 270, 0}),
    [](const testing::TestParamInfo<LinesCase>& info) { return info.param.name; });

TEST(XyReader, G20IsReadAsAnArcWithItsNumber) {
  TestTelban t;
  simulator::RunState& run = t.telban.run;
  // Half a circle about pen + (5, 0): G20 is neither 2 nor 3, so the sweep is not flipped.
  run.ncLine = "G20 X10 Y0 I5 J0";
  simulator::ReadXyLine(t.telban);
  EXPECT_FLOAT_EQ(run.pass.gWord, 20);
  EXPECT_NEAR(run.pass.penX, 10, 1e-4);
  EXPECT_NEAR(run.pass.penY, 0, 1e-4);
  EXPECT_NEAR(run.pass.pathLength, 5 * 3.141592654, 1e-4);
  // It passed below its chord (counter-clockwise from the left end of the diameter).
  EXPECT_NEAR(t.telban.view.extentMinY, -5, 1e-3);
}

TEST(XyReader, ArcWordsAreModalAndTurnTheAxisBySweep) {
  TestTelban t;
  simulator::RunState& run = t.telban.run;
  run.ncLine = "N35 G3 X0.00 Y50.00 I0.00 J25.00 A180.00 RB:=35";
  simulator::ReadXyLine(t.telban);
  EXPECT_FLOAT_EQ(run.pass.aAngle, 90);  // 270 + 180 - 360
  EXPECT_NEAR(run.pass.penY, 50, 1e-3);
  // Without its own I and J the next arc keeps them: the same half circle again, upward.
  run.ncLine = "G3 X0 Y50";
  simulator::ReadXyLine(t.telban);
  EXPECT_NEAR(run.pass.penY, 100, 1e-3);
  EXPECT_NEAR(run.pass.pathLength, 2 * 25 * 3.141592654, 1e-3);
}

TEST(XyReader, TurnAxisCorrectsOnce) {
  struct Turn {
    float from = 0, by = 0, to = 0;
  };
  for (const Turn& c : {Turn{350, 20, 10}, Turn{10, -20, 350}, Turn{270, 450, 360},
                        Turn{270, 90, 0}, Turn{0, -400, -40}}) {
    simulator::RunState run;
    run.pass.aAngle = c.from;
    simulator::TurnAxis(run, c.by);
    EXPECT_FLOAT_EQ(run.pass.aAngle, c.to) << c.from << " turned by " << c.by;
  }
}

TEST(XyReader, MarkInTheMeasuringPassIsNeitherDrawnNorSounded) {
  TestTelban t;
  simulator::RunState& run = t.telban.run;
  run.ncLine = "N10 HL";
  simulator::ReadXyLine(t.telban);
  run.ncLine = "N15 SM0";
  simulator::ReadXyLine(t.telban);
  EXPECT_FLOAT_EQ(run.pass.markCount, 1);
  EXPECT_EQ(run.pass.markHighlight, 1);  // only a drawn mark clears it
  EXPECT_TRUE(t.console.circles.empty());
  EXPECT_TRUE(t.console.sounds.empty());
}

TEST(XyReader, HighlightedMarkInTheDrawingPass) {
  TestTelban t;
  simulator::RunState& run = t.telban.run;
  run.measurePass = 0;
  for (const char* line : {"G1 X100 Y0", "HL", "SM90", "SM0"}) {
    run.ncLine = line;
    simulator::ReadXyLine(t.telban);
  }
  ASSERT_EQ(t.console.circles.size(), 2u);
  // At the pen (100, 0), which is pixel (200, 380) in the view -100 .. 540 by -100.
  EXPECT_DOUBLE_EQ(t.console.circles[0].cx, 200);
  EXPECT_DOUBLE_EQ(t.console.circles[0].cy, 380);
  EXPECT_DOUBLE_EQ(t.console.circles[0].radius, 6);
  EXPECT_EQ(t.console.circles[0].colour, 12);
  EXPECT_DOUBLE_EQ(t.console.circles[1].radius, 2);
  EXPECT_EQ(t.console.circles[1].colour, 15);
  ASSERT_EQ(t.console.sounds.size(), 1u);
  EXPECT_FALSE(t.console.sounds[0].beep);
  EXPECT_DOUBLE_EQ(t.console.sounds[0].hz, 3000);
  EXPECT_DOUBLE_EQ(t.console.sounds[0].ticks, 0.1);
  EXPECT_EQ(run.pass.markHighlight, 0);
  EXPECT_FLOAT_EQ(run.pass.aAngle, 0);
}

TEST(XyWords, FirstOccurrenceCaseSensitiveAndEmptyNeverFound) {
  EXPECT_TRUE(simulator::ContainsText("N10 G1 X5", "G1"));
  EXPECT_FALSE(simulator::ContainsText("N10 g1 X5", "G1"));
  // An unset configuration word switches nothing on.
  EXPECT_FALSE(simulator::ContainsText("N10 G1 X5", ""));
  EXPECT_FLOAT_EQ(simulator::NumberAfter("X1 X2", "X"), 1);
  EXPECT_FLOAT_EQ(simulator::NumberAfter("G1 X-3.5Y2", "X"), -3.5f);
  EXPECT_FLOAT_EQ(simulator::NumberAfter("G1 X", "X"), 0);
  EXPECT_FLOAT_EQ(simulator::NumberAfter("G1 Y2", "X"), 0);
  // The marked word's number stands right behind the word, which may be several letters.
  EXPECT_FLOAT_EQ(simulator::NumberAfter("N5 SM12.5 (MARK)", "SM"), 12.5f);
}

// The words are found where std::string_view::find finds them, over lines of the few letters
// that make near misses likely; "G1", "G2" and "G3" each wherever they stand.
TEST(XyWords, FindTextIsFindAndTheMoveWordsAreFoundInOnePass) {
  std::mt19937 random(17);
  const std::string alphabet = "GG123RR-ONF ";
  const std::vector<std::string> words = {"G", "G1", "G2", "G3", "R-ON", "R-OFF", "RR", "1"};
  for (int i = 0; i < 20000; ++i) {
    std::string line(random() % 12, ' ');
    for (char& c : line) c = alphabet[random() % alphabet.size()];
    for (const std::string& word : words) {
      EXPECT_EQ(simulator::FindText(line, word), std::string_view(line).find(word))
          << '"' << line << "\" " << word;
    }
    EXPECT_EQ(simulator::FindText(line, ""), std::string_view::npos);
    const simulator::MoveWords moves = simulator::FindMoveWords(line);
    EXPECT_EQ(moves.g1, simulator::ContainsText(line, "G1")) << line;
    EXPECT_EQ(moves.g2, simulator::ContainsText(line, "G2")) << line;
    EXPECT_EQ(moves.g3, simulator::ContainsText(line, "G3")) << line;
  }
}

}  // namespace
