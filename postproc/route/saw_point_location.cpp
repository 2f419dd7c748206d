#include "postproc/route/saw_point_location.h"

#include <cmath>
#include <utility>

#include "postproc/route/contour_grid.h"

namespace postproc {

namespace {

constexpr float MIN_SEGMENT_LENGTH = 0.001f;  // also the slack at either end of a straight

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

// What vertex v adds to the location of saw point k: a candidate when it is in reach, and the
// entry when the segment ending at v carries the saw point (a later one replaces an earlier).
void LookAtVertex(const ContourStore& store, float tolerance, int v, PlanePoint sawPoint,
                  SawPointLocation& location) {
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

// Of the vertices in reach on one polyline that the fit of a curve put there, only the nearest
// is a candidate: the fit puts one on the saw point's foot, where the cut is to start and end,
// and its neighbours are no corners of the drawing.
void KeepNearestFittedVertex(const ContourStore& store, PlanePoint sawPoint,
                             SawPointLocation& location) {
  std::vector<int>& candidates = location.vertexCandidates;
  std::vector<int> kept;
  kept.reserve(candidates.size());
  for (std::size_t i = 0; i < candidates.size();) {
    const int polyline = store.pointPolyline[candidates[i]];
    int nearest = 0;
    float nearestDistance = 0;
    std::size_t end = i;
    for (; end < candidates.size() && store.pointPolyline[candidates[end]] == polyline; ++end) {
      const int v = candidates[end];
      if (!store.pointFitted[v]) continue;
      const float distance = PointDistance(sawPoint, VertexPoint(store, v));
      if (nearest == 0 || distance < nearestDistance) {
        nearest = v;
        nearestDistance = distance;
      }
    }
    for (; i < end; ++i) {
      const int v = candidates[i];
      if (!store.pointFitted[v] || v == nearest) kept.push_back(v);
    }
  }
  location.candidateCount = static_cast<int>(kept.size());
  candidates = std::move(kept);
}

// The segment only counts when at most one vertex is in reach.
void DropEntryAtJunction(SawPointLocation& location) {
  if (location.candidateCount < 2) return;
  location.entryVertex = 0;
  location.entryEndVertex = 0;
  location.entryPosition = PlanePoint{};
}

}  // namespace

SegmentFoot FootOnSegment(const ContourStore& store, float sawPointTolerance, int v,
                          PlanePoint sawPoint) {
  const int s = PreviousVertex(store, v);
  const PlanePoint start = VertexPoint(store, s);
  const PlanePoint end = VertexPoint(store, v);
  if (store.pointBulge[s] == 0) return FootOnStraight(start, end, sawPoint);
  return FootOnArc(start, end, store.pointBulge[s], sawPointTolerance, sawPoint);
}

SawPointLocation LocateSawPoint(const ContourStore& store, float tolerance, int k) {
  const PlanePoint sawPoint{store.sawPointX[k], store.sawPointY[k]};
  SawPointLocation location;
  for (int v = 1; v <= store.pointCount; ++v) LookAtVertex(store, tolerance, v, sawPoint, location);
  KeepNearestFittedVertex(store, sawPoint, location);
  DropEntryAtJunction(location);
  return location;
}

std::vector<SawPointLocation> LocateSawPoints(const ContourStore& store, float tolerance,
                                              double cellSize) {
  std::vector<SawPointLocation> locations(static_cast<std::size_t>(store.sawPointCount) + 1);
  ContourGrid grid(store, tolerance, cellSize);
  // The vertices in increasing order, so that each saw point meets them as the full scan does.
  std::vector<int> near;
  for (int v = 1; v <= store.pointCount; ++v) {
    grid.SawPointsNear(v, near);
    for (const int k : near) {
      const PlanePoint sawPoint{store.sawPointX[k], store.sawPointY[k]};
      LookAtVertex(store, tolerance, v, sawPoint, locations[static_cast<std::size_t>(k)]);
    }
  }
  for (int k = 1; k <= store.sawPointCount; ++k) {
    SawPointLocation& location = locations[static_cast<std::size_t>(k)];
    KeepNearestFittedVertex(store, PlanePoint{store.sawPointX[k], store.sawPointY[k]}, location);
    DropEntryAtJunction(location);
  }
  return locations;
}

}  // namespace postproc
