#include "postproc/sequencing.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "common/cp437_text.h"
#include "common/leading_number.h"
#include "common/number_text.h"
#include "common/run_error.h"
#include "platform/console/console.h"
#include "postproc/arc_move.h"
#include "postproc/geometry.h"
#include "postproc/straight_move.h"

namespace postproc {

namespace {

constexpr float MIN_SEGMENT_LENGTH = 0.001f;  // also the slack at either end of a straight
constexpr int PROGRESS_ROW = 12;
constexpr int PROGRESS_COLUMN = 15;
const std::string PROGRESS_TEMPLATE =
    common::Cp437("#### Sägepunkte übertragen.                     ");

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

void AppendCandidate(const Pravix& p, int k, int v, SawPointLocation& location) {
  if (location.candidateCount == MAX_CANDIDATES) {
    throw common::RunError(common::Cp437("Zu viele Konturpunkte im Bereich von Sägepunkt ") +
                           Quoted(p.store.sawPointText[k]) + " (max. " +
                           std::to_string(MAX_CANDIDATES) + ")" + InFile(p));
  }
  location.vertexCandidates[location.candidateCount] = v;
  location.candidateCount = location.candidateCount + 1;
}

// The vertices a saw point offers for pairing: its candidates and its entry vertex.
struct Slots {
  std::array<int, MAX_CANDIDATES + 1> vertex{};
  int count = 0;
};

Slots SlotsOf(const SawPointLocation& location) {
  Slots slots;
  for (int i = 0; i < location.candidateCount; ++i) {
    slots.vertex[slots.count++] = location.vertexCandidates[i];
  }
  if (location.entryVertex > 0) slots.vertex[slots.count++] = location.entryVertex;
  return slots;
}

int NumberOrder(int a, int b) { return a < b ? 1 : (a > b ? -1 : 2); }

// Highest minus lowest vertex index of the polyline that holds vertex v; its vertices stand at
// consecutive indices.
int SpanOfPolyline(const ContourStore& store, int v) {
  const int polyline = store.pointPolyline[v];
  int first = v;
  while (first > 1 && store.pointPolyline[first - 1] == polyline) --first;
  int last = v;
  while (last < store.pointCount && store.pointPolyline[last + 1] == polyline) ++last;
  return last - first;
}

bool IsClosedOfTwoVertices(const ContourStore& store, int v) {
  return IsClosedPolyline(store, store.pointPolyline[v]) && SpanOfPolyline(store, v) == 1;
}

bool IsSenseOfTravel(int direction) { return direction == 1 || direction == -1; }

}  // namespace

void SortSawPoints(ContourStore& store) {
  // Each text is read as a number once; the keys travel with their entries.
  std::array<double, MAX_SAW_POINTS + 2> key{};
  for (int i = 1; i <= store.sawPointCount; ++i) {
    key[i] = common::LeadingNumber(store.sawPointText[i]);
  }
  for (int i = 1; i <= store.sawPointCount - 1; ++i) {
    for (int j = i + 1; j <= store.sawPointCount; ++j) {
      if (key[j] < key[i]) {
        std::swap(key[i], key[j]);
        std::swap(store.sawPointText[i], store.sawPointText[j]);
        std::swap(store.sawPointX[i], store.sawPointX[j]);
        std::swap(store.sawPointY[i], store.sawPointY[j]);
      }
    }
  }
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
  const ContourStore& store = p.store;
  const float tolerance = p.config.sawPointTolerance;
  const PlanePoint sawPoint{store.sawPointX[k], store.sawPointY[k]};
  SawPointLocation location;
  // One pass finds the vertices in reach and the segment the saw point lies inside; the
  // segment only counts when at most one vertex is in reach.
  for (int v = 1; v <= store.pointCount; ++v) {
    if (PointDistance(sawPoint, VertexPoint(store, v)) < tolerance) {
      AppendCandidate(p, k, v, location);
    }
    const int s = PreviousVertex(store, v);
    if (s == v || !WithinReachOfSegment(store, s, v, sawPoint, tolerance)) continue;
    const SegmentFoot foot = FootOnSegment(store, tolerance, v, sawPoint);
    if (foot.onSegment && PointDistance(foot.point, sawPoint) < tolerance &&
        PointDistance(sawPoint, VertexPoint(store, s)) > tolerance &&
        PointDistance(sawPoint, VertexPoint(store, v)) > tolerance) {
      location.entryVertex = s;
      location.entryEndVertex = v;
      location.entryPosition = foot.point;
    }
  }
  if (location.candidateCount >= 2) {
    location.entryVertex = 0;
    location.entryEndVertex = 0;
    location.entryPosition = PlanePoint{};
  }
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
  const Slots currentSlots = SlotsOf(current);
  const Slots previousSlots = SlotsOf(previous);

  std::array<Stretch, MAX_CANDIDATES> pairs{};
  int pairCount = 0;
  for (int i = 0; i < currentSlots.count; ++i) {
    for (int j = 0; j < previousSlots.count; ++j) {
      const int polyline = store.pointPolyline[currentSlots.vertex[i]];
      if (polyline != store.pointPolyline[previousSlots.vertex[j]]) continue;
      if (pairCount == MAX_CANDIDATES) {
        throw common::RunError(common::Cp437("Zu viele mögliche Wege zwischen Sägepunkt ") +
                               Quoted(store.sawPointText[k - 1]) +
                               common::Cp437(" und Sägepunkt ") + Quoted(store.sawPointText[k]) +
                               " (max. " + std::to_string(MAX_CANDIDATES) + ")" + InFile(p));
      }
      Stretch pair{previousSlots.vertex[j], currentSlots.vertex[i]};
      if (previous.entryVertex > 0 && store.pointPolyline[previous.entryVertex] == polyline) {
        pair.start = previous.entryVertex;
      }
      if (current.entryVertex > 0 && store.pointPolyline[current.entryVertex] == polyline) {
        pair.end = current.entryVertex;
      }
      pairs[pairCount++] = pair;
    }
  }
  if (pairCount == 0) {
    throw common::RunError(common::Cp437("Keine gemeinsame Kontur zwischen Sägepunkt ") +
                           Quoted(store.sawPointText[k - 1]) + common::Cp437(" und Sägepunkt ") +
                           Quoted(store.sawPointText[k]) + InFile(p));
  }
  int chosen = 0;
  for (int i = 1; i < pairCount; ++i) {
    if (std::abs(pairs[i].start - pairs[i].end) <
        std::abs(pairs[chosen].start - pairs[chosen].end)) {
      chosen = i;
    }
  }
  return pairs[chosen];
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

void ShowTransferProgress(platform::Console& console, int sawPoint) {
  console.Locate(PROGRESS_ROW, PROGRESS_COLUMN);
  console.Print(common::TemplateNumberText(PROGRESS_TEMPLATE, {static_cast<double>(sawPoint)}));
}

void WalkStretch(Pravix& p, const Stretch& stretch) {
  const ContourStore& store = p.store;
  int w = stretch.start;
  bool leftStart = !stretch.wholeRound;
  while (w != stretch.end || !leftStart) {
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
