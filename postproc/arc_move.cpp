#include "postproc/arc_move.h"

#include <cmath>

#include "common/number_text.h"
#include "postproc/geometry.h"
#include "postproc/nc_program.h"
#include "postproc/sequencing.h"
#include "postproc/straight_move.h"

namespace postproc {

namespace {

constexpr float MIN_VECTOR_LENGTH = 0.001f;
constexpr double LINEAR_BAND = 0.0001;
constexpr float SMALLEST_SWEEP = 0.01f;
constexpr float FULL_TURN = 360;

float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

struct ArcCentre {
  bool exists = false;
  float cx = 0;
  float cy = 0;
};

// The centre of the arc from start to end with bulge b, found through the arc's midpoint.
ArcCentre CentreOf(PlanePoint start, PlanePoint end, float b) {
  ArcCentre centre;
  const float chord = PointDistance(start.x, start.y, end.x, end.y);
  const float h = -b * chord * 0.5f;
  float mx = 0, my = 0;
  int ok = 0;
  ChordNormalPoint(start.x, start.y, end.x, end.y, h, mx, my, ok);
  if (ok != 1) return centre;
  int code = 0;
  CircleThroughThreePoints(start.x, start.y, mx, my, end.x, end.y, centre.cx, centre.cy, code);
  centre.exists = code == 1;
  return centre;
}

// Angle travelled from the direction angle `from` to `to` in the sense `sense`, 0 .. 2pi.
float AngleTravelled(float from, float to, float sense) {
  const float twoPi = 2 * PI;
  float a = (to - from) * sense;
  if (a < 0) a = a + twoPi;
  if (a >= twoPi) a = a - twoPi;
  return a;
}

struct PartCut {
  float sense = 0;  // +1 counter-clockwise, -1 clockwise
  bool beyondHalfCircle = false;
};

// The part of the segment between the cut's start and end, where a saw point inside the
// segment takes the place of a vertex: its sense, and whether it spans more than a half
// circle. Positions are measured along the segment from its start vertex.
PartCut PartCutOf(const WalkSegment& segment, const ArcCentre& centre, float b) {
  const float sense = Sign(b);
  const float atVertex =
      DirectionAngle(centre.cx, centre.cy, segment.startVertexPoint.x, segment.startVertexPoint.y);
  const float from = AngleTravelled(
      atVertex, DirectionAngle(centre.cx, centre.cy, segment.start.x, segment.start.y), sense);
  const float to = AngleTravelled(
      atVertex, DirectionAngle(centre.cx, centre.cy, segment.end.x, segment.end.y), sense);
  // Two saw points in one segment: the part between them is cut from the one to the other,
  // whichever way along the segment that is.
  const bool alongSegment = !(segment.startsAtSawPoint && segment.endsAtSawPoint) || to >= from;
  PartCut part;
  part.sense = alongSegment ? sense : -sense;
  part.beyondHalfCircle = std::fabs(to - from) > PI;
  return part;
}

}  // namespace

bool AngleBetweenVectors(float ox, float oy, float ax, float ay, float bx, float by, float& angle) {
  const float lu = PointDistance(ox, oy, ax, ay);
  const float lv = PointDistance(ox, oy, bx, by);
  if (lu < MIN_VECTOR_LENGTH || lv < MIN_VECTOR_LENGTH) return false;
  const float ux = ax - ox, uy = ay - oy;
  const float vx = bx - ox, vy = by - oy;
  const double q = (static_cast<double>(ux) * vx + static_cast<double>(uy) * vy) /
                   (static_cast<double>(lu) * lv);
  const double halfPi = static_cast<double>(PI) / 2;
  if (std::fabs(q * q - 1) < LINEAR_BAND) {
    // Next to 0 and 180 degrees the arc cosine is taken as linear.
    angle = static_cast<float>(halfPi * (1 - q));
  } else {
    angle = static_cast<float>(halfPi - std::atan(q / std::sqrt(1 - q * q)));
  }
  return true;
}

void WriteArcMove(Pravix& p, int e) {
  NcWriterState& nc = p.nc;
  const WalkSegment segment = SegmentOfWalk(p, e);
  const float b =
      nc.direction == 1 ? p.store.pointBulge[segment.startVertex] : -p.store.pointBulge[e];
  const ArcCentre centre = CentreOf(segment.startVertexPoint, segment.endVertexPoint, b);
  float angle = 0;
  if (!centre.exists || !AngleBetweenVectors(centre.cx, centre.cy, segment.start.x, segment.start.y,
                                             segment.end.x, segment.end.y, angle)) {
    // No centre, no sweep and no tangent: the segment is cut as its chord.
    WriteStraightMove(p, e);
    return;
  }

  const float x1 = segment.start.x, y1 = segment.start.y;
  const float x2 = segment.end.x, y2 = segment.end.y;
  float sweep = angle * 180 / PI;
  float sense = Sign(b);
  if (segment.startsAtSawPoint || segment.endsAtSawPoint) {
    const PartCut part = PartCutOf(segment, centre, b);
    sense = part.sense;
    if (part.beyondHalfCircle) sweep = FULL_TURN - sweep;
  } else if (std::fabs(b) > 1) {
    sweep = FULL_TURN - sweep;
  }
  sweep = sense * sweep;
  if (sweep == 0) {
    // No angle left between the radii, as for a bulge too small for single precision: the
    // centre lies practically at infinity, and the segment is cut as its chord.
    WriteStraightMove(p, e);
    return;
  }
  WriteCarriedIncrement(p);
  const float tangent = DirectionAngle(centre.cx, centre.cy, x1, y1) * 180 / PI + sense * 90;

  float turn = tangent - nc.headDirection;
  if (turn > 180) {
    turn = turn - FULL_TURN;
  } else if (turn < -180) {
    turn = turn + FULL_TURN;
  }
  if (std::fabs(turn) >= p.config.inCutTurnLimit) {
    nc.rotaryTotal = nc.rotaryTotal + turn;
    WrapRotaryTotal(nc, turn);
    WriteTurnBlock(p, turn);
    nc.headDirection = tangent;
  }
  nc.rotaryTotal = nc.rotaryTotal + sweep;
  CheckRotationLimit(p);

  const std::string n = NextBlockNumber(nc);
  const std::string g = sweep > 0 ? " G3" : " G2";
  if (sweep > 0 && sweep < SMALLEST_SWEEP) {
    sweep = SMALLEST_SWEEP;
  } else if (sweep < 0 && sweep > -SMALLEST_SWEEP) {
    sweep = -SMALLEST_SWEEP;
  }
  sweep = sweep - Sign(sweep) * std::floor(std::fabs(sweep) / FULL_TURN) * FULL_TURN;
  WriteNcLine(p, n + g + " X" + NcNumber(nc, x2 - x1) + " Y" + NcNumber(nc, y2 - y1) + " I" +
                     NcNumber(nc, centre.cx - x1) + " J" + NcNumber(nc, centre.cy - y1) + " A" +
                     NcNumber(nc, sweep) + " " + p.config.blockNumberParameter +
                     ":=" + n.substr(1));

  nc.headDirection = nc.headDirection + sweep;
  if (nc.headDirection < -FULL_TURN) nc.headDirection = nc.headDirection + FULL_TURN;
  if (nc.headDirection > FULL_TURN) nc.headDirection = nc.headDirection - FULL_TURN;
}

}  // namespace postproc
