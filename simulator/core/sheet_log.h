#pragma once
// What the drawing pass did, kept for the printed job sheet (telban --sheet): the moves as the
// program gives them (lines and arcs, not their chords), the marks, the letter commands between
// the moves and the messages of the run. In the program's units, y upward, from its origin.
// Only a Telban whose sheetLog is set records anything, and only in the drawing pass.
#include <string>
#include <vector>

#include "simulator/core/telban_state.h"

namespace simulator {

struct SheetMove {
  bool arc = false;
  bool travel = false;  // move mode on: the saw does not cut
  float fromX = 0, fromY = 0;
  float toX = 0, toY = 0;  // a line's end
  // An arc: its centre and radius, the angle of its start and its sweep (radians, counter-
  // clockwise positive), as the tracing goes round it.
  double centreX = 0, centreY = 0, radius = 0, startAngle = 0, sweep = 0;
};

struct SheetMark {
  float x = 0, y = 0;
  int colour = 0;  // as drawn: white, light red when highlighted, red for an alert mark
};

// A line of the program that neither moves nor marks (a letter command such as "CMD-H"),
// where the machine stands then; without its block number.
struct SheetNote {
  float x = 0, y = 0;
  std::string text;  // CP437
};

struct SheetMessage {
  int line = 0;      // of the program
  std::string text;  // CP437
};

struct SheetLog {
  std::vector<SheetMove> moves;
  std::vector<SheetMark> marks;
  std::vector<SheetNote> notes;
  std::vector<SheetMessage> messages;
  // How much was there when the current line began.
  std::size_t movesAtLine = 0, marksAtLine = 0;
};

// The straight move (dx, dy) from the pen, before it is traced.
void LogStraightMove(Telban& telban, float dx, float dy);
// The arc about (centreX, centreY) from the pen, before it is traced.
void LogArcMove(Telban& telban, double centreX, double centreY, double radius, double startAngle,
                double sweep);
// A mark at the pen in `colour`.
void LogMark(Telban& telban, int colour);
// After each line of the drawing pass: a line of the program body that did not move or mark
// becomes a note, and the line's message is kept.
void LogLineDone(Telban& telban);

}  // namespace simulator
