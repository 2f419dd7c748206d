/*
 * Turns the straight segments of the walk into G1 blocks and keeps account of the rotary axis.
 * Each segment is either skipped, its increment being carried on, or written with the turn the
 * head needs, and the running total of turns decides when a full turn is taken out or the operator
 * is asked to halt. WriteCarriedIncrement flushes what skipped segments left over.
 */
#include "postproc/nc/straight_move.h"

#include <cmath>

#include "common/cp437_text.h"
#include "common/number_text.h"
#include "platform/console/console.h"
#include "postproc/core/geometry.h"
#include "postproc/nc/nc_program.h"

namespace postproc {

namespace {

constexpr float WRAP_THRESHOLD = 480;
constexpr float UNWIND_STEP = 720;
constexpr int HALT_ROW = 15;
constexpr int HALT_COLUMN = 15;
const std::string HALT_PROMPT = common::Cp437("DREHWINKEL überschritten. HALT: 'H' eingeben: ");

// Makes the started block a G1 block of the increment.
void AppendG1(NcWriter& w, float dx, float dy) {
  NcWriterState& nc = w.nc;
  nc.line += " G1 X";
  AppendNcNumber(nc, dx);
  nc.line += " Y";
  AppendNcNumber(nc, dy);
  AppendBlockNumberAssignment(w);
}

bool TurnIsInCut(const PravixConfig& config, float turn, float length) {
  // If the limits were 5 and 30 degrees and the short length 2, a turn of 20 degrees would count
  // as in the cut on a segment of 1.5 but not on one of 3.
  const float size = std::fabs(turn);
  return size < config.inCutTurnLimit ||
         (size < config.shortCutTurnLimit && length < config.shortCutLength);
}

}  // namespace

void WriteStraightMove(NcWriter& w, const WalkSegment& segment) {
  NcWriterState& nc = w.nc;
  const float dx = segment.end.x - segment.start.x;
  const float dy = segment.end.y - segment.start.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  const float direction = Degrees(DirectionAngle(segment.start, segment.end));

  // Judged segment by segment, so a run of short ones is carried as a sum, however long it gets.
  if (length <= MIN_STRAIGHT_LENGTH) {
    // The head stays as it was; the displacement goes with the next block.
    nc.carriedDx = nc.carriedDx + dx;
    nc.carriedDy = nc.carriedDy + dy;
    return;
  }

  float turn = WithinHalfTurn(direction - nc.headDirection);
  nc.rotaryTotal = nc.rotaryTotal + turn;
  const bool inCut = TurnIsInCut(w.config, turn, length);
  const bool over =
      w.config.rotationLimit > 0 && std::fabs(nc.rotaryTotal) > w.config.rotationLimit;
  if (!inCut || over) {
    WrapRotaryTotal(nc, turn);
    WriteTurnBlock(w, turn);
  }
  // Must come before StartBlock: it may write blocks of its own, which take numbers and reuse
  // nc.line.
  CheckRotationLimit(w);

  StartBlock(nc);
  // Only the increment takes in the carried part; turn and direction come from the segment alone.
  // After a skipped 0.06 in X, a segment of 10 is written as 10.06.
  AppendG1(w, dx + nc.carriedDx, dy + nc.carriedDy);
  nc.carriedDx = 0;
  nc.carriedDy = 0;
  if (inCut) {
    nc.line += " A";
    AppendNcNumber(nc, turn);
  }
  WriteBlock(w);
  nc.headDirection = direction;
}

void WrapRotaryTotal(NcWriterState& nc, float& turn) {
  // A total of -500 with a turn of -90 becomes -140 with a turn of 270: the head ends at the same
  // angle. One call shifts by one full turn at most, since a total raised here is -120 or less.
  if (nc.rotaryTotal <= -WRAP_THRESHOLD) {
    nc.rotaryTotal = nc.rotaryTotal + FULL_TURN;
    turn = turn + FULL_TURN;
  }
  if (nc.rotaryTotal >= WRAP_THRESHOLD) {
    nc.rotaryTotal = nc.rotaryTotal - FULL_TURN;
    turn = turn - FULL_TURN;
  }
}

void CheckRotationLimit(NcWriter& w) {
  NcWriterState& nc = w.nc;
  const float limit = w.config.rotationLimit;
  // A limit of 0 or less switches the check off; reaching the limit exactly already halts.
  if (limit <= 0 || std::fabs(nc.rotaryTotal) < limit) return;

  nc.transferProgress.Settle(w.console);  // the operator sees where the run stands
  w.console.Locate(HALT_ROW, HALT_COLUMN);
  w.console.Print(HALT_PROMPT);
  const std::string answer = w.console.ReadLine();
  if (answer == "H" || answer == "h") WriteLetterCommands(w, "HH");

  const std::string n = NextBlockNumber(nc);
  if (nc.rotaryTotal < 0) {
    // The total follows the A word written below: -730 becomes -10.
    nc.rotaryTotal = nc.rotaryTotal + UNWIND_STEP;
    WriteNcLine(w, n + " SE13 (DREHWINKEL <-" + common::GeneralNumberText(limit) + " !!!)");
    WriteNcLine(w, NextBlockNumber(nc) + " A+720");
  } else if (nc.rotaryTotal > 0) {
    nc.rotaryTotal = nc.rotaryTotal - UNWIND_STEP;
    WriteNcLine(w, n + " SE13 (DREHWINKEL >" + common::GeneralNumberText(limit) + " !!!)");
    WriteNcLine(w, NextBlockNumber(nc) + " A-720");
  }
}

void WriteCarriedIncrement(NcWriter& w) {
  NcWriterState& nc = w.nc;
  const float dx = nc.carriedDx;
  const float dy = nc.carriedDy;
  // Cleared before the tests, so a remainder too small to write is dropped and does not add up.
  nc.carriedDx = 0;
  nc.carriedDy = 0;
  // A remainder that rounds to nothing on both axes (a repeated vertex) needs no block.
  if (dx == 0 && dy == 0) return;
  const std::string zero = common::FormatNcNumber(0);
  if (common::FormatNcNumber(dx) == zero && common::FormatNcNumber(dy) == zero) return;
  StartBlock(nc);
  AppendG1(w, dx, dy);
  WriteBlock(w);
}

}  // namespace postproc
