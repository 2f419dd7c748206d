/*
 * Reads one line of an XY program and turns it into state changes, traced moves and marks. Word
 * values, head angle, move mode and mark count live in the pass state, so each line builds on the
 * ones before it. Mode words are taken before the moves of the same line, and a mark after them,
 * so it is drawn where the pen has come to stand.
 */
#include "simulator/xy/xy_reader.h"

#include "platform/graphics/graphics_console.h"
#include "simulator/core/sheet_log.h"
#include "simulator/core/xy_words.h"
#include "simulator/view/view_draw.h"
#include "simulator/xy/trace.h"

namespace simulator {

namespace {

constexpr double HIGHLIGHT_TONE_HZ = 3000;
constexpr double HIGHLIGHT_TONE_TICKS = 0.1;

// A word is modal: it changes only when its letter is in the block.
void TakeWord(const std::string& line, const char* letter, float& word) {
  TakeNumberAfter(line, letter, word);
}

// Without an A in the block the angle is left alone; unlike X and Y, A is a change and is not
// remembered.
void TakeTurn(RunState& run, const std::string& line) {
  float change = 0;
  if (TakeNumberAfter(line, "A", change)) TurnAxis(run, change);
}

void ReadArcBlock(Telban& telban, const std::string& line) {
  PassState& pass = telban.run.pass;
  pass.gWord = NumberAfter(line, "G");
  TakeWord(line, "X", pass.wordX);
  TakeWord(line, "Y", pass.wordY);
  TakeWord(line, "I", pass.wordI);
  TakeWord(line, "J", pass.wordJ);
  TakeTurn(telban.run, line);
  TraceArc(telban, ArcMove{pass.gWord, pass.wordX, pass.wordY, pass.wordI, pass.wordJ});
}

// Returns false when the block moves nothing, which ends the line's reading.
bool ReadStraightBlock(Telban& telban, const std::string& line) {
  PassState& pass = telban.run.pass;
  TakeWord(line, "X", pass.wordX);
  TakeWord(line, "Y", pass.wordY);
  // The head turns before the zero test, so a block with A but no travel still counts its turn.
  TakeTurn(telban.run, line);
  if (pass.wordX == 0 && pass.wordY == 0) return false;
  TraceLine(telban, LineMove{pass.wordX, pass.wordY});
  return true;
}

// Turn and count happen in both passes; the measuring pass leaves before the highlight is used up,
// the tone sounds or anything is drawn.
void ReadMark(Telban& telban, const std::string& line) {
  RunState& run = telban.run;
  const std::string& markWord = telban.config.markWord;
  TurnAxis(run, NumberAfter(line, markWord));
  run.pass.markCount += 1;
  run.circleRadius = 2;
  run.line.drawColour = COLOUR_WHITE;
  if (run.measurePass != 0) return;
  if (run.pass.markHighlight == 1) {
    run.line.drawColour = COLOUR_LIGHT_RED;
    run.circleRadius = 6;
    // One highlight word serves one drawn mark.
    run.pass.markHighlight = 0;
    telban.console.Tone(HIGHLIGHT_TONE_HZ, HIGHLIGHT_TONE_TICKS);
  }
  LogMark(telban, static_cast<int>(run.line.drawColour));
  DrawCircle(telban);
}

}  // namespace

// One correction is enough for a change of less than a full turn: 350 + 20 = 370 becomes 10, and 5
// - 15 = -10 becomes 350.
void TurnAxis(RunState& run, float change) {
  float& aAngle = run.pass.aAngle;
  aAngle += change;
  if (aAngle >= 360) {
    aAngle -= 360;
  } else if (aAngle < 0) {
    aAngle += 360;
  }
}

void ReadXyLine(Telban& telban) {
  RunState& run = telban.run;
  const TelbanConfig& config = telban.config;
  const std::string& line = run.ncLine;
  // With both words in one line the mode ends at 1, because the on word is tested last.
  if (ContainsText(line, config.moveModeOffWord)) run.pass.moveMode = 0;
  if (ContainsText(line, config.moveModeOnWord)) run.pass.moveMode = 1;
  if (ContainsText(line, config.highlightWord)) run.pass.markHighlight = 1;
  const MoveWords moves = FindMoveWords(line);
  if (moves.g2 || moves.g3) ReadArcBlock(telban, line);
  // A straight block without travel also skips the mark of its line.
  if (moves.g1 && !ReadStraightBlock(telban, line)) return;
  if (ContainsText(line, config.markWord)) ReadMark(telban, line);
}

}  // namespace simulator
