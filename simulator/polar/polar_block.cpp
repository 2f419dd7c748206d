/*
 * Carries out one NC line as a block: words found by text search fill run.line or act at once, and
 * the move is traced last. The code, not the line, fixes their order. Marks and checks see
 * polarRadius and polarAngle from before the block, because the polar pass advances them with
 * TakePolarEndValues only afterwards.
 */
#include "simulator/polar/polar_block.h"

#include <string_view>

#include "common/leading_number.h"
#include "simulator/core/sheet_log.h"
#include "simulator/core/xy_words.h"
#include "simulator/polar/polar_checks.h"
#include "simulator/polar/polar_move.h"
#include "simulator/view/view_draw.h"

namespace simulator {

namespace {

// The mark's value starts this many characters behind the start of markWord, whatever the
// word's own length.
constexpr std::size_t MARK_VALUE_OFFSET = 4;
constexpr float MARK_RADIUS = 2;

// A mark stands where the machine is: the end of the previous move, or the start position.
void DrawMarkAtMachine(Telban& telban, int colour) {
  RunState& run = telban.run;
  PolarPoint(run.polarRadius, run.polarAngle, run.pass.penX, run.pass.penY);
  run.circleRadius = MARK_RADIUS;
  run.line.drawColour = static_cast<float>(colour);
  LogMark(telban, colour);
  DrawCircle(telban);
}

void ReadMark(Telban& telban) {
  RunState& run = telban.run;
  const std::string& line = run.ncLine;
  run.pass.markCount += 1;
  // The caller has already found markWord, so find succeeds. A mark at index 5 has its value from
  // index 9; a line ending before that gives an empty rest, as substr past the end would throw.
  const std::size_t value = line.find(telban.config.markWord) + MARK_VALUE_OFFSET;
  const std::string_view rest =
      value < line.size() ? std::string_view(line).substr(value) : std::string_view();
  // Replaces an A word of the same block, after that word's zero check; TracePolarMove turns the
  // axis by it.
  run.line.aWord = static_cast<float>(common::LeadingNumber(rest));
  DrawMarkAtMachine(telban, COLOUR_WHITE);
}

void ReadAlertMark(Telban& telban) {
  DrawMarkAtMachine(telban, COLOUR_RED);
  ReportFinding(telban.run, telban.texts[16]);
}

}  // namespace

void ReadPolarBlock(Telban& telban) {
  RunState& run = telban.run;
  const TelbanConfig& config = telban.config;
  const std::string& line = run.ncLine;
  if (ContainsText(line, "X")) run.line.radialMove = NumberAfter(line, "X");
  if (ContainsText(line, "C")) {
    run.line.cWord = NumberAfter(line, "C");
    CheckCWordZero(telban);
  }
  if (ContainsText(line, "A")) {
    run.line.aWord = NumberAfter(line, "A");
    CheckAWordZero(telban);
  }
  if (ContainsText(line, config.markWord)) ReadMark(telban);
  if (ContainsText(line, config.alertMarkWord)) ReadAlertMark(telban);
  // With both words in a line, the on word wins. The mode already governs this block's own move,
  // which adds to pathLength only in mode 0.
  if (ContainsText(line, config.moveModeOffWord)) run.pass.moveMode = 0;
  if (ContainsText(line, config.moveModeOnWord)) run.pass.moveMode = 1;
  if (ContainsText(line, "M")) ShowPercentSetting(telban);
  if (ContainsText(line, config.lengthCheckWord)) CheckLengthWord(telban);
  if (ContainsText(line, config.radiusCheckWord)) CheckRadiusWord(telban);
  if (ContainsText(line, config.angleCheckWord)) CheckAngleWord(telban);
  TracePolarMove(telban);
}

}  // namespace simulator
