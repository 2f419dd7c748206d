#pragma once
// The simulator's state, which the DOS program kept in module globals: created at start-up and
// passed by reference. Names are the DOS program's.
#include <cstdint>
#include <string>

#include "common/pi_constants.h"
#include "simulator/telban_config.h"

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

// Run state of the main loop, the block readers and the tracing.
struct RunState {
  std::string programName;
  int measurePass = 1;
  std::string answer;
  std::string ncLine;
  std::int32_t byteCount = 0;
  float lineCount = 0;
  float markCount = 0;
  float pathLength = 0;
  int errorSeen = 0;
  float moveMode = 0;
  int markHighlight = 0;
  std::string stepKey;
  int inHeader = 1;
  std::string startRadiusText, startAngleText;
  // XY dialect
  float aAngle = 270;
  float stepLength = 5;
  float penX = 0, penY = 0, segEndX = 0, segEndY = 0;
  float gWord = 0, wordX = 0, wordY = 0, wordI = 0, wordJ = 0;
  double arcStartAngle = 0, arcEndAngle = 0;  // kept between arcs
  float drawColour = 7;
  float circleRadius = 2;
  int errorHighlight = 0;
  // Polar dialect
  float radialMove = 0, aWord = 0, cWord = 0;
  double polarRadius = 0, polarAngle = 0;
  double aPosition = A_START_ANGLE, aExpected = A_START_ANGLE;
  float moveDirection = -1;
  float saPercent = 0;  // kept across runs
  float polarDx = 0, polarDy = 0;
  std::string statusMessage;
  int aborted = 0;
  // errorSeen or a message in any run of this program start: the exit status is then 1.
  int findingsSeen = 0;
};

// Everything the simulator's procedures share.
struct Telban {
  TelbanConfig config;
  Texts texts{};
  KeyLetters keys;
  std::string commandFolder;
  std::string commandProgram;
  ViewState view;
  RunState run;
  platform::GraphicsConsole* console = nullptr;
};

}  // namespace simulator
