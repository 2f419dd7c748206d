#include "postproc/route/sequencing.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "common/cp437_text.h"
#include "common/leading_number.h"
#include "common/number_text.h"
#include "common/run_error.h"
#include "platform/console/console.h"
#include "postproc/nc/arc_move.h"
#include "postproc/core/geometry.h"
#include "postproc/route/saw_point_sort.h"
#include "postproc/nc/straight_move.h"

namespace postproc {

namespace {

constexpr float MIN_SEGMENT_LENGTH = 0.001f;  // also the slack at either end of a straight
// A stretch polls the keyboard after so many segments (a few milliseconds of writing), so that
// END breaks off within a second however long the stretch.
constexpr int SEGMENTS_BETWEEN_POLLS = 4096;

std::string InFile(const Pravix& p) { return p.dxfName.empty() ? "" : ": " + p.dxfName; }

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// True when t lies strictly inside the counter-clockwise sweep from a1 to a2. Both
// differences are brought into one turn, so a sweep across the start of the angle range
// (-pi/2) is recognised too.
bool StrictlyInsideSweep(float a1, float a2, float t) {
  const SweepAndOffset o = SweepOffsets(a1, a2, t);
  return o.f > 0 && o.f < o.e;
}

SegmentFoot FootOnStraight(PlanePoint s, PlanePoint v, PlanePoint p) {
  SegmentFoot foot;
  const float length = PointDistance(s, v);
  if (length < MIN_SEGMENT_LENGTH) return foot;
  const float ux = (v.x - s.x) / length;
  const float uy = (v.y - s.y) / length;
  const float along = (p.x - s.x) * ux + (p.y - s.y) * uy;
  foot.exists = true;
  foot.point.x = s.x + along * ux;
  foot.point.y = s.y + along * uy;
  foot.onSegment = PointDistance(foot.point, Midpoint(s, v)) - length / 2 < MIN_SEGMENT_LENGTH;
  return foot;
}

SegmentFoot FootOnArc(PlanePoint s, PlanePoint v, float bulge, float tolerance, PlanePoint p) {
  SegmentFoot foot;
  const std::optional<PlanePoint> centre = BulgeArcCentre(s, v, bulge);
  if (!centre) return foot;
  const float r = PointDistance(s, *centre);
  const float d = PointDistance(p, *centre);
  const float angleP = DirectionAngle(*centre, p);
  foot.exists = true;
  foot.point = PointOnCircle(*centre, angleP, r);
  const float angleS = DirectionAngle(*centre, s);
  const float angleV = DirectionAngle(*centre, v);
  const bool inside = bulge > 0 ? StrictlyInsideSweep(angleS, angleV, angleP)
                                : StrictlyInsideSweep(angleV, angleS, angleP);
  foot.onSegment = std::fabs(r - d) < tolerance && inside;
  return foot;
}

// A cheap bound before the foot is constructed: every point of a segment lies within
// chord / 2 * max(1, |bulge|) of the chord's middle (the arc's midpoint is the farthest point
// of an arc beyond a half circle), and a saw point inside a segment lies within the tolerance
// of one of its points. Compared in squares, (a + b)^2 <= 2a^2 + 2b^2; the margins cover the
// float rounding of the constructions.
bool WithinReachOfSegment(const ContourStore& store, int s, int v, PlanePoint sawPoint,
                          float tolerance) {
  const float chordX = store.pointX[v] - store.pointX[s];
  const float chordY = store.pointY[v] - store.pointY[s];
  const float bulge = std::fabs(store.pointBulge[s]);
  const float stretch = bulge > 1 ? bulge * bulge : 1;
  const float extentSquared = (chordX * chordX + chordY * chordY) / 4 * stretch * 1.03f;
  const float reach = tolerance + 0.01f;
  const float dx = sawPoint.x - (store.pointX[s] + store.pointX[v]) / 2;
  const float dy = sawPoint.y - (store.pointY[s] + store.pointY[v]) / 2;
  return dx * dx + dy * dy <= 2 * extentSquared + 2 * reach * reach;
}

void AppendCandidate(int v, SawPointLocation& location) {
  location.vertexCandidates.push_back(v);
  location.candidateCount = location.candidateCount + 1;
}

// The vertices a saw point offers for pairing: its candidates, then its entry vertex.
int SlotCount(const SawPointLocation& location) {
  return location.candidateCount + (location.entryVertex > 0 ? 1 : 0);
}

int SlotVertex(const SawPointLocation& location, int slot) {
  return slot < location.candidateCount ? location.vertexCandidates[static_cast<std::size_t>(slot)]
                                        : location.entryVertex;
}

int NumberOrder(int a, int b) { return a < b ? 1 : (a > b ? -1 : 2); }

// Highest minus lowest vertex index of the polyline that holds vertex v; its vertices stand at
// consecutive indices.
int SpanOfPolyline(const ContourStore& store, int v) {
  return LastVertexOfPolyline(store, v) - FirstVertexOfPolyline(store, v);
}

bool IsClosedOfTwoVertices(const ContourStore& store, int v) {
  return IsClosedPolyline(store, store.pointPolyline[v]) && SpanOfPolyline(store, v) == 1;
}

bool IsSenseOfTravel(int direction) { return direction == 1 || direction == -1; }

// What vertex v adds to the location of saw point k: a candidate when it is in reach, and the
// entry when the segment ending at v carries the saw point (a later one replaces an earlier).
void LookAtVertex(const Pravix& p, int v, PlanePoint sawPoint, SawPointLocation& location) {
  const ContourStore& store = p.store;
  const float tolerance = p.config.sawPointTolerance;
  if (PointDistance(sawPoint, VertexPoint(store, v)) < tolerance) {
    AppendCandidate(v, location);
  }
  const int s = PreviousVertex(store, v);
  if (s == v || !WithinReachOfSegment(store, s, v, sawPoint, tolerance)) return;
  const SegmentFoot foot = FootOnSegment(store, tolerance, v, sawPoint);
  if (foot.onSegment && PointDistance(foot.point, sawPoint) < tolerance &&
      PointDistance(sawPoint, VertexPoint(store, s)) > tolerance &&
      PointDistance(sawPoint, VertexPoint(store, v)) > tolerance) {
    location.entryVertex = s;
    location.entryEndVertex = v;
    location.entryPosition = foot.point;
  }
}

// The segment only counts when at most one vertex is in reach.
void DropEntryAtJunction(SawPointLocation& location) {
  if (location.candidateCount < 2) return;
  location.entryVertex = 0;
  location.entryEndVertex = 0;
  location.entryPosition = PlanePoint{};
}

}  // namespace

void SortSawPoints(ContourStore& store) {
  // Each text is read as a number once; the tables follow the order of the keys.
  std::vector<double> keys(static_cast<size_t>(store.sawPointCount));
  for (size_t k = 0; k < keys.size(); ++k) {
    keys[k] = common::LeadingNumber(store.sawPointText[k + 1]);
  }
  const std::vector<int> order = SortedOrder(keys);
  MoveIntoOrder(store.sawPointText, order);
  MoveIntoOrder(store.sawPointX, order);
  MoveIntoOrder(store.sawPointY, order);
}

SegmentFoot FootOnSegment(const ContourStore& store, float sawPointTolerance, int v,
                          PlanePoint sawPoint) {
  const int s = PreviousVertex(store, v);
  const PlanePoint start = VertexPoint(store, s);
  const PlanePoint end = VertexPoint(store, v);
  if (store.pointBulge[s] == 0) return FootOnStraight(start, end, sawPoint);
  return FootOnArc(start, end, store.pointBulge[s], sawPointTolerance, sawPoint);
}

SawPointLocation LocateSawPoint(const Pravix& p, int k) {
  const PlanePoint sawPoint{p.store.sawPointX[k], p.store.sawPointY[k]};
  SawPointLocation location;
  for (int v = 1; v <= p.store.pointCount; ++v) LookAtVertex(p, v, sawPoint, location);
  DropEntryAtJunction(location);
  return location;
}

SawPointLocation LocateSawPoint(const Pravix& p, const ContourGrid& grid, int k) {
  const PlanePoint sawPoint{p.store.sawPointX[k], p.store.sawPointY[k]};
  SawPointLocation location;
  grid.ForEachNear(sawPoint, [&](int v) { LookAtVertex(p, v, sawPoint, location); });
  DropEntryAtJunction(location);
  return location;
}

int DecideDirection(const ContourStore& store, int a, int b, int lastDirection) {
  const int d = std::abs(a - b);
  const bool closed = IsClosedPolyline(store, store.pointPolyline[a]);
  int direction = 0;
  if (closed) {
    const int span = SpanOfPolyline(store, a);
    // Two vertices are joined both ways, so being neighbours says nothing about the way: the
    // sense of travel goes on, as everywhere else on a closed contour.
    if (span == 1 && IsSenseOfTravel(lastDirection)) return lastDirection;
    // The two ends of the vertex sequence are joined by the closing segment.
    if (d == span) {
      direction = a > b ? 1 : (a < b ? -1 : 2);
    } else {
      direction = lastDirection;
    }
  }
  // An inherited 2 tells nothing about the sense between two different vertices.
  if (!closed || d < 2 || direction == 0 || direction == 2) direction = NumberOrder(a, b);
  return direction;
}

Stretch ChooseStretch(const Pravix& p, int k) {
  const ContourStore& store = p.store;
  const SawPointLocation& previous = p.nc.previous;
  const SawPointLocation& current = p.nc.current;

  // The pairs in the order of the list they would make (current slots outer, previous slots
  // inner); the first with the smallest |start - end| is taken.
  Stretch chosen;
  bool found = false;
  const int currentSlots = SlotCount(current);
  const int previousSlots = SlotCount(previous);
  for (int i = 0; i < currentSlots; ++i) {
    const int polyline = store.pointPolyline[SlotVertex(current, i)];
    for (int j = 0; j < previousSlots; ++j) {
      if (polyline != store.pointPolyline[SlotVertex(previous, j)]) continue;
      Stretch pair{SlotVertex(previous, j), SlotVertex(current, i)};
      if (previous.entryVertex > 0 && store.pointPolyline[previous.entryVertex] == polyline) {
        pair.start = previous.entryVertex;
      }
      if (current.entryVertex > 0 && store.pointPolyline[current.entryVertex] == polyline) {
        pair.end = current.entryVertex;
      }
      if (!found || std::abs(pair.start - pair.end) < std::abs(chosen.start - chosen.end)) {
        chosen = pair;
        found = true;
      }
    }
  }
  if (!found) {
    throw common::RunError(common::Cp437("Keine gemeinsame Kontur zwischen Sägepunkt ") +
                           Quoted(store.sawPointText[k - 1]) + common::Cp437(" und Sägepunkt ") +
                           Quoted(store.sawPointText[k]) + InFile(p));
  }
  return chosen;
}

void SettleStretchEnds(const ContourStore& store, NcWriterState& nc, Stretch& stretch) {
  if (nc.direction == 2) {
    if (nc.previous.entryVertex > 0) {
      nc.direction = -1;
    } else if (nc.current.entryVertex > 0) {
      nc.direction = 1;
    }
  }
  if (nc.direction == -1 && stretch.start == nc.previous.entryVertex) {
    stretch.start = NextVertex(store, stretch.start);
  } else if (nc.direction == 1 && stretch.end == nc.current.entryVertex) {
    stretch.end = NextVertex(store, stretch.end);
  }
  // On a contour of two vertices a stretch from or to a point inside a segment can begin and
  // end at one vertex: the saw points lie apart, so the walk goes once round.
  const int polyline = store.pointPolyline[stretch.start];
  const auto insideThisContour = [&](const SawPointLocation& location) {
    return location.entryVertex > 0 && store.pointPolyline[location.entryVertex] == polyline;
  };
  stretch.wholeRound = stretch.start == stretch.end && IsSenseOfTravel(nc.direction) &&
                       IsClosedOfTwoVertices(store, stretch.start) &&
                       (insideThisContour(nc.previous) || insideThisContour(nc.current));
}

void ShowTransferProgress(Pravix& p, int sawPoint) {
  p.nc.transferProgress.Show(p.console, sawPoint);
}

bool EndKeyPressed(Pravix& p) {
  p.lastKey = p.console.PollKey();
  return p.lastKey == platform::KEY_END;
}

bool WalkStretch(Pravix& p, const Stretch& stretch) {
  const ContourStore& store = p.store;
  int w = stretch.start;
  bool leftStart = !stretch.wholeRound;
  for (int segments = 1; w != stretch.end || !leftStart; ++segments) {
    if (segments % SEGMENTS_BETWEEN_POLLS == 0 && EndKeyPressed(p)) return false;
    leftStart = true;
    int bulgeVertex = 0;
    if (p.nc.direction == 1) {
      w = NextVertex(store, w);
      bulgeVertex = PreviousVertex(store, w);
    } else {
      w = PreviousVertex(store, w);
      bulgeVertex = w;
    }
    if (store.pointBulge[bulgeVertex] == 0) {
      WriteStraightMove(p, w);
    } else {
      WriteArcMove(p, w);
    }
  }
  WriteCarriedIncrement(p);
  return true;
}

WalkSegment SegmentOfWalk(const Pravix& p, int e) {
  const ContourStore& store = p.store;
  const NcWriterState& nc = p.nc;
  WalkSegment segment;
  segment.startVertex = nc.direction == 1 ? PreviousVertex(store, e) : NextVertex(store, e);
  segment.startVertexPoint = VertexPoint(store, segment.startVertex);
  segment.endVertexPoint = VertexPoint(store, e);
  segment.start = segment.startVertexPoint;
  segment.end = segment.endVertexPoint;
  // A saw point inside a segment is reached at the segment's end vertex in walk order.
  const auto carries = [&](const SawPointLocation& location) {
    return location.entryVertex > 0 && ((nc.direction == -1 && e == location.entryVertex) ||
                                        (nc.direction == 1 && e == location.entryEndVertex));
  };
  if (carries(nc.current)) {
    segment.end = nc.current.entryPosition;
    segment.endsAtSawPoint = true;
  }
  if (carries(nc.previous)) {
    segment.start = nc.previous.entryPosition;
    segment.startsAtSawPoint = true;
  }
  return segment;
}

}  // namespace postproc
