/*
 * Turns the words of a move into chords. TraceLine and TraceArc both work out the length, hand it
 * to AddToPathLength, take a chord count from StepCount and give the chords in turn to
 * HandOnChord. That moves the pen in `run`, so moves must be traced in program order: each starts
 * where the pen was left.
 */
#include "simulator/trace.h"

#include <cmath>

#include "common/pi_constants.h"
#include "simulator/view_draw.h"

namespace simulator {

namespace {

// Chords for a move of `length`: the integer part of length / stepLength + 1, so at least one.
double StepCount(double length, float stepLength) {
  // With stepLength 5 a length of 12 gives floor(3.4) = 3 chords of 4. The negated test below
  // turns NaN into one chord.
  const double n = std::floor(length / stepLength + 1);
  if (!(n >= 1)) return 1;
  return n > MAX_TRACE_STEPS ? MAX_TRACE_STEPS : n;
}

// Only moves traced with moveMode 0 count; others leave pathLength alone.
void AddToPathLength(RunState& run, double length) {
  if (run.moveMode == 0) run.pathLength = static_cast<float>(run.pathLength + length);
}

// Hands one chord on from the pen: drawn in the drawing pass, measured in the measuring pass;
// the pen then stands at the chord end.
void HandOnChord(Telban& telban, float chordX, float chordY) {
  RunState& run = telban.run;
  run.segEndX = run.penX + chordX;
  run.segEndY = run.penY + chordY;
  if (run.measurePass != 0) {
    UpdateExtents(telban);
  } else {
    DrawSegment(telban);
  }
  run.penX = run.segEndX;
  run.penY = run.segEndY;
}

}  // namespace

void DirectionAngle(float u, float v, double& angle) {
  if (u == 0) {
    if (v < 0) angle = common::HALF_PI_TEN_DIGITS;
    if (v > 0) angle = common::THREE_HALF_PI_TEN_DIGITS;
    return;
  }
  // For (-10, 0) the centre lies to the left of the point: atan gives 0, and adding and then
  // taking off pi leaves 0. For (10, 0) the result stays pi. The case u = 0 is settled above,
  // before the division.
  angle = std::atan(static_cast<double>(v) / u) + common::PI_TEN_DIGITS;
  if (u < 0) angle -= common::PI_TEN_DIGITS;
}

void TraceLine(Telban& telban) {
  RunState& run = telban.run;
  const double x = run.wordX;
  const double y = run.wordY;
  const double length = std::sqrt(x * x + y * y);
  AddToPathLength(run, length);
  const double n = StepCount(length, run.stepLength);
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

void TraceArc(Telban& telban) {
  RunState& run = telban.run;
  const double radius = std::sqrt(static_cast<double>(run.wordI) * run.wordI +
                                  static_cast<double>(run.wordJ) * run.wordJ);
  DirectionAngle(run.wordI, run.wordJ, run.arcStartAngle);
  DirectionAngle(run.wordI - run.wordX, run.wordJ - run.wordY, run.arcEndAngle);
  const double start = run.arcStartAngle;
  const double end = run.arcEndAngle;

  double sweep = std::fabs(end - start);
  // Takes the way round that gWord asks for. From 3pi/2 to 0 the difference is 3pi/2: direction 3
  // gets 2pi - 3pi/2 = pi/2, while direction 2 keeps 3pi/2 and runs it with a negative step.
  if ((run.gWord == 3 && end < start) || (run.gWord == 2 && start < end)) {
    sweep = common::TWO_PI_TEN_DIGITS - sweep;
  }
  const double length = sweep * radius;
  AddToPathLength(run, length);

  const double n = StepCount(length, run.stepLength);
  double stepAngle = sweep / n;
  if (run.gWord == 2) stepAngle = -stepAngle;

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

// Compares chord ends only; the point where the first chord starts is not taken in here.
void UpdateExtents(Telban& telban) {
  const RunState& run = telban.run;
  ViewState& view = telban.view;
  if (run.segEndX < view.extentMinX) view.extentMinX = run.segEndX;
  if (run.segEndX > view.extentMaxX) view.extentMaxX = run.segEndX;
  if (run.segEndY < view.extentMinY) view.extentMinY = run.segEndY;
  if (run.segEndY > view.extentMaxY) view.extentMaxY = run.segEndY;
}

}  // namespace simulator
