// Straight moves: how the head turns (A word or turn block), the rotary total, the limit.
#include "postproc/nc/straight_move.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp437_text.h"
#include "tests/postproc/nc_test_rig.h"

namespace {

using nc_test::NcRig;

// The segment starts at the origin, so toX and toY give both its direction and its length. The
// turn results from headDirection, and the totals are in degrees.
struct StraightCase {
  const char* what = "";
  float toX = 0, toY = 0;  // the segment runs from (0, 0) to here
  float headDirection = 0;
  float rotaryTotal = 0;
  float rotationLimit = 0;
  std::vector<std::string> blocks;
  float totalAfter = 0;
};

TEST(StraightMove, TurnsAndRotaryTotal) {
  // The turn is the segment direction minus the head, corrected at most once by 360: 0 - 270
  // becomes +90, while 200 + 350 = 550 becomes 190. With the rig's limits a turn of 4 rides in the
  // cut, and one of 20 does so on length 10 but not on length 20. A turn block wraps the total
  // from 480 on before the limit is checked: 470 + 90 = 560 becomes 200. Reaching the limit halts,
  // but a separate turn block is forced just beyond it: 396 + 4 stays in the cut, 398 + 4 does
  // not.
  const StraightCase cases[] = {
      {"turn 4 rides in the block", 100, 0, -4, 0, 0, {"N10 G1 X100.00 Y0.00 RB:=10 A4.00"}, 4},
      {"turn 20 on length 10 rides in the block",
       10,
       0,
       -20,
       0,
       0,
       {"N10 G1 X10.00 Y0.00 RB:=10 A20.00"},
       20},
      {"turn 20 on length 20 is a turn block",
       20,
       0,
       -20,
       0,
       0,
       {"N10 RA:=20.00 TURN RB:=10", "N15 G1 X20.00 Y0.00 RB:=15"},
       20},
      {"turn 90 is always a turn block",
       10,
       0,
       -90,
       0,
       0,
       {"N10 RA:=90.00 TURN RB:=10", "N15 G1 X10.00 Y0.00 RB:=15"},
       90},
      {"collinear continuation writes A0.00",
       0,
       -30,
       270,
       7,
       0,
       {"N10 G1 X0.00 Y-30.00 RB:=10 A0.00"},
       7},
      {"first move toward +X turns +90 from 270",
       100,
       0,
       270,
       0,
       0,
       {"N10 RA:=90.00 TURN RB:=10", "N15 G1 X100.00 Y0.00 RB:=15"},
       90},
      {"exactly +180 stays +180",
       0,
       100,
       -90,
       0,
       0,
       {"N10 RA:=180.00 TURN RB:=10", "N15 G1 X0.00 Y100.00 RB:=15"},
       180},
      {"exactly -180 stays -180",
       0,
       100,
       270,
       0,
       0,
       {"N10 RA:=-180.00 TURN RB:=10", "N15 G1 X0.00 Y100.00 RB:=15"},
       -180},
      {"after arcs one correction can leave more than 180",
       -100,
       -36.397f,
       -350,
       0,
       0,
       {"N10 RA:=190.00 TURN RB:=10", "N15 G1 X-100.00 Y-36.40 RB:=15"},
       190},
      {"limit 400: 330 to 420 turns, unwinds, then moves",
       100,
       0,
       -90,
       330,
       400,
       {"N10 RA:=90.00 TURN RB:=10", "N15 SE13 (DREHWINKEL > 400 !!!)", "N20 A-720",
        "N25 G1 X100.00 Y0.00 RB:=25"},
       -300},
      {"limit 400: -330 to -420 unwinds the other way",
       100,
       0,
       90,
       -330,
       400,
       {"N10 RA:=-90.00 TURN RB:=10", "N15 SE13 (DREHWINKEL <- 400 !!!)", "N20 A+720",
        "N25 G1 X100.00 Y0.00 RB:=25"},
       300},
      {"limit 540: 470 to 560 wraps to 200 before the check",
       100,
       0,
       -90,
       470,
       540,
       {"N10 RA:=-270.00 TURN RB:=10", "N15 G1 X100.00 Y0.00 RB:=15"},
       200},
      {"limit 0: never unwound, but wrapped at 480 with the turn block",
       100,
       0,
       -90,
       400,
       0,
       {"N10 RA:=-270.00 TURN RB:=10", "N15 G1 X100.00 Y0.00 RB:=15"},
       130},
      {"limit 0: a turn in the cut is not wrapped",
       100,
       0,
       -4,
       478,
       0,
       {"N10 G1 X100.00 Y0.00 RB:=10 A4.00"},
       482},
      {"a negative limit switches the check off",
       100,
       0,
       -90,
       330,
       -1,
       {"N10 RA:=90.00 TURN RB:=10", "N15 G1 X100.00 Y0.00 RB:=15"},
       420},
      {"exactly the limit halts but forces no turn block",
       100,
       0,
       -4,
       396,
       400,
       {"N10 SE13 (DREHWINKEL > 400 !!!)", "N15 A-720", "N20 G1 X100.00 Y0.00 RB:=20 A4.00"},
       -320},
      {"in the cut and over the limit: turn block and A word with one turn",
       100,
       0,
       -4,
       398,
       400,
       {"N10 RA:=4.00 TURN RB:=10", "N15 SE13 (DREHWINKEL > 400 !!!)", "N20 A-720",
        "N25 G1 X100.00 Y0.00 RB:=25 A4.00"},
       -318},
  };
  for (const StraightCase& c : cases) {
    NcRig rig;
    rig.AddPolyline({{0, 0}, {c.toX, c.toY}}, false);
    rig.p.config.rotationLimit = c.rotationLimit;
    rig.p.nc.direction = 1;
    rig.p.nc.blockNumber = 5;
    rig.p.nc.headDirection = c.headDirection;
    rig.p.nc.rotaryTotal = c.rotaryTotal;
    rig.WriteStraightMove(2);
    EXPECT_EQ(c.blocks, rig.Lines()) << c.what;
    // The total counts a turn once, even where it appears in both the turn block and the A word:
    // 398 + 4 - 720 = -318.
    EXPECT_NEAR(c.totalAfter, rig.p.nc.rotaryTotal, 1e-3) << c.what;
  }
}

TEST(StraightMove, HeadFollowsTheSegmentAndStaysAfterASkip) {
  NcRig rig;
  rig.AddPolyline({{0, 0}, {0, 50}, {0.05f, 50.05f}, {-50, 50.05f}}, false);
  rig.p.nc.direction = 1;
  // The head starts at 270 and the segment points to 90, so this writes a turn block of -180 and
  // the move, N5 and N10.
  rig.WriteStraightMove(2);
  EXPECT_FLOAT_EQ(90, rig.p.nc.headDirection);
  const float total = rig.p.nc.rotaryTotal;
  rig.WriteStraightMove(3);  // length 0.07: skipped
  EXPECT_FLOAT_EQ(90, rig.p.nc.headDirection);
  EXPECT_FLOAT_EQ(total, rig.p.nc.rotaryTotal);
  EXPECT_EQ(2u, rig.Lines().size());
  // The turn is taken from 90, the direction before the skipped segment.
  rig.WriteStraightMove(4);
  // The skipped (0.05, 0.05) is added to this segment's (-50.05, 0), which gives X-50.00 Y0.05 and
  // puts the machine on the vertex. Had the head followed the skipped segment to 45 degrees, the
  // turn would be 135, not 90.
  EXPECT_EQ("N20 G1 X-50.00 Y0.05 RB:=20", rig.Lines().back());
  EXPECT_EQ("N15 RA:=90.00 TURN RB:=15", rig.Lines()[2]);
}

// The first block contains 0.06 + 49.94 = 50.00. The 0.08 at the end has no following move to
// join, so the caller must write it before the stretch is left. That block has no A word and
// leaves the head at 0, although the skipped segment points to 90.
TEST(StraightMove, SkippedIncrementIsCarriedIntoTheNextBlockOrWrittenAlone) {
  NcRig rig;
  rig.AddPolyline({{0, 0}, {0.06f, 0}, {50, 0}, {50, 0.08f}}, false);
  rig.p.nc.direction = 1;
  rig.p.nc.headDirection = 0;
  rig.WriteStraightMove(2);  // 0.06: skipped, carried
  rig.WriteStraightMove(3);
  rig.WriteStraightMove(4);  // 0.08: skipped, the stretch ends
  rig.WriteCarriedIncrement();
  const std::vector<std::string> expected = {"N5 G1 X50.00 Y0.00 RB:=5 A0.00",
                                             "N10 G1 X0.00 Y0.08 RB:=10"};
  EXPECT_EQ(expected, rig.Lines());
  EXPECT_FLOAT_EQ(0, rig.p.nc.headDirection);

  // Nothing carried, or a remainder that rounds to nothing: no block.
  rig.WriteCarriedIncrement();
  // 0.004 would be written as 0.00, a block that moves nothing. The call before this one shows
  // that writing a remainder also clears it.
  rig.p.nc.carriedDx = 0.004f;
  rig.WriteCarriedIncrement();
  EXPECT_EQ(2u, rig.Lines().size());
}

// A single H in either case is accepted as the halt command; it gives the blocks of the text "HH"
// in the letter tests, including R-OFF when R was active. Other answers, Enter alone among them,
// write no letter block and leave R as it was. The message and the unwinding follow whatever the
// answer.
TEST(StraightMove, HaltPromptAndItsAnswers) {
  struct HaltCase {
    std::string answer;
    bool rActive = false;
    std::vector<std::string> letterBlocks;
  };
  const HaltCase cases[] = {
      {"H", false, {"N15 CMD-H"}},
      {"h", true, {"N15 CMD-H", "N20 R-OFF"}},
      {"", true, {}},
      {"HH", false, {}},
      {"x", false, {}},
  };
  for (const HaltCase& c : cases) {
    NcRig rig;
    rig.AddPolyline({{0, 0}, {100, 0}}, false);
    rig.p.config.rotationLimit = 400;
    rig.p.nc.direction = 1;
    rig.p.nc.blockNumber = 5;
    rig.p.nc.headDirection = -90;
    rig.p.nc.rotaryTotal = 330;
    rig.p.nc.letterRActive = c.rActive;
    rig.console.QueueLine(c.answer);
    rig.WriteStraightMove(2);
    // The prompt takes 46 screen columns, counted in code page 437 where the umlaut is one byte;
    // the echoed answer follows directly.
    EXPECT_EQ(common::Cp437("DREHWINKEL überschritten. HALT: 'H' eingeben: ") + c.answer,
              rig.console.screen().RowText(15).substr(14, 46 + c.answer.size()));
    std::vector<std::string> lines = rig.Lines();
    // Four blocks are fixed: the turn, the message, the unwinding and the move. The letter blocks
    // stand between the turn and the message. This has to stop the test on a wrong count, because
    // the iterator range below would be invalid with too few lines.
    ASSERT_EQ(4 + c.letterBlocks.size(), lines.size()) << c.answer;
    EXPECT_EQ(c.letterBlocks, std::vector<std::string>(lines.begin() + 1, lines.end() - 3))
        << c.answer;
    // Searched without the block number, which shifts with the number of letter blocks before it.
    EXPECT_NE(std::string::npos, lines[lines.size() - 3].find(" SE13 (DREHWINKEL > 400 !!!)"));
    EXPECT_NE(std::string::npos, lines[lines.size() - 2].find(" A-720"));
  }
}

TEST(StraightMove, WrapRotaryTotal) {
  struct WrapCase {
    float total = 0, turn = 0, totalAfter = 0, turnAfter = 0;
  };
  // The bound of 480 is inclusive on both sides. Total and turn change by the same 360, so the
  // head ends in the same direction: 490 with turn 90 becomes 130 with turn -270.
  const WrapCase cases[] = {
      {490, 90, 130, -270},   {480, 10, 120, -350},     {479.5f, 10, 479.5f, 10},
      {-480, -10, -120, 350}, {-479.5f, 0, -479.5f, 0}, {0, 0, 0, 0},
  };
  for (const WrapCase& c : cases) {
    postproc::NcWriterState nc;
    nc.rotaryTotal = c.total;
    // A copy, because the function changes the turn through its argument.
    float turn = c.turn;
    postproc::WrapRotaryTotal(nc, turn);
    EXPECT_FLOAT_EQ(c.totalAfter, nc.rotaryTotal) << c.total;
    EXPECT_FLOAT_EQ(c.turnAfter, turn) << c.total;
  }
}

// Unwinding takes off two full turns, so a limit below 360 can leave the total outside it on the
// other side: 250 + 90 = 340 becomes -380 with the limit at 300. The next move finds -380 still
// beyond the limit and unwinds to 340, which is outside again.
TEST(StraightMove, UnwindingBelowAFullTurnCanHaltAgain) {
  NcRig rig;
  rig.AddPolyline({{0, 0}, {100, 0}, {200, 0}}, false);
  rig.p.config.rotationLimit = 300;
  rig.p.nc.direction = 1;
  rig.p.nc.headDirection = -90;
  rig.p.nc.rotaryTotal = 250;
  rig.WriteStraightMove(2);  // 340, unwound to -380: past the limit below
  EXPECT_FLOAT_EQ(-380, rig.p.nc.rotaryTotal);
  rig.WriteStraightMove(3);  // turn 0 keeps -380: halts again
  EXPECT_FLOAT_EQ(340, rig.p.nc.rotaryTotal);
  EXPECT_EQ(2u, rig.console.linesRead().size());
  // Eight blocks in steps of 5 end at N40: each move writes a turn block, the message, the
  // unwinding and the cut, the second one with a turn of 0.
  EXPECT_EQ("N40 G1 X100.00 Y0.00 RB:=40 A0.00", rig.Lines().back());
}

}  // namespace
