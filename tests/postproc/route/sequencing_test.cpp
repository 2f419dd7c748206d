// Sequencing: order of the saw points, where they lie, which way the contour is walked.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "postproc/nc/nc_output.h"
#include "postproc/route/saw_point_location.h"
#include "postproc/route/saw_point_sort.h"
#include "postproc/route/stretch.h"
#include "tests/postproc/nc_test_rig.h"

namespace {

using nc_test::NcRig;

// Each x equals the leading number of its text, so place k must hold x = k - 1 after the sort. One
// loop can therefore check the order and also that the positions moved along with the texts.
TEST(Sequencing, SortSawPointsByLeadingNumber) {
  NcRig rig;
  rig.AddSawPoint(3, 30, "3H");
  rig.AddSawPoint(1, 10, "1R");
  rig.AddSawPoint(2, 20, "2");
  rig.AddSawPoint(0, 5, "A");  // no leading number: key 0
  postproc::SortSawPoints(rig.p.store);
  const postproc::ContourStore& s = rig.p.store;
  const std::string texts[] = {"A", "1R", "2", "3H"};
  // The store counts saw points from 1, the local array from 0, hence k - 1 on the expected side.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(texts[k - 1], s.sawPointText[k]) << k;
    EXPECT_EQ(k - 1, s.sawPointX[k]) << k;  // the positions travel with their texts
  }
  // The y values 5, 10, 20, 30 follow no formula in k, so one sample has to do: "3H" came in first
  // with y 30 and must now have it at place 4.
  EXPECT_EQ(30, s.sawPointY[4]);
}

// This pins the order of equal keys, which decides the order of travel. The input 2, 2, 1 comes
// out as if places 1 and 3 had been exchanged, so "2 second" is ahead of "2 first". A stable sort
// would turn the two round and fail here.
TEST(Sequencing, SortIsNotStableForEqualKeys) {
  NcRig rig;
  rig.AddSawPoint(1, 0, "2 first");
  rig.AddSawPoint(2, 0, "2 second");
  rig.AddSawPoint(3, 0, "1");
  postproc::SortSawPoints(rig.p.store);
  const postproc::ContourStore& s = rig.p.store;
  EXPECT_EQ("1", s.sawPointText[1]);
  EXPECT_EQ("2 second", s.sawPointText[2]);
  EXPECT_EQ("2 first", s.sawPointText[3]);
  // The x values are the numbers of insertion, so 2 at place 2 shows that the position stayed with
  // "2 second".
  EXPECT_EQ(2, s.sawPointX[2]);
}

// The result is 1 for rising vertex numbers, -1 for falling ones and 2 where both ends are the
// same vertex and no sense of travel applies. Vertex numbers run on from one polyline to the next,
// so another polyline put in ahead would shift the numbers in the table.
TEST(Sequencing, DecideDirection) {
  NcRig rig;
  rig.AddPolyline({{0, 0}, {100, 0}, {100, 50}, {0, 50}}, true);        // vertices 1..4
  rig.AddPolyline({{0, 100}, {10, 100}, {20, 100}, {30, 100}}, false);  // 5..8
  rig.AddPolyline({{0, 200, 1}, {100, 200, 1}}, true);                  // 9..10, a circle
  struct DirectionCase {
    // A lastDirection of 0 means that no stretch has been walked yet.
    int a = 0, b = 0, lastDirection = 0, direction = 0;
  };
  // On the closed rectangle 3 -> 1 after 1 gives 1, because the way goes on over 4, while after 0
  // it gives -1. The two ends are neighbours over the closing segment: 4 -> 1 is one step upward
  // even after -1. The circle has two segments between the same two vertices, so numbers alone
  // can't tell the halves apart and the previous sense decides, even for 9 -> 9.
  const DirectionCase cases[] = {
      {1, 3, 0, 1},     // first stretch: increasing numbers
      {3, 1, 1, 1},     // a closed contour keeps the sense of the previous stretch
      {3, 1, 0, -1},    // after no stretch: the numbers decide
      {3, 1, -1, -1},   //
      {4, 1, -1, 1},    // the two ends: over the closing segment
      {1, 4, 1, -1},    // the two ends, backward over it
      {1, 2, -1, 1},    // neighbours follow the numbers
      {3, 2, 1, -1},    //
      {2, 2, 1, 2},     // one vertex
      {1, 3, 2, 1},     // an inherited 2 follows the numbers
      {3, 1, 2, -1},    //
      {8, 5, 1, -1},    // an open contour always follows the numbers
      {5, 8, -1, 1},    //
      {9, 10, 1, 1},    // two vertices are joined both ways: the sense of travel goes on
      {10, 9, 1, 1},    //
      {9, 10, -1, -1},  //
      {10, 9, -1, -1},  //
      {9, 9, -1, -1},   //
      {10, 9, 0, -1},   // without a sense of travel the numbers decide
      {9, 10, 2, 1},    //
      {9, 9, 0, 2},     //
  };
  for (const DirectionCase& c : cases) {
    EXPECT_EQ(c.direction, postproc::DecideDirection(rig.p.store, c.a, c.b, c.lastDirection))
        << c.a << " -> " << c.b << " after " << c.lastDirection;
  }
}

// A foot can exist without lying on the segment, so the two flags are checked apart. On a straight
// segment the flag depends on the position along it: at y = 1, as far off as the tolerance, it is
// still set. On the arc a point 2 off the circle clears it.
TEST(Sequencing, FootOnSegment) {
  NcRig rig;
  // One polyline supplies three kinds of segment: 1 -> 2 is straight, 2 -> 3 is only 0.0005 long,
  // and 4 -> 5 is a clockwise half circle about (100, 25) with radius 25, bulging to x = 125. The
  // bulge of -1 stands at the start vertex 4.
  rig.AddPolyline({{0, 0}, {100, 0}, {100.0005f, 0}, {100, 50, -1}, {100, 0}}, false);
  const postproc::ContourStore& s = rig.p.store;
  struct FootCase {
    const char* what = "";
    int v = 0;
    float px = 0, py = 0;
    bool exists = false, onSegment = false;
    float footX = 0, footY = 0;
  };
  // The slack at the end of a straight segment lies between the two cases beyond it: 0.0005 past x
  // = 100 is accepted, 0.01 is not. The point (75, 25) is on the full circle, but on the half that
  // the arc leaves out.
  const FootCase cases[] = {
      {"straight, perpendicular foot", 2, 30, 0.5f, true, true, 30, 0},
      {"straight, just beyond the end still counts", 2, 100.0005f, 1, true, true, 100.0005f, 0},
      {"straight, beyond the end", 2, 100.01f, 1, true, false, 100.01f, 0},
      {"straight, before the start", 2, -0.01f, -1, true, false, -0.01f, 0},
      {"segment shorter than 0.001", 3, 100, 1, false, false, 0, 0},
      {"clockwise half circle, on the far side", 5, 124.5f, 25, true, true, 125, 25},
      {"clockwise half circle, beyond its ends", 5, 75, 25, true, false, 75, 25},
      {"off the circle by more than the tolerance", 5, 127, 25, true, false, 125, 25},
  };
  for (const FootCase& c : cases) {
    const postproc::SegmentFoot foot =
        postproc::FootOnSegment(s, rig.p.config.sawPointTolerance, c.v, {c.px, c.py});
    EXPECT_EQ(c.exists, foot.exists) << c.what;
    EXPECT_EQ(c.onSegment, foot.onSegment) << c.what;
    // Without a foot the point has no meaning, and the zeros of that row are fillers that are not
    // compared.
    if (c.exists) {
      EXPECT_NEAR(c.footX, foot.point.x, 1e-3) << c.what;
      EXPECT_NEAR(c.footY, foot.point.y, 1e-3) << c.what;
    }
  }
}

TEST(Sequencing, SawPointOnAnArcAcrossTheStartOfTheAngleRange) {
  // Counter-clockwise arcs of 60 degrees about (0, 0), radius 10: one across the downward
  // direction (where direction angles begin), one across the upward.
  const float b = std::tan(15 * 3.14159265f / 180);
  // The start and end of each arc lie on the circle of radius 10, and the bulge is the tangent of
  // a quarter of the 60 degrees, that is of 15 degrees.
  struct ArcCase {
    const char* what = "";
    float sx = 0, sy = 0, vx = 0, vy = 0, px = 0, py = 0, footX = 0, footY = 0;
  };
  // The first arc runs from -120 to -60 degrees, so a plain comparison of angles that begin at -90
  // would find its start behind its end. The saw points lie at radius 10.2 and their feet at
  // radius 10: at -100 degrees (-1.77123, -10.04506) goes to (-1.73648, -9.84808).
  const ArcCase cases[] = {
      {"across -90 degrees, at -90", -5, -8.660254f, 5, -8.660254f, 0, -10.2f, 0, -10},
      {"across -90 degrees, at -100", -5, -8.660254f, 5, -8.660254f, -1.77123f, -10.04506f,
       -1.73648f, -9.84808f},
      {"across 90 degrees", 5, 8.660254f, -5, 8.660254f, 0, 10.2f, 0, 10},
  };
  for (const ArcCase& c : cases) {
    NcRig rig;
    rig.AddPolyline({{c.sx, c.sy, b}, {c.vx, c.vy}}, false);
    rig.AddSawPoint(c.px, c.py, "1");
    const postproc::SawPointLocation location = rig.Locate(1);
    // The nearest vertex is more than 3 away, so the location must come from the arc alone.
    EXPECT_EQ(0, location.candidateCount) << c.what;
    EXPECT_EQ(1, location.entryVertex) << c.what;
    EXPECT_NEAR(c.footX, location.entryPosition.x, 1e-3) << c.what;
    EXPECT_NEAR(c.footY, location.entryPosition.y, 1e-3) << c.what;
  }
}

// A location has two independent parts: the vertices within reach and the segment the point lies
// inside. Entry vertices of 0 mean that there is no such segment.
TEST(Sequencing, LocateSawPoint) {
  NcRig rig;
  rig.AddPolyline({{0, 0}, {100, 0}, {100, 50}}, false);  // 1..3
  rig.AddPolyline({{50, -50}, {50, 50}}, false);          // 4..5, crossing 1 -> 2
  rig.AddPolyline({{30, 0.5f}, {30, 80}}, false);         // 6..7
  rig.AddSawPoint(30, 0.2f, "1");                         // on vertex 6 and inside segment 1 -> 2
  rig.AddSawPoint(100.3f, 0, "2");    // on vertex 2 only: near the ends of its segments
  rig.AddSawPoint(70, 0.3f, "3");     // inside segment 1 -> 2 only
  rig.AddSawPoint(50.2f, 0.2f, "4");  // inside 1 -> 2 and 4 -> 5: the last one wins
  struct LocateCase {
    int candidateCount = 0, firstCandidate = 0, entryVertex = 0, entryEndVertex = 0;
    float entryX = 0, entryY = 0;
  };
  // Saw point 1 is 0.3 from vertex 6 and 0.2 from segment 1 -> 2, and keeps both findings. Saw
  // point 4 is about 0.2 from both crossing segments; the later 4 -> 5 replaces 1 -> 2, so its
  // foot is (50, 0.2) and not (50.2, 0).
  const LocateCase cases[] = {
      {1, 6, 1, 2, 30, 0},
      {1, 2, 0, 0, 0, 0},
      {0, 0, 1, 2, 70, 0},
      {0, 0, 4, 5, 50, 0.2f},
  };
  for (int k = 1; k <= 4; ++k) {
    const LocateCase& c = cases[k - 1];
    const postproc::SawPointLocation location = rig.Locate(k);
    EXPECT_EQ(c.candidateCount, location.candidateCount) << k;
    // The first candidate is compared only where there is one.
    if (c.candidateCount > 0) {
      EXPECT_EQ(c.firstCandidate, location.vertexCandidates[0]) << k;
    }
    EXPECT_EQ(c.entryVertex, location.entryVertex) << k;
    EXPECT_EQ(c.entryEndVertex, location.entryEndVertex) << k;
    EXPECT_NEAR(c.entryX, location.entryPosition.x, 1e-4) << k;
    EXPECT_NEAR(c.entryY, location.entryPosition.y, 1e-4) << k;
  }

  // Two vertices in reach: the segment the saw point lies inside is not taken.
  NcRig corner;
  // Vertices 3 and 5 both lie 0.4 from the saw point, which is also exactly on segment 1 -> 2.
  // With a single candidate, as for saw point 1 above, the segment was kept; with two it is
  // dropped.
  corner.AddPolyline({{0, 0}, {100, 0}}, false);
  corner.AddPolyline({{50, 0.4f}, {50, 50}}, false);
  corner.AddPolyline({{50, -0.4f}, {50, -50}}, false);
  corner.AddSawPoint(50, 0, "1");
  const postproc::SawPointLocation two = corner.Locate(1);
  EXPECT_EQ(2, two.candidateCount);
  EXPECT_EQ(0, two.entryVertex);
}

// Reach is closer than the tolerance: a saw point exactly the tolerance (1 mm) from a vertex is
// no candidate of it, one exactly that far from a segment is not inside it, and one inside a
// segment exactly that far from its start vertex is not inside it either.
TEST(Sequencing, ASawPointAtTheToleranceIsOutOfReach) {
  struct ReachCase {
    const char* what = "";
    float x = 0, y = 0;
    int candidateCount = 0, entryVertex = 0;
  };
  // The coordinates 1, 50 and 100 are exact as floats, so the boundary itself is hit and a
  // comparison that includes it would fail. The point (100, 1) lies right on segment 2 -> 3 and
  // still gets neither a candidate nor a segment; at 1.5 the segment is found.
  const ReachCase cases[] = {
      {"at the tolerance before vertex 1", -1, 0, 0, 0},
      {"just within it", -0.999f, 0, 1, 0},
      {"at the tolerance beside segment 1 -> 2", 50, 1, 0, 0},
      {"just within it", 50, 0.999f, 0, 1},
      {"inside segment 2 -> 3 at the tolerance from vertex 2", 100, 1, 0, 0},
      {"inside it farther on", 100, 1.5f, 0, 2},
  };
  for (const ReachCase& c : cases) {
    NcRig rig;
    rig.AddPolyline({{0, 0}, {100, 0}, {100, 50}}, false);
    rig.AddSawPoint(c.x, c.y, "1");
    // The table is written for a tolerance of 1. With another value its rows would no longer lie
    // at the boundary, so the test ends here instead of reporting misleading differences.
    ASSERT_EQ(1.0f, rig.p.config.sawPointTolerance);
    const postproc::SawPointLocation location = rig.Locate(1);
    EXPECT_EQ(c.candidateCount, location.candidateCount) << c.what;
    EXPECT_EQ(c.entryVertex, location.entryVertex) << c.what;
  }
}

// One whole walk: contours and saw points in, rows of moves out. The entries of `closed` belong to
// those of `polylines` by index, so both lists need the same length.
struct WalkCase {
  const char* what = "";
  std::vector<std::vector<nc_test::Vertex>> polylines;
  std::vector<bool> closed;
  std::vector<nc_test::Vertex> sawPoints;  // texts 1, 2, 3, ...
  std::vector<std::string> moves;
};

TEST(Sequencing, Walks) {
  const std::vector<nc_test::Vertex> rectangle = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
  // Radius 50 about (50, 0): the lower half from vertex 1, the upper half from vertex 2.
  const std::vector<nc_test::Vertex> circle = {{0, 0, 1}, {100, 0, 1}};
  // In the last case the first saw point reaches vertex 1 at 0.2 and vertex 4 at 0.3. Vertex 4 is
  // taken although it is farther off, since 4 -> 3 is one number apart and 1 -> 3 two; the move
  // starts at the vertex, hence Y49.50. In the case with two contours vertices 1 and 5 are both in
  // reach, and the next saw point, inside 7 -> 8, settles it for 5.
  const WalkCase cases[] = {
      {"rectangle 1 -> 2 -> 3, then on in the same sense 3 -> 4 -> 1",
       {rectangle},
       {true},
       {{0, 0}, {100, 50}, {0, 0}},
       {"G1 X100.00 Y0.00", "G1 X0.00 Y50.00", "G1 X-100.00 Y0.00", "G1 X0.00 Y-50.00"}},
      {"closed: 4 -> 1 over the closing segment",
       {rectangle},
       {true},
       {{0, 50}, {0, 0}},
       {"G1 X0.00 Y-50.00 A0.00"}},
      {"closed: 1 -> 4 backward over the closing segment",
       {rectangle},
       {true},
       {{0, 0}, {0, 50}},
       {"G1 X0.00 Y50.00"}},
      {"open: 5 -> 2 follows the numbers down",
       {{{0, 0}, {10, 0}, {30, 10}, {60, 0}, {100, 0}}},
       {false},
       {{100, 0}, {10, 0}},
       {"G1 X-40.00 Y0.00", "G1 X-30.00 Y10.00", "G1 X-20.00 Y-10.00"}},
      {"a saw point inside 7 -> 8, reached from 5 (where another contour starts too), then on to 9",
       {rectangle, {{0, 0}, {0, 10}, {10, 10}, {10, 30}, {30, 30}}},
       {true, false},
       {{0, 0.2f}, {10.3f, 20}, {30, 30}},
       {"G1 X0.00 Y10.00", "G1 X10.00 Y0.00", "G1 X0.00 Y10.00", "G1 X0.00 Y10.00 A0.00",
        "G1 X20.00 Y0.00"}},
      {"an inherited 2 follows the vertex numbers",
       {rectangle},
       {true},
       {{0, 0}, {0, 0}, {100, 50}},
       {"G1 X100.00 Y0.00", "G1 X0.00 Y50.00"}},
      {"two saw points inside one straight segment",
       {rectangle},
       {true},
       {{0, 0}, {40, 0.2f}, {70, 0.2f}},
       {"G1 X40.00 Y0.00", "G1 X30.00 Y0.00 A0.00"}},
      {"a circle of two vertices, saw points on both and back: the second stretch cuts the other "
       "half",
       {circle},
       {true},
       {{0, 0}, {100, 0}, {0, 0}},
       {"G3 X100.00 Y0.00 I50.00 J0.00 A180.00", "G3 X-100.00 Y0.00 I-50.00 J0.00 A180.00"}},
      {"into the upper half of the circle once round, then the rest of that half",
       {circle},
       {true},
       {{0, 0}, {50, 50}, {0, 0}},
       {"G3 X100.00 Y0.00 I50.00 J0.00 A180.00", "G3 X-50.00 Y50.00 I-50.00 J0.00 A90.00",
        "G3 X-50.00 Y-50.00 I0.00 J-50.00 A90.00"}},
      {"round the circle backward, on into its lower half once round",
       {circle},
       {true},
       {{100, 0}, {0, 0}, {50, -50}},
       {"G2 X-100.00 Y0.00 I-50.00 J0.00 A-180.00", "G2 X100.00 Y0.00 I50.00 J0.00 A-180.00",
        "G2 X-50.00 Y-50.00 I-50.00 J0.00 A-90.00"}},
      {"round the circle backward, into its upper half and out of it",
       {circle},
       {true},
       {{100, 0}, {0, 0}, {50, 50}, {100, 0}},
       {"G2 X-100.00 Y0.00 I-50.00 J0.00 A-180.00", "G2 X50.00 Y50.00 I50.00 J0.00 A-90.00",
        "G2 X50.00 Y-50.00 I0.00 J-50.00 A-90.00"}},
      {"the nearer pair of vertex numbers is chosen",
       {{{0, 0}, {50, 0}, {50, 50}, {0, 0.5f}}},
       {false},
       {{0, 0.2f}, {50, 50}},
       {"G1 X50.00 Y49.50"}},
  };
  for (const WalkCase& c : cases) {
    NcRig rig;
    for (std::size_t i = 0; i < c.polylines.size(); ++i)
      rig.AddPolyline(c.polylines[i], c.closed[i]);
    // The texts rise in the order of the table, so the walk visits the saw points as they are
    // listed.
    int number = 1;
    for (const nc_test::Vertex& saw : c.sawPoints)
      rig.AddSawPoint(saw.x, saw.y, std::to_string(number++));
    ASSERT_TRUE(postproc::SequenceContours(rig.p)) << c.what;
    // The whole list is compared, so a surplus or missing move fails too, such as one for the
    // stretch between two saw points on the same vertex.
    EXPECT_EQ(c.moves, rig.Moves()) << c.what;
  }
}

}  // namespace
