// Scaling: the extents with the arcs' extreme points, the dialogue rows, the factors on
// vertices and saw points, mirrored arcs and an axis of size 0.
#include "postproc/route/scaling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp437_text.h"
#include "tests/postproc/reader_test_rig.h"

namespace {

using reader_test::ReaderRig;

struct Vertex {
  float x = 0, y = 0, bulge = 0;
};

void AddPolyline(postproc::ContourStore& s, const std::vector<Vertex>& vertices, int flags) {
  ++s.polylineCount;
  s.polylineFlags[s.polylineCount] = flags;
  for (const Vertex& v : vertices) {
    ++s.pointCount;
    s.pointX[s.pointCount] = v.x;
    s.pointY[s.pointCount] = v.y;
    s.pointBulge[s.pointCount] = v.bulge;
    s.pointPolyline[s.pointCount] = s.polylineCount;
  }
}

void AddSawPoint(postproc::ContourStore& s, float x, float y) {
  ++s.sawPointCount;
  s.sawPointX[s.sawPointCount] = x;
  s.sawPointY[s.sawPointCount] = y;
}

const std::vector<Vertex> RECTANGLE = {{0, 0, 0}, {200, 0, 0}, {200, 100, 0}, {0, 100, 0}};

struct ExtentsCase {
  const char* what = "";
  std::vector<Vertex> vertices;
  int flags = 0;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

TEST(ScalingTest, ExtentsTakeInTheArcs) {
  const ExtentsCase cases[] = {
      {"rectangle", RECTANGLE, 1, 0, 0, 200, 100},
      // Counter-clockwise from (0, 0) to (100, 0): the arc passes below its chord.
      {"half circle below", {{0, 0, 1}, {100, 0, 0}}, 0, 0, -50, 100, 0},
      {"clockwise half circle above", {{0, 0, -1}, {100, 0, 0}}, 0, 0, 0, 100, 50},
      // A quarter circle about (0, 0) from (10, 0) to (0, 10): both ends of the sweep lie
      // on axis directions and count.
      {"quarter circle", {{10, 0, 0.41421356f}, {0, 10, 0}}, 0, 0, 0, 10, 10},
      // The last vertex of an open polyline starts no segment; of a closed one, the
      // closing arc back to the first vertex.
      {"bulge on the last vertex, open", {{0, 0, 0}, {100, 0, 1}}, 0, 0, 0, 100, 0},
      {"bulge on the last vertex, closed", {{0, 0, 0}, {100, 0, 1}}, 1, 0, 0, 100, 50},
  };
  for (const ExtentsCase& c : cases) {
    postproc::ContourStore s;
    AddPolyline(s, c.vertices, c.flags);
    const postproc::Extents e = postproc::ContourExtents(s);
    EXPECT_NEAR(c.minX, e.minX, 1e-3) << c.what;
    EXPECT_NEAR(c.minY, e.minY, 1e-3) << c.what;
    EXPECT_NEAR(c.maxX, e.maxX, 1e-3) << c.what;
    EXPECT_NEAR(c.maxY, e.maxY, 1e-3) << c.what;
  }
}

TEST(ScalingTest, SawPointsDoNotCountTowardsTheExtents) {
  postproc::ContourStore s;
  AddPolyline(s, RECTANGLE, 1);
  AddSawPoint(s, 500, -500);
  const postproc::Extents e = postproc::ContourExtents(s);
  EXPECT_FLOAT_EQ(200, e.maxX);
  EXPECT_FLOAT_EQ(0, e.minY);
}

// Runs the dialogue with the two replies and returns the rig.
void Scale(ReaderRig& rig, const std::string& width, const std::string& height) {
  rig.console.QueueLine(width);
  rig.console.QueueLine(height);
  postproc::ScaleContours(rig.p.console, rig.p.store);
}

TEST(ScalingTest, RowsAskForTheNewSize) {
  ReaderRig rig;
  AddPolyline(rig.p.store, RECTANGLE, 1);
  AddSawPoint(rig.p.store, 50, 50);
  Scale(rig, "400", "");
  EXPECT_EQ("alte Breite:  200mm,  neue Breite: 400", rig.Screen(13, 15, 38));
  EXPECT_EQ(common::Cp437("alte Höhe:    100mm,  neue Höhe:   "), rig.Screen(14, 15, 35));
  const postproc::ContourStore& s = rig.p.store;
  const float x[] = {0, 400, 400, 0};
  const float y[] = {0, 0, 100, 100};
  for (int v = 1; v <= 4; ++v) {
    EXPECT_FLOAT_EQ(x[v - 1], s.pointX[v]);
    EXPECT_FLOAT_EQ(y[v - 1], s.pointY[v]);
  }
  EXPECT_FLOAT_EQ(100, s.sawPointX[1]);
  EXPECT_FLOAT_EQ(50, s.sawPointY[1]);
}

TEST(ScalingTest, EmptyRepliesKeepEveryCoordinate) {
  ReaderRig rig;
  AddPolyline(rig.p.store, {{3.3f, 7.7f, 0.5f}, {123.4f, 0.1f, 0}}, 1);
  AddSawPoint(rig.p.store, 12.5f, 13.25f);
  const postproc::ContourStore before = rig.p.store;
  Scale(rig, "", "");
  for (int v = 1; v <= 2; ++v) {
    EXPECT_EQ(before.pointX[v], rig.p.store.pointX[v]);
    EXPECT_EQ(before.pointY[v], rig.p.store.pointY[v]);
    EXPECT_EQ(before.pointBulge[v], rig.p.store.pointBulge[v]);
  }
  EXPECT_EQ(before.sawPointX[1], rig.p.store.sawPointX[1]);
}

TEST(ScalingTest, HalfCircleShowsItsHeight) {
  ReaderRig rig;
  AddPolyline(rig.p.store, {{0, 0, 1}, {100, 0, 0}}, 0);
  Scale(rig, "", "100");
  EXPECT_EQ(common::Cp437("alte Höhe:     50mm,  neue Höhe:   100"), rig.Screen(14, 15, 38));
  EXPECT_FLOAT_EQ(0, rig.p.store.pointY[2]);  // the origin stays where it is
  EXPECT_FLOAT_EQ(100, rig.p.store.pointX[2]);
}

// Mirroring on exactly one axis turns every arc the other way; on both axes the drawing is
// only turned, and the arcs keep their sense.
TEST(ScalingTest, MirrorOnOneAxisFlipsTheBulges) {
  struct Case {
    std::string width, height;
    float bulgeSign = 0;
  };
  const Case cases[] = {{"-200", "", -1}, {"", "-100", -1}, {"-200", "-100", 1}, {"400", "", 1}};
  for (const Case& c : cases) {
    ReaderRig rig;
    AddPolyline(rig.p.store, {{0, 0, 0}, {200, 0, 0.5f}, {200, 100, -0.25f}, {0, 100, 0}}, 1);
    Scale(rig, c.width, c.height);
    const postproc::ContourStore& s = rig.p.store;
    EXPECT_FLOAT_EQ(c.bulgeSign * 0.5f, s.pointBulge[2]) << c.width << " " << c.height;
    EXPECT_FLOAT_EQ(c.bulgeSign * -0.25f, s.pointBulge[3]) << c.width << " " << c.height;
    EXPECT_EQ(c.width == "-200", s.pointX[2] < 0) << c.width;
    EXPECT_EQ(c.height == "-100", s.pointY[3] < 0) << c.height;
  }
}

TEST(ScalingTest, AxisOfSizeZeroStaysUnchanged) {
  ReaderRig rig;
  AddPolyline(rig.p.store, {{10, 0, 0}, {10, 100, 0}}, 0);  // a vertical line
  AddSawPoint(rig.p.store, 10, 50);
  Scale(rig, "50", "200");
  EXPECT_EQ("alte Breite:    0mm,  neue Breite: 50", rig.Screen(13, 15, 37));
  const postproc::ContourStore& s = rig.p.store;
  EXPECT_FLOAT_EQ(10, s.pointX[1]);
  EXPECT_FLOAT_EQ(10, s.pointX[2]);
  EXPECT_FLOAT_EQ(200, s.pointY[2]);
  EXPECT_FLOAT_EQ(10, s.sawPointX[1]);
  EXPECT_FLOAT_EQ(100, s.sawPointY[1]);
}

TEST(ScalingTest, SizesBeyondTheFieldAreMarked) {
  ReaderRig rig;
  AddPolyline(rig.p.store, {{0, 0, 0}, {12000, 0, 0}, {12000, 5, 0}}, 0);
  Scale(rig, "", "");
  EXPECT_EQ("alte Breite: %12000mm,  neue Breite: ", rig.Screen(13, 15, 37));
}

TEST(ScalingTest, EmptyDrawingShowsItsStartExtents) {
  ReaderRig rig;
  AddSawPoint(rig.p.store, 10, 20);
  Scale(rig, "", "");
  EXPECT_EQ("alte Breite: %-", rig.Screen(13, 15, 15));
  EXPECT_FLOAT_EQ(10, rig.p.store.sawPointX[1]);  // factor 1 with empty replies
}

}  // namespace
