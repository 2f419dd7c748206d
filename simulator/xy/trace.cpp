#include "simulator/xy/trace.h"

#include <cmath>

#include "common/pi_constants.h"
#include "simulator/core/sheet_log.h"
#include "simulator/view/view_draw.h"
#include "simulator/view/view_transform.h"

namespace simulator {

namespace {

// Chords for a move of `length`: the integer part of length / stepLength + 1, so at least one.
double StepCount(double length, float stepLength) {
  // With length 10 and stepLength 4 this is floor(3.5) = 3 chords of 3.33 each; length 8 also
  // gives 3.
  const double n = std::floor(length / stepLength + 1);
  // Written as a negation so that NaN, for which the comparison is false, also gives one chord.
  if (!(n >= 1)) return 1;
  return n > MAX_TRACE_STEPS ? MAX_TRACE_STEPS : n;
}

// Multiples of a quarter turn, from -5/2 pi to 7/2 pi, cover every sweep: it starts between
// -pi/2 and 3pi/2 and is less than a full turn either way.
constexpr int FIRST_QUARTER = -5;
constexpr int LAST_QUARTER = 7;

// The points of the arc's circle at 0, 90, 180 and 270 degrees that its sweep passes widen the
// extents: the chords cut inside the circle, so a bulge beyond their ends would be missing from
// the contour's size. Single precision, as the chord ends.
void WidenByArcExtremes(ViewState& view, float centreX, float centreY, double radius, double start,
                        double sweep, bool clockwise) {
  if (sweep == 0) return;
  const double low = clockwise ? start - sweep : start;
  const double high = clockwise ? start : start + sweep;
  for (int quarter = FIRST_QUARTER; quarter <= LAST_QUARTER; ++quarter) {
    const double angle = quarter * common::HALF_PI_TEN_DIGITS;
    if (angle < low || angle > high) continue;
    ChordEnd point{centreX, centreY};
    switch ((quarter % 4 + 4) % 4) {
      case 0:
        point.segEndX = static_cast<float>(centreX + radius);
        break;
      case 1:
        point.segEndY = static_cast<float>(centreY + radius);
        break;
      case 2:
        point.segEndX = static_cast<float>(centreX - radius);
        break;
      default:
        point.segEndY = static_cast<float>(centreY - radius);
        break;
    }
    UpdateExtents(view, point);
  }
}

void AddToPathLength(PassState& pass, double length) {
  if (pass.moveMode == 0) pass.pathLength = static_cast<float>(pass.pathLength + length);
}

// Where the chords of one move go, each from the pen: into the extents in the measuring pass,
// onto the screen in the drawing pass; the pen then stands at the chord end. A chord starts
// where the one before it ended, so the pixel of its start is carried over, not mapped again;
// and each chord is drawn once the next one's end is mapped, so that the mapping's divisions
// need not wait for the drawing. Finish draws the last.
class ChordSink {
 public:
  explicit ChordSink(Telban& telban)
      : telban_(telban),
        measuring_(telban.run.measurePass != 0),
        mapping_(measuring_ ? PixelMapping{} : MappingOf(telban.view)) {
    if (!measuring_) from_ = ScreenPointOf(mapping_, telban.run.pass.penX, telban.run.pass.penY);
  }

  void HandOn(float chordX, float chordY) {
    RunState& run = telban_.run;
    run.segEndX = run.pass.penX + chordX;
    run.segEndY = run.pass.penY + chordY;
    if (measuring_) {
      UpdateExtents(telban_.view, ChordEnd{run.segEndX, run.segEndY});
    } else {
      const ScreenPoint to = ScreenPointOf(mapping_, run.segEndX, run.segEndY);
      DrawPending();
      pendingTo_ = to;
      pending_ = true;
    }
    run.pass.penX = run.segEndX;
    run.pass.penY = run.segEndY;
  }

  void Finish() { DrawPending(); }

 private:
  void DrawPending() {
    if (!pending_) return;
    DrawSegmentBetween(telban_, from_, pendingTo_);
    from_ = pendingTo_;
    pending_ = false;
  }

  Telban& telban_;
  const bool measuring_;
  const PixelMapping mapping_;
  ScreenPoint from_;
  ScreenPoint pendingTo_;
  bool pending_ = false;
};

}  // namespace

void DirectionAngle(float u, float v, double& angle) {
  if (u == 0) {
    if (v < 0) angle = common::HALF_PI_TEN_DIGITS;
    if (v > 0) angle = common::THREE_HALF_PI_TEN_DIGITS;
    return;
  }
  // For (1, 0) this gives pi: the point lies to the left of its centre. For a negative u the
  // arctangent alone is already right, so pi comes off again below.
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
  const double stepX = x / n;
  const double stepY = y / n;
  ChordSink chords(telban);
  float pointX = 0;
  float pointY = 0;
  for (double k = 1; k <= n; ++k) {
    const float firstX = pointX;
    const float firstY = pointY;
    pointX = static_cast<float>(pointX + stepX);
    pointY = static_cast<float>(pointY + stepY);
    chords.HandOn(pointX - firstX, pointY - firstY);
  }
  chords.Finish();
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
  if (run.measurePass != 0) {
    WidenByArcExtremes(telban.view, run.pass.penX + move.wordI, run.pass.penY + move.wordJ, radius,
                       start, sweep, move.gWord == 2);
  }

  // Each chord starts at the angle the one before ended at: its point is carried over, not
  // computed again, and is the same to the bit.
  ChordSink chords(telban);
  double angle = start;
  float firstX = static_cast<float>(radius * std::cos(angle));
  float firstY = static_cast<float>(radius * std::sin(angle));
  for (double k = 1; k <= n; ++k) {
    angle += stepAngle;
    const float secondX = static_cast<float>(radius * std::cos(angle));
    const float secondY = static_cast<float>(radius * std::sin(angle));
    chords.HandOn(secondX - firstX, secondY - firstY);
    firstX = secondX;
    firstY = secondY;
  }
  chords.Finish();
}

void UpdateExtents(ViewState& view, const ChordEnd& end) {
  if (end.segEndX < view.extentMinX) view.extentMinX = end.segEndX;
  if (end.segEndX > view.extentMaxX) view.extentMaxX = end.segEndX;
  if (end.segEndY < view.extentMinY) view.extentMinY = end.segEndY;
  if (end.segEndY > view.extentMaxY) view.extentMaxY = end.segEndY;
}

}  // namespace simulator
