#include "simulator/polar_move.h"

#include <cmath>

#include "common/pi_constants.h"
#include "simulator/polar_checks.h"
#include "simulator/view_draw.h"

namespace simulator {

namespace {

void TurnAxisA(RunState& run) {
  run.aPosition += run.aWord;
  if (run.aPosition >= 360) run.aPosition -= 360;
  if (run.aPosition < 0) run.aPosition += 360;
}

// The table angle of the NC program plus the direction of the cut. Only the one correction:
// a direction of -1 at table angle 0 leaves -1, which is shown and never checked.
void ExpectAxis(RunState& run) {
  run.aExpected = (270 - run.polarAngle) + run.moveDirection;
  if (run.aExpected >= 360) run.aExpected -= 360;
}

void CheckAxisPosition(Telban& telban) {
  RunState& run = telban.run;
  const float tolerance = telban.config.aTolerance;
  if (AxisPositionError(run.aPosition, run.aExpected, tolerance) <= tolerance) return;
  // No beep and no errorSeen: the axis is checked again in the next blocks.
  ReportFinding(run, A_POSITION_MESSAGE);
  run.errorHighlight = 1;
}

}  // namespace

void PolarPoint(double radius, double angle, float& x, float& y) {
  const double theta = angle * DEG_TO_RAD;
  x = static_cast<float>(std::cos(theta) * radius);
  y = static_cast<float>(std::sin(theta) * radius + ROTATION_CENTRE_Y);
}

float MoveDirection(float dx, float dy) {
  if (dx == 0 && dy == 0) return -1;
  if (dx == 0) return dy > 0 ? 90 : 270;
  float t = std::atan(dy / dx);
  if (dx < 0) t = static_cast<float>(t + common::PI_TEN_DIGITS);
  if (t < 0 && dx > 0) t = static_cast<float>(t + common::TWO_PI_TEN_DIGITS);
  return static_cast<float>(t / DEG_TO_RAD);
}

double AxisPositionError(double aPosition, double aExpected, float aTolerance) {
  double error = std::fabs(aPosition - aExpected);
  if (error > 360 - aTolerance) error = 360 - error;
  return error;
}

void TracePolarMove(Telban& telban) {
  RunState& run = telban.run;
  PolarPoint(run.polarRadius, run.polarAngle, run.penX, run.penY);
  PolarPoint(run.polarRadius + run.radialMove, run.polarAngle - run.cWord, run.segEndX,
             run.segEndY);
  const float dx = run.segEndX - run.penX;
  const float dy = run.segEndY - run.penY;
  run.polarDx = dx;
  run.polarDy = dy;
  // The straight distance is counted, also for a block that turns the table.
  if (run.moveMode == 0) run.pathLength += std::sqrt(dx * dx + dy * dy);
  run.moveDirection = MoveDirection(dx, dy);
  TurnAxisA(run);
  ExpectAxis(run);
  if (run.moveDirection != -1) CheckAxisPosition(telban);
  DrawSegment(telban);
}

void TakePolarEndValues(RunState& run) {
  run.polarRadius = run.polarRadius + run.radialMove;
  run.polarAngle = run.polarAngle - run.cWord;
}

}  // namespace simulator
