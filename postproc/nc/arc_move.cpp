#include "postproc/nc/arc_move.h"

#include <cmath>
#include <optional>

#include "common/number_text.h"
#include "postproc/core/geometry.h"
#include "postproc/nc/nc_program.h"
#include "postproc/nc/straight_move.h"

namespace postproc {

namespace {

constexpr float MIN_VECTOR_LENGTH = 0.001f;
constexpr double LINEAR_BAND = 0.0001;
constexpr float SMALLEST_SWEEP = 0.01f;

// Angle travelled from the direction angle `from` to `to` in the sense `sense`, 0 .. 2pi.
float AngleTravelled(float from, float to, float sense) {
  float a = (to - from) * sense;
  if (a < 0) a = a + TWO_PI;
  if (a >= TWO_PI) a = a - TWO_PI;
  return a;
}

struct PartCut {
  float sense = 0;  // +1 counter-clockwise, -1 clockwise
  bool beyondHalfCircle = false;
};

// The part of the segment between the cut's start and end, where a saw point inside the
// segment takes the place of a vertex: its sense, and whether it spans more than a half
// circle. Positions are measured along the segment from its start vertex.
PartCut PartCutOf(const WalkSegment& segment, PlanePoint centre, float b) {
  const float sense = Sign(b);
  const float atVertex = DirectionAngle(centre, segment.startVertexPoint);
  const float from = AngleTravelled(atVertex, DirectionAngle(centre, segment.start), sense);
  const float to = AngleTravelled(atVertex, DirectionAngle(centre, segment.end), sense);
  // Two saw points in one segment: the part between them is cut from the one to the other,
  // whichever way along the segment that is.
  const bool alongSegment = !(segment.startsAtSawPoint && segment.endsAtSawPoint) || to >= from;
  PartCut part;
  part.sense = alongSegment ? sense : -sense;
  part.beyondHalfCircle = std::fabs(to - from) > PI;
  return part;
}

}  // namespace

std::optional<float> AngleBetweenVectors(PlanePoint origin, PlanePoint a, PlanePoint b) {
  const float lu = PointDistance(origin, a);
  const float lv = PointDistance(origin, b);
  if (lu < MIN_VECTOR_LENGTH || lv < MIN_VECTOR_LENGTH) return std::nullopt;
  const float ux = a.x - origin.x, uy = a.y - origin.y;
  const float vx = b.x - origin.x, vy = b.y - origin.y;
  const double q = (static_cast<double>(ux) * vx + static_cast<double>(uy) * vy) /
                   (static_cast<double>(lu) * lv);
  const double halfPi = static_cast<double>(PI) / 2;
  if (std::fabs(q * q - 1) < LINEAR_BAND) {
    // Next to 0 and 180 degrees the arc cosine is taken as linear.
    return static_cast<float>(halfPi * (1 - q));
  }
  return static_cast<float>(halfPi - std::atan(q / std::sqrt(1 - q * q)));
}

void WriteArcMove(NcWriter& w, const WalkSegment& segment) {
  NcWriterState& nc = w.nc;
  const float b = segment.bulge;
  const std::optional<PlanePoint> centre =
      BulgeArcCentre(segment.startVertexPoint, segment.endVertexPoint, b);
  const std::optional<float> angle =
      centre ? AngleBetweenVectors(*centre, segment.start, segment.end) : std::nullopt;
  if (!angle) {
    // No centre, no sweep and no tangent: the segment is cut as its chord.
    WriteStraightMove(w, segment);
    return;
  }

  const float x1 = segment.start.x, y1 = segment.start.y;
  const float x2 = segment.end.x, y2 = segment.end.y;
  float sweep = Degrees(*angle);
  float sense = Sign(b);
  if (segment.startsAtSawPoint || segment.endsAtSawPoint) {
    const PartCut part = PartCutOf(segment, *centre, b);
    sense = part.sense;
    if (part.beyondHalfCircle) sweep = FULL_TURN - sweep;
  } else if (std::fabs(b) > 1) {
    sweep = FULL_TURN - sweep;
  }
  sweep = sense * sweep;
  if (sweep == 0) {
    // No angle left between the radii, as for a bulge too small for single precision: the
    // centre lies practically at infinity, and the segment is cut as its chord.
    WriteStraightMove(w, segment);
    return;
  }
  WriteCarriedIncrement(w);
  const float tangent = Degrees(DirectionAngle(*centre, segment.start)) + sense * 90;

  float turn = WithinHalfTurn(tangent - nc.headDirection);
  if (std::fabs(turn) >= w.config.inCutTurnLimit) {
    nc.rotaryTotal = nc.rotaryTotal + turn;
    WrapRotaryTotal(nc, turn);
    WriteTurnBlock(w, turn);
    nc.headDirection = tangent;
  }
  nc.rotaryTotal = nc.rotaryTotal + sweep;
  CheckRotationLimit(w);

  StartBlock(nc);
  nc.line += sweep > 0 ? " G3" : " G2";
  if (sweep > 0 && sweep < SMALLEST_SWEEP) {
    sweep = SMALLEST_SWEEP;
  } else if (sweep < 0 && sweep > -SMALLEST_SWEEP) {
    sweep = -SMALLEST_SWEEP;
  }
  sweep = sweep - Sign(sweep) * std::floor(std::fabs(sweep) / FULL_TURN) * FULL_TURN;
  nc.line += " X";
  AppendNcNumber(nc, x2 - x1);
  nc.line += " Y";
  AppendNcNumber(nc, y2 - y1);
  nc.line += " I";
  AppendNcNumber(nc, centre->x - x1);
  nc.line += " J";
  AppendNcNumber(nc, centre->y - y1);
  nc.line += " A";
  AppendNcNumber(nc, sweep);
  AppendBlockNumberAssignment(w);
  WriteBlock(w);

  nc.headDirection = nc.headDirection + sweep;
  if (nc.headDirection < -FULL_TURN) nc.headDirection = nc.headDirection + FULL_TURN;
  if (nc.headDirection > FULL_TURN) nc.headDirection = nc.headDirection - FULL_TURN;
}

}  // namespace postproc
