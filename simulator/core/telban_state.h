#pragma once
// The simulator's state, which the DOS program kept in module globals: created at start-up and
// passed by reference, grouped by how long a value lives (a pass, a line, longer). Names are the
// DOS program's.
#include <cstdint>
#include <string>

#include "common/pi_constants.h"
#include "simulator/core/telban_config.h"

namespace platform {
class GraphicsConsole;
}

namespace simulator {

inline const std::string PROGRAM_VERSION = "3.08";
using common::DEG_TO_RAD;
constexpr float ROTATION_CENTRE_Y = 250;
constexpr float A_START_ANGLE = 90;

// The view window and its transform (single precision).
struct ViewState {
  float viewLeft = 0, viewRight = 0, viewBottom = 0, viewTop = 0;
  float viewWidth = 0, viewHeight = 0;
  float unitsPerPixelX = 0, unitsPerPixelY = 0;
  float gridStep = 100;
  int editView = 0;
  float extentMinX = 0, extentMaxX = 0, extentMinY = 0, extentMaxY = 0;
  float contourWidth = 0, contourHeight = 0;
};

// What every pass over the program starts with, in both dialects.
struct PassState {
  PassState() = default;
  explicit PassState(float chordLength) : stepLength(chordLength) {}

  float stepLength = 5;  // chord length of the tracing
  std::int32_t byteCount = 0;
  float lineCount = 0;
  float markCount = 0;
  float pathLength = 0;
  int errorSeen = 0;
  float moveMode = 0;
  int markHighlight = 0;
  std::string stepKey;
  int inHeader = 1;
  // Polar dialect: the start values of the header, the rotary axis.
  std::string startRadiusText, startAngleText;
  double aPosition = A_START_ANGLE, aExpected = A_START_ANGLE;
  // Where the last chord ended; the polar machine sets it from its position at every block.
  float penX = 0, penY = 0;
  // XY dialect: the rotary axis and the modal words.
  float aAngle = 270;
  float gWord = 0, wordX = 0, wordY = 0, wordI = 0, wordJ = 0;
};

// What every line starts with: the polar words (an absent word is 0), the colour of the next
// segment or mark and the line's finding.
struct LineState {
  float drawColour = 2;  // the path colour
  int errorHighlight = 0;
  float radialMove = 0, aWord = 0, cWord = 0;
  std::string statusMessage;
};

// The graphics screen's first and last text rows, in pixels (8 x 16 cells): the rows that
// the status blanking clears.
constexpr double TOP_ROW_END_PIXEL = 16;
constexpr double LAST_ROW_START_PIXEL = 464;

// What the last blanking of status rows left: a blanking that would change nothing is
// skipped. Any print moves the text screen's version on; a drawing that reaches the first or
// the last text row sets drawnOver.
struct BlankRowsState {
  int blanked = 0;  // which rows were blanked (screens/status.cpp); 0: none known blank
  std::uint64_t screenVersion = 0;
  int colour = 0;
  bool drawnOver = false;
};

// Run state of the main loop, the block readers and the tracing. What outlives a pass stays
// here: per program start unless its comment says otherwise.
struct RunState {
  std::string programName;
  int measurePass = 1;
  std::string answer;
  std::string ncLine;  // the line just read, until the next read
  PassState pass;
  LineState line;
  // The chord being drawn from the pen, and the radius of the next circle: each drawing sets
  // them before it draws.
  float segEndX = 0, segEndY = 0;
  float circleRadius = 2;
  // Kept between arcs: an angle that cannot be computed keeps the previous arc's.
  double arcStartAngle = 0, arcEndAngle = 0;
  // Polar machine: the position, set when the header ends and moved by every block, and the
  // last block's move.
  double polarRadius = 0, polarAngle = 0;
  float moveDirection = -1;
  float polarDx = 0, polarDy = 0;
  float saPercent = 0;  // kept across runs
  int aborted = 0;      // from the key check to the end screen
  // errorSeen or a message in any run of this program start: the exit status is then 1.
  int findingsSeen = 0;
  BlankRowsState blankRows;
};

struct SheetLog;

// Everything the simulator's procedures share.
struct Telban {
  explicit Telban(platform::GraphicsConsole& c) : console(c) {}

  platform::GraphicsConsole& console;
  TelbanConfig config;
  Texts texts{};
  KeyLetters keys;
  std::string commandFolder;
  std::string commandProgram;
  ViewState view;
  RunState run;
  // The drawing pass kept for a job sheet (sheet_log.h); none without --sheet.
  SheetLog* sheetLog = nullptr;
};

}  // namespace simulator
