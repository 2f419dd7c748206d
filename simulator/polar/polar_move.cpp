#include "simulator/polar/polar_move.h"

#include <cmath>

#include "common/pi_constants.h"
#include "simulator/core/sheet_log.h"
#include "simulator/polar/polar_checks.h"
#include "simulator/view/view_draw.h"

namespace simulator {

namespace {

void TurnAxisA(RunState& run) {
  run.pass.aPosition += run.line.aWord;
  if (run.pass.aPosition >= 360) run.pass.aPosition -= 360;
  if (run.pass.aPosition < 0) run.pass.aPosition += 360;
}

// The table angle of the NC program plus the direction of the cut. Only the one correction:
// a direction of -1 at table angle 0 leaves -1, which is shown and never checked.
void ExpectAxis(RunState& run) {
  run.pass.aExpected = (270 - run.polarAngle) + run.moveDirection;
  if (run.pass.aExpected >= 360) run.pass.aExpected -= 360;
}

void CheckAxisPosition(Telban& telban) {
  RunState& run = telban.run;
  const float tolerance = telban.config.aTolerance;
  if (AxisPositionError(run.pass.aPosition, run.pass.aExpected, tolerance) <= tolerance) return;
  // No beep and no errorSeen: the axis is checked again in the next blocks.
  ReportFinding(run, A_POSITION_MESSAGE);
  run.line.errorHighlight = 1;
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
  PolarPoint(run.polarRadius, run.polarAngle, run.pass.penX, run.pass.penY);
  PolarPoint(run.polarRadius + run.line.radialMove, run.polarAngle - run.line.cWord, run.segEndX,
             run.segEndY);
  const float dx = run.segEndX - run.pass.penX;
  const float dy = run.segEndY - run.pass.penY;
  run.polarDx = dx;
  run.polarDy = dy;
  LogStraightMove(telban, dx, dy);
  // The straight distance is counted, also for a block that turns the table.
  if (run.pass.moveMode == 0) run.pass.pathLength += std::sqrt(dx * dx + dy * dy);
  run.moveDirection = MoveDirection(dx, dy);
  TurnAxisA(run);
  ExpectAxis(run);
  if (run.moveDirection != -1) CheckAxisPosition(telban);
  DrawSegment(telban);
}

void TakePolarEndValues(RunState& run) {
  run.polarRadius = run.polarRadius + run.line.radialMove;
  run.polarAngle = run.polarAngle - run.line.cWord;
}

}  // namespace simulator
