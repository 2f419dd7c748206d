// The grid of the contour store against the full scan: on random drawings, saw points located
// through the grid get the same candidates, entry vertex and foot as when every vertex is
// looked at; the kept polyline ends navigate as the search along the table does.
#include "postproc/route/contour_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/run_error.h"
#include "platform/console/scripted_console.h"
#include "postproc/core/geometry.h"
#include "postproc/route/saw_point_location.h"
#include "postproc/start/pravix_state.h"

namespace {

using postproc::ContourStore;
using postproc::PlanePoint;

// How a random drawing is made: its scale, where it lies, and how its contours bend.
struct DrawingKind {
  const char* what = "";
  float extent = 100;  // mm
  float offset = 0;    // added to every coordinate
  float tolerance = 0.5f;
  float arcShare = 0.3f;
  float maxBulge = 1.5f;
};

class RandomDrawing {
 public:
  RandomDrawing(const DrawingKind& kind, unsigned seed) : kind_(kind), random_(seed) {}

  void Fill(ContourStore& s) {
    const int polylines = Whole(1, 25);
    for (int n = 0; n < polylines; ++n) {
      ++s.polylineCount;
      const int flags[] = {0, 1, 129, 1};
      s.polylineFlags[s.polylineCount] = flags[Whole(0, 3)];
      const int vertices = Whole(0, 30) < 3 ? Whole(1, 2) : Whole(3, 30);
      PlanePoint at = Anywhere();
      const float stride = kind_.extent / Real(5, 40);
      for (int k = 0; k < vertices; ++k) {
        ++s.pointCount;
        s.pointPolyline[s.pointCount] = s.polylineCount;
        // Now and then a vertex repeats the one before it, or comes back to another one.
        if (Chance(0.05f) && s.pointCount > 1)
          at = postproc::VertexPoint(s, Whole(1, s.pointCount - 1));
        if (!Chance(0.05f))
          at = PlanePoint{at.x + Real(-stride, stride), at.y + Real(-stride, stride)};
        s.pointX[s.pointCount] = at.x;
        s.pointY[s.pointCount] = at.y;
        s.pointBulge[s.pointCount] = Chance(kind_.arcShare) ? Bulge() : 0;
      }
    }
  }

  // A saw point near a vertex, near a segment's inside, exactly at the tolerance, or anywhere.
  PlanePoint SawPoint(const ContourStore& s) {
    const float t = kind_.tolerance;
    const int v = Whole(1, s.pointCount);
    const PlanePoint vertex = postproc::VertexPoint(s, v);
    switch (Whole(0, 4)) {
      case 0:
        return PlanePoint{vertex.x + Real(-1.5f * t, 1.5f * t),
                          vertex.y + Real(-1.5f * t, 1.5f * t)};
      case 1:
        return PlanePoint{vertex.x + (Chance(0.5f) ? t : -t), vertex.y};
      case 2:
      case 3: {
        const PlanePoint on = OnSegmentEndingAt(s, v);
        const float angle = Real(0, 6.2831853f);
        const float distance = Real(0, 1.3f * t);
        return PlanePoint{on.x + distance * std::cos(angle), on.y + distance * std::sin(angle)};
      }
      default:
        return Anywhere();
    }
  }

 private:
  PlanePoint OnSegmentEndingAt(const ContourStore& s, int v) {
    const int start = postproc::PreviousVertex(s, v);
    const PlanePoint a = postproc::VertexPoint(s, start);
    const PlanePoint b = postproc::VertexPoint(s, v);
    const float along = Real(-0.05f, 1.05f);
    const float bulge = s.pointBulge[start];
    const std::optional<PlanePoint> centre =
        bulge == 0 ? std::nullopt : postproc::BulgeArcCentre(a, b, bulge);
    if (!centre) return PlanePoint{a.x + along * (b.x - a.x), a.y + along * (b.y - a.y)};
    const float from = postproc::DirectionAngle(*centre, bulge > 0 ? a : b);
    const float to = postproc::DirectionAngle(*centre, bulge > 0 ? b : a);
    const float sweep = postproc::SweepOffsets(from, to, from).e;
    return postproc::PointOnCircle(*centre, from + along * sweep,
                                   postproc::PointDistance(a, *centre));
  }

  PlanePoint Anywhere() {
    return PlanePoint{kind_.offset + Real(0, kind_.extent), kind_.offset + Real(0, kind_.extent)};
  }
  float Bulge() {
    if (Chance(0.1f)) return Real(-0.001f, 0.001f);  // nearly straight: a far centre
    return Real(-kind_.maxBulge, kind_.maxBulge);
  }
  int Whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  float Real(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
  }
  bool Chance(float share) { return Real(0, 1) < share; }

  DrawingKind kind_;
  std::mt19937 random_;
};

// The location, or the message of the stop when more vertices are in reach than a list holds.
struct Located {
  postproc::SawPointLocation location;
  std::string stop;
};

template <typename Locate>
Located LocateOrStop(Locate locate) {
  Located result;
  try {
    result.location = locate();
  } catch (const common::RunError& e) {
    result.stop = e.what();
  }
  return result;
}

// Every saw point of the store through the grid, or the stop for each.
std::vector<Located> LocateAllOrStop(const ContourStore& s, float tolerance, double cellSize) {
  std::vector<Located> all(static_cast<std::size_t>(s.sawPointCount) + 1);
  try {
    const std::vector<postproc::SawPointLocation> found =
        postproc::LocateSawPoints(s, tolerance, cellSize);
    for (std::size_t k = 1; k < all.size(); ++k) all[k].location = found[k];
  } catch (const common::RunError& e) {
    for (Located& each : all) each.stop = e.what();
  }
  return all;
}

void ExpectSameLocation(const Located& scan, const Located& grid, const std::string& where) {
  ASSERT_EQ(scan.stop, grid.stop) << where;
  const postproc::SawPointLocation& a = scan.location;
  const postproc::SawPointLocation& b = grid.location;
  ASSERT_EQ(a.candidateCount, b.candidateCount) << where;
  ASSERT_EQ(b.vertexCandidates.size(), static_cast<std::size_t>(b.candidateCount)) << where;
  for (int i = 0; i < a.candidateCount; ++i) {
    ASSERT_EQ(a.vertexCandidates[i], b.vertexCandidates[i]) << where << ", candidate " << i;
  }
  ASSERT_EQ(a.entryVertex, b.entryVertex) << where;
  ASSERT_EQ(a.entryEndVertex, b.entryEndVertex) << where;
  ASSERT_EQ(a.entryPosition.x, b.entryPosition.x) << where;
  ASSERT_EQ(a.entryPosition.y, b.entryPosition.y) << where;
}

// Each saw point of the store located by every vertex, against the grid as pravix lays it and
// one of the given cells.
void ExpectGridLocatesAsTheScan(const ContourStore& s, float tolerance, double cellSize,
                                const std::string& where, int& located, int& withEntry) {
  const std::vector<Located> grid = LocateAllOrStop(s, tolerance, 0);
  const std::vector<Located> fine = LocateAllOrStop(s, tolerance, cellSize);
  for (int k = 1; k <= s.sawPointCount; ++k) {
    const Located scan = LocateOrStop([&] { return postproc::LocateSawPoint(s, tolerance, k); });
    const std::string at = where + ", saw point " + std::to_string(k);
    ExpectSameLocation(scan, grid[static_cast<std::size_t>(k)], at);
    ExpectSameLocation(scan, fine[static_cast<std::size_t>(k)], at + ", given cells");
    if (testing::Test::HasFatalFailure()) return;
    located += scan.location.candidateCount > 0 ? 1 : 0;
    withEntry += scan.location.entryVertex > 0 ? 1 : 0;
  }
}

TEST(ContourGridTest, LocatesAsTheFullScanOnRandomDrawings) {
  const DrawingKind kinds[] = {
      {"small parts", 100, 0, 0.5f},
      {"far from the origin", 200, 30000, 0.5f},
      {"dense, wide tolerance", 20, -10, 2},
      {"fine tolerance, many arcs", 500, 0, 0.01f, 0.6f, 3},
      {"large, almost straight", 5000, -2500, 1, 0.2f, 0.01f},
      {"tiny, many arcs", 5, 0, 0.05f, 0.6f, 3},
  };
  constexpr int DRAWINGS_PER_KIND = 60;
  constexpr int SAW_POINTS_PER_DRAWING = 60;
  int located = 0;
  int withEntry = 0;
  for (const DrawingKind& kind : kinds) {
    for (int d = 0; d < DRAWINGS_PER_KIND; ++d) {
      platform::ScriptedConsole console;
      common::Channels channels;
      postproc::Pravix p(console, channels);
      RandomDrawing drawing(kind, 1000u * static_cast<unsigned>(d) + 7);
      ContourStore& s = p.store;
      drawing.Fill(s);
      postproc::KeepPolylineEnds(s);
      // All saw points in one grid, the few of a small drawing too: they share cells.
      const int sawPoints = d % 10 == 0 ? 1 + d % 4 : SAW_POINTS_PER_DRAWING;
      for (int k = 1; k <= sawPoints; ++k) {
        const PlanePoint at = drawing.SawPoint(s);
        s.sawPointCount = k;
        s.sawPointX[k] = at.x;
        s.sawPointY[k] = at.y;
        s.sawPointText[k] = std::to_string(k);
      }
      // Small cells put many borders near the saw points.
      ExpectGridLocatesAsTheScan(s, kind.tolerance, std::max(kind.tolerance / 4, kind.extent / 200),
                                 std::string(kind.what) + ", drawing " + std::to_string(d), located,
                                 withEntry);
      if (testing::Test::HasFatalFailure()) return;
    }
  }
  // The drawings must put saw points on vertices and inside segments for the comparison to
  // mean anything.
  EXPECT_GT(located, 1000);
  EXPECT_GT(withEntry, 1000);
}

TEST(ContourGridTest, OddTolerancesAndCoordinates) {
  struct OddCase {
    const char* what = "";
    float tolerance = 0.5f;
    float vertexX = 10;  // of the second vertex of the open polyline (0, 0) -> (vertexX, 0)
    float sawX = 5;
    float sawY = 0.2f;
  };
  const float inf = INFINITY;
  const float nan = NAN;
  const OddCase cases[] = {
      {"tolerance 0", 0, 10, 0, 0},
      {"negative tolerance", -1, 10, 5, 0},
      {"tolerance not a number", nan, 10, 5, 0},
      {"infinite tolerance", inf, 10, 5, 0.2f},
      {"vertex at infinity", 0.5f, inf, 5, 0.2f},
      {"vertex not a number", 0.5f, nan, 0, 0.2f},
      {"saw point not a number", 0.5f, 10, nan, 0},
      {"saw point at infinity", 0.5f, 10, -inf, 0},
      {"saw point far outside the grid", 0.5f, 10, 1e30f, 0},
  };
  int located = 0;
  int withEntry = 0;
  for (const OddCase& c : cases) {
    platform::ScriptedConsole console;
    common::Channels channels;
    postproc::Pravix p(console, channels);
    ContourStore& s = p.store;
    s.polylineCount = 2;
    const float xs[] = {0, c.vertexX, 3, 3.2f};
    for (int k = 1; k <= 4; ++k) {
      s.pointCount = k;
      s.pointPolyline[k] = k <= 2 ? 1 : 2;
      s.pointX[k] = xs[k - 1];
    }
    s.pointBulge[3] = 0.5f;
    // The odd saw point, alone and beside ordinary ones on both polylines.
    const PlanePoint sawPoints[] = {{c.sawX, c.sawY}, {0, 0.1f}, {3.1f, 0},
                                    {7, -0.2f},       {3.2f, 0}, {10, 0}};
    for (const int count : {1, 6}) {
      s.sawPointCount = count;
      for (int k = 1; k <= count; ++k) {
        s.sawPointX[k] = sawPoints[k - 1].x;
        s.sawPointY[k] = sawPoints[k - 1].y;
      }
      ExpectGridLocatesAsTheScan(s, c.tolerance, 1,
                                 std::string(c.what) + ", " + std::to_string(count), located,
                                 withEntry);
    }
  }
}

// The navigation rule as it reads: the first vertex of a closed polyline searched from vertex
// 1 upward, its last one from v on while the polyline number stays.
int SearchedNext(const ContourStore& s, int v) {
  const int polyline = s.pointPolyline[v];
  if (s.pointPolyline[v + 1] == polyline) return v + 1;
  if (!postproc::IsClosedPolyline(s, polyline)) return v;
  for (int k = 1; k <= s.pointCount; ++k) {
    if (s.pointPolyline[k] == polyline) return k;
  }
  return v;
}

int SearchedPrevious(const ContourStore& s, int v) {
  const int polyline = s.pointPolyline[v];
  if (v > 0 && s.pointPolyline[v - 1] == polyline) return v - 1;
  if (!postproc::IsClosedPolyline(s, polyline)) return v;
  int k = v;
  while (k + 1 <= s.pointCount && s.pointPolyline[k + 1] == polyline) ++k;
  return k;
}

TEST(ContourGridTest, KeptPolylineEndsNavigateAsTheSearch) {
  const DrawingKind kind;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    ContourStore notKept;
    RandomDrawing(kind, seed).Fill(notKept);
    ContourStore kept = notKept;
    postproc::KeepPolylineEnds(kept);
    // Kept, then the last vertex discarded as the reader discards one: the kept end is stale.
    ContourStore stale = kept;
    stale.pointPolyline[stale.pointCount] = 0;
    --stale.pointCount;
    for (const ContourStore* s : {&notKept, &kept, &stale}) {
      for (int v = 0; v <= s->pointCount + 1; ++v) {
        ASSERT_EQ(SearchedNext(*s, v), postproc::NextVertex(*s, v)) << seed << ": " << v;
        ASSERT_EQ(SearchedPrevious(*s, v), postproc::PreviousVertex(*s, v)) << seed << ": " << v;
      }
    }
  }
}

}  // namespace
