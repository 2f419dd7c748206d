// The polar block reader: zero A and C words, the percentage setting, the check words, marks
// and alert marks, and the order in which findings of one block replace each other.
#include "simulator/polar/polar_block.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cp437_text.h"
#include "polar_fixture.h"
#include "simulator/polar/polar_checks.h"

namespace {

using simulator_test::PolarTelban;

const std::string FULL_TURN = common::Cp437("Fehler: Achse A dreht 360°");
const std::string WRONG_AXIS = "Position Achse A falsch !!!";

int Beeps(const PolarTelban& t) {
  int beeps = 0;
  for (const auto& sound : t.console.sounds) beeps += sound.beep ? 1 : 0;
  return beeps;
}

// The blocks move nothing, so no position check joins in.
TEST(PolarZeroWords, AAndCOfValueZeroAreErrors) {
  struct Case {
    const char* line = "";
    std::string message;
  };
  for (const Case& c : {Case{"N5 A0", FULL_TURN}, Case{"N5 A0.00", FULL_TURN}, Case{"N5 C0", "T15"},
                        Case{"N5 C0.00", "T15"}, Case{"N5 A-0", FULL_TURN},
                        // The letter without a number reads 0.
                        Case{"N5 A", FULL_TURN}}) {
    PolarTelban t;
    t.StartAt(100, 0);
    t.Block(c.line);
    const simulator::RunState& run = t.telban.run;
    EXPECT_EQ(run.line.statusMessage, c.message) << c.line;
    EXPECT_EQ(run.pass.errorSeen, 1) << c.line;
    EXPECT_EQ(run.pass.stepKey, " ") << c.line;
    EXPECT_EQ(run.findingsSeen, 1) << c.line;
    EXPECT_EQ(Beeps(t), 1) << c.line;
  }
}

TEST(PolarZeroWords, OtherValuesAndMissingWordsAreNone) {
  for (const char* line : {"N5 A30", "N5 A0.01", "N5", "N5 a0 c0"}) {
    PolarTelban t;
    t.StartAt(100, 0);
    t.Block(line);
    const simulator::RunState& run = t.telban.run;
    EXPECT_EQ(run.line.statusMessage, "") << line;
    EXPECT_EQ(run.pass.errorSeen, 0) << line;
    EXPECT_EQ(run.pass.stepKey, "") << line;
    EXPECT_TRUE(t.console.sounds.empty()) << line;
  }
}

// saPercent is set by M700 .. M800 only and shown at row 1, column 72 by every M block.
TEST(PolarPercentSetting, ShownAtColumnSeventyTwo) {
  struct Case {
    const char* line = "";
    const char* shown = "";
  };
  PolarTelban t;
  t.console.ShowGraphicsScreen();
  t.StartAt(100, 0);
  for (const Case& c :
       {Case{"N1 M5", "SA%= 0"}, Case{"N2 M750", "SA%= 50"}, Case{"N3 M17", "SA%= 50"},
        Case{"N4 M701", "SA%= 1"}, Case{"N5 M800", "SA%= 100"}, Case{"N6 M699", "SA%= 100"},
        // Three characters behind the first M only: 7501 reads 750, " 720" reads 72.
        Case{"N7 M7501", "SA%= 50"}, Case{"N8 M 720", "SA%= 50"}}) {
    t.Block(c.line);
    EXPECT_EQ(t.Row(1).substr(71), c.shown) << c.line;
  }
}

struct CheckCase {
  const char* line = "";
  std::string message;
};

class PolarCheckWords : public testing::TestWithParam<CheckCase> {};

// Before the block: path length 100, radius 100, table angle 40; the blocks do not move.
TEST_P(PolarCheckWords, CompareWithTheValuesBeforeTheBlock) {
  const CheckCase& c = GetParam();
  PolarTelban t;
  t.StartAt(100, 40);
  t.telban.run.pass.pathLength = 100;
  t.Block(c.line);
  EXPECT_EQ(t.telban.run.line.statusMessage, c.message) << c.line;
  EXPECT_EQ(Beeps(t), c.message.empty() ? 0 : 1) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Words, PolarCheckWords,
    testing::Values(CheckCase{"N1 PL=100.5", ""}, CheckCase{"N1 PL=99.4", "T17"},
                    CheckCase{"N1 PL=", "T17"}, CheckCase{"N1 PR=99.5", ""},
                    CheckCase{"N1 PR=99", "T18  1 "}, CheckCase{"N1 PR=112.25", "T18  12.25 "},
                    CheckCase{"N1 PW=40.5", ""}, CheckCase{"N1 PW=-320", ""},
                    CheckCase{"N1 PW=45", "T18  5 "}, CheckCase{"N1 PW=-90", "T18  230 "},
                    // The first occurrence of the word counts.
                    CheckCase{"N1 PR=100 PR=50", ""}));

// The radius is a double and so is the difference compared with the tolerance: a radius a
// hair above 100.5 fails a check of 100 with the tolerance 0.5.
TEST(PolarCheckWords, TheRadiusDifferenceIsComparedInDouble) {
  PolarTelban t;
  t.StartAt(100, 40);
  for (int k = 0; k < 5; ++k) t.Step("N1 X0.1");
  ASSERT_GT(t.telban.run.polarRadius, 100.5);
  t.Block("N2 PR=100");
  EXPECT_EQ(t.telban.run.line.statusMessage, "T18  .5 ");
}

TEST(PolarCheckWords, MinusNinetyIsComparedAsTwoHundredSeventy) {
  for (const char* line : {"N1 PW=-90", "N1 PW=270"}) {
    PolarTelban t;
    t.StartAt(100, 270);
    t.Block(line);
    EXPECT_EQ(t.telban.run.line.statusMessage, "") << line;
  }
  PolarTelban t;
  t.StartAt(100, 270);
  t.Block("N1 PW=90");
  EXPECT_EQ(t.telban.run.line.statusMessage, "T18  180 ");
}

// The block's own move is not yet counted: radius, length and table angle are those before it.
TEST(PolarCheckWords, TheBlocksOwnMoveComesAfterTheChecks) {
  PolarTelban t;
  t.StartAt(100, 0);
  t.telban.run.pass.aPosition = 270;
  t.Block("N1 X10 PR=100 PL=0 PW=0");
  EXPECT_EQ(t.telban.run.line.statusMessage, "");
  EXPECT_FLOAT_EQ(t.telban.run.pass.pathLength, 10);
  // The turn of this block is not yet in the table angle; the axis stands where the turn
  // wants it.
  t.telban.run.pass.aPosition = 175;
  t.Block("N2 C10 PW=0");
  EXPECT_EQ(t.telban.run.line.statusMessage, "");
}

// The mark takes the number 4 characters behind its word's first character as the A word,
// and stands where the machine is.
TEST(PolarMarks, TheMarkValueReplacesTheAWord) {
  struct Case {
    const char* markWord = "";
    const char* line = "";
    double aPosition = 0;
  };
  for (const Case& c :
       {Case{"PKT=", "N5 PKT=45 A30", 135}, Case{"PKT=", "N5 A30 PKT=-10", 80},
        Case{"PKT=", "N5 PKT=", 90}, Case{"PKT", "N5 PKT", 90}, Case{"PK", "N5 PK1230", 120}}) {
    PolarTelban t;
    t.telban.config.markWord = c.markWord;
    t.StartAt(100, 0);
    t.Block(c.line);
    const simulator::RunState& run = t.telban.run;
    EXPECT_DOUBLE_EQ(run.pass.aPosition, c.aPosition) << c.line;
    EXPECT_FLOAT_EQ(run.pass.markCount, 1) << c.line;
    // An A word is still checked for zero before the mark replaces it.
    EXPECT_EQ(run.line.statusMessage, "") << c.line;
  }
}

TEST(PolarMarks, DrawnAtTheEndOfThePreviousMove) {
  PolarTelban t;
  t.console.ShowGraphicsScreen();
  t.StartAt(100, 0);
  t.Block("N1 PKT=0");
  ASSERT_EQ(t.console.circles.size(), 1u);
  EXPECT_DOUBLE_EQ(t.console.circles[0].cx, 100);  // the start position (0, 150)
  EXPECT_DOUBLE_EQ(t.console.circles[0].cy, 230);
  EXPECT_DOUBLE_EQ(t.console.circles[0].radius, 2);
  EXPECT_EQ(t.console.circles[0].colour, 15);
  // The mark's colour stays for the block's chord.
  EXPECT_EQ(t.console.lines.back().colour, 15);
  t.Step("N2 X10 A180");
  t.Block("N3 STOPP");
  ASSERT_EQ(t.console.circles.size(), 2u);
  EXPECT_DOUBLE_EQ(t.console.circles[1].cy, 240);  // (0, 140)
  EXPECT_EQ(t.console.circles[1].colour, 4);
  EXPECT_EQ(t.console.lines.back().colour, 4);
  EXPECT_EQ(t.telban.run.line.statusMessage, "T16");
  EXPECT_FLOAT_EQ(t.telban.run.pass.markCount, 1);
  EXPECT_TRUE(t.console.sounds.empty());  // the alert mark does not beep
}

// Each finding replaces the one before: C zero, A zero, alert mark, length, radius, angle,
// position. Every check that fails beeps, the alert mark and the position do not.
TEST(PolarFindings, TheLastOfTheOrderIsShown) {
  struct Case {
    const char* line = "";
    std::string message;
    int beeps = 0;
  };
  for (const Case& c : {Case{"N9 X10 PW=9 PR=9 PL=9 STOPP A0 C0", WRONG_AXIS, 5},
                        Case{"N9 PW=9 PR=9 PL=9 STOPP A0 C0", "T18  9 ", 5},
                        Case{"N9 PR=9 PL=9 STOPP A0 C0", "T18  91 ", 4},
                        Case{"N9 PL=9 STOPP A0 C0", "T17", 3}, Case{"N9 STOPP A0 C0", "T16", 2},
                        Case{"N9 A0 C0", FULL_TURN, 2}, Case{"N9 C0", "T15", 1}}) {
    PolarTelban t;
    t.StartAt(100, 0);
    t.Block(c.line);
    EXPECT_EQ(t.telban.run.line.statusMessage, c.message) << c.line;
    EXPECT_EQ(Beeps(t), c.beeps) << c.line;
  }
}

}  // namespace
