#include "simulator/xy/trace.h"

#include <cmath>

#include "common/pi_constants.h"
#include "simulator/core/sheet_log.h"
#include "simulator/view/view_draw.h"

namespace simulator {

namespace {

// Chords for a move of `length`: the integer part of length / stepLength + 1, so at least one.
double StepCount(double length, float stepLength) {
  const double n = std::floor(length / stepLength + 1);
  if (!(n >= 1)) return 1;
  return n > MAX_TRACE_STEPS ? MAX_TRACE_STEPS : n;
}

void AddToPathLength(PassState& pass, double length) {
  if (pass.moveMode == 0) pass.pathLength = static_cast<float>(pass.pathLength + length);
}

// Hands one chord on from the pen: drawn in the drawing pass, measured in the measuring pass;
// the pen then stands at the chord end.
void HandOnChord(Telban& telban, float chordX, float chordY) {
  RunState& run = telban.run;
  run.segEndX = run.pass.penX + chordX;
  run.segEndY = run.pass.penY + chordY;
  if (run.measurePass != 0) {
    UpdateExtents(telban.view, ChordEnd{run.segEndX, run.segEndY});
  } else {
    DrawSegment(telban);
  }
  run.pass.penX = run.segEndX;
  run.pass.penY = run.segEndY;
}

}  // namespace

void DirectionAngle(float u, float v, double& angle) {
  if (u == 0) {
    if (v < 0) angle = common::HALF_PI_TEN_DIGITS;
    if (v > 0) angle = common::THREE_HALF_PI_TEN_DIGITS;
    return;
  }
  angle = std::atan(static_cast<double>(v) / u) + common::PI_TEN_DIGITS;
  if (u < 0) angle -= common::PI_TEN_DIGITS;
}

void TraceLine(Telban& telban, const LineMove& move) {
  PassState& pass = telban.run.pass;
  const double x = move.wordX;
  const double y = move.wordY;
  const double length = std::sqrt(x * x + y * y);
  LogStraightMove(telban, move.wordX, move.wordY);
  AddToPathLength(pass, length);
  const double n = StepCount(length, pass.stepLength);
  float pointX = 0;
  float pointY = 0;
  for (double k = 1; k <= n; ++k) {
    const float firstX = pointX;
    const float firstY = pointY;
    pointX = static_cast<float>(pointX + x / n);
    pointY = static_cast<float>(pointY + y / n);
    HandOnChord(telban, pointX - firstX, pointY - firstY);
  }
}

void TraceArc(Telban& telban, const ArcMove& move) {
  RunState& run = telban.run;
  const double radius = std::sqrt(static_cast<double>(move.wordI) * move.wordI +
                                  static_cast<double>(move.wordJ) * move.wordJ);
  DirectionAngle(move.wordI, move.wordJ, run.arcStartAngle);
  DirectionAngle(move.wordI - move.wordX, move.wordJ - move.wordY, run.arcEndAngle);
  const double start = run.arcStartAngle;
  const double end = run.arcEndAngle;

  double sweep = std::fabs(end - start);
  if ((move.gWord == 3 && end < start) || (move.gWord == 2 && start < end)) {
    sweep = common::TWO_PI_TEN_DIGITS - sweep;
  }
  const double length = sweep * radius;
  // The centre the chords go round: the pen less the radius towards the start angle.
  LogArcMove(telban, run.pass.penX - radius * std::cos(start),
             run.pass.penY - radius * std::sin(start), radius, start,
             move.gWord == 2 ? -sweep : sweep);
  AddToPathLength(run.pass, length);

  const double n = StepCount(length, run.pass.stepLength);
  double stepAngle = sweep / n;
  if (move.gWord == 2) stepAngle = -stepAngle;

  double angle = start;
  for (double k = 1; k <= n; ++k) {
    const float firstX = static_cast<float>(radius * std::cos(angle));
    const float firstY = static_cast<float>(radius * std::sin(angle));
    angle += stepAngle;
    const float secondX = static_cast<float>(radius * std::cos(angle));
    const float secondY = static_cast<float>(radius * std::sin(angle));
    HandOnChord(telban, secondX - firstX, secondY - firstY);
  }
}

void UpdateExtents(ViewState& view, const ChordEnd& end) {
  if (end.segEndX < view.extentMinX) view.extentMinX = end.segEndX;
  if (end.segEndX > view.extentMaxX) view.extentMaxX = end.segEndX;
  if (end.segEndY < view.extentMinY) view.extentMinY = end.segEndY;
  if (end.segEndY > view.extentMaxY) view.extentMaxY = end.segEndY;
}

}  // namespace simulator
