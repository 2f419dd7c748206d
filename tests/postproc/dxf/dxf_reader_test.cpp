// The DXF reader: keywords, the progress row, the group table with its layer tests, vertex
// flags and bulges, blocks and their placement, saw points, capacities, early ends and END.
#include "postproc/dxf/dxf_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/cp437_text.h"
#include "common/run_error.h"
#include "platform/console/console.h"
#include "postproc/start/pravix_run.h"
#include "tests/postproc/reader_test_rig.h"

namespace {

using reader_test::DxfText;
using reader_test::ReaderRig;
using reader_test::StopMessage;

const char* const PROGRESS_EMPTY = "...  lese Zeile     0    ... Abbruch mit <END>";

// The reading phase on `dxf`, as the run drives it; true when it was not broken off.
bool ReadAll(ReaderRig& rig, const DxfText& dxf) {
  rig.Load(dxf.str());
  return postproc::ReadDrawing(rig.p);
}

struct Point {
  float x = 0, y = 0;
};

void ExpectVertex(const postproc::ContourStore& s, int v, Point at, float bulge, int polyline) {
  EXPECT_NEAR(at.x, s.pointX[v], 1e-4) << "vertex " << v;
  EXPECT_NEAR(at.y, s.pointY[v], 1e-4) << "vertex " << v;
  EXPECT_EQ(bulge, s.pointBulge[v]) << "vertex " << v;
  EXPECT_EQ(polyline, s.pointPolyline[v]) << "vertex " << v;
}

TEST(DxfReaderTest, KeywordsAreComparedOnTheirFirstNineCharacters) {
  struct Case {
    std::string line;
    bool entity = false;
  };
  const Case cases[] = {{"BLOCK", true},      {"POLYLINE", true},   {"VERTEX", true},
                        {"INSERT", true},     {"ATTRIB", true},     {"LWPOLYLINE", true},
                        {"BLOCKS", false},    {"POLYLINE2", false}, {"ATTRIBUTE", false},
                        {"LWPOLYLIN", false}, {"polyline", false},  {"SEQEND", false},
                        {"ENDBLK", false},    {"", false}};
  for (const Case& c : cases) {
    ReaderRig rig;
    rig.Load("  0\n");
    rig.ReadEntity(c.line);
    // An entity reads its group codes itself (here only the 0 that ends it) and shows the
    // progress row; any other line reads nothing and shows nothing.
    EXPECT_EQ(c.entity ? 1 : 0, rig.channels.LineNumber(postproc::INPUT_CHANNEL)) << c.line;
    EXPECT_EQ(c.entity ? PROGRESS_EMPTY : std::string(46, ' '), rig.Screen(10, 15, 46)) << c.line;
  }
}

TEST(DxfReaderTest, BlockAndEndblkOpenAndCloseTheBlock) {
  ReaderRig rig;
  rig.Load("  2\nTEIL\n  0\n");
  rig.ReadEntity("BLOCK");
  EXPECT_TRUE(rig.p.reader.block.open);
  EXPECT_EQ("TEIL", rig.p.reader.drawing.blockName[1]);
  rig.ReadEntity("ENDBLK");
  EXPECT_FALSE(rig.p.reader.block.open);
}

TEST(DxfReaderTest, ProgressRowCountsVerticesAndSawPoints) {
  ReaderRig rig;
  DxfText dxf;
  dxf.Blocks().Polyline("KONTUR", 1).Vertex("KONTUR", 0, 0).Vertex("KONTUR", 9, 0);
  dxf.Vertex("KONTUR", 9, 9).Seqend().Insert("SAEGE", "SP", 0, 0).Attrib("SAEGE", "1");
  dxf.Insert("SAEGE", "SP", 9, 9).Attrib("SAEGE", "2").Seqend().Eof();
  ASSERT_TRUE(ReadAll(rig, dxf));
  // Shown as the last ATTRIB starts: 3 vertices and 1 saw point.
  EXPECT_EQ("...  lese Zeile     4    ... Abbruch mit <END>", rig.Screen(10, 15, 46));
  EXPECT_EQ("1 Polylinie(n), dvon  1 geschlossen.", rig.Screen(11, 15, 36));
}

TEST(DxfReaderTest, PolylinesAndVerticesOnTheContourLayerOnly) {
  ReaderRig rig;
  DxfText dxf;
  dxf.Blocks().Polyline("KONTUR", 1).Vertex("KONTUR", 0, 0).Vertex("KONTUR", 10, 0, 0.5).Seqend();
  // Another layer: the polyline and its vertices are rejected; a VERTEX on the contour layer
  // after it belongs to the polyline stored last.
  dxf.Polyline("ANDERE", 0).Vertex("ANDERE", 50, 50).Vertex("KONTUR", 10, 10).Seqend();
  dxf.Polyline("KONTUR-2", 129).Vertex("KONTUR-2", 1, 2).Seqend();  // first six characters
  dxf.Polyline("KONTU", 1).Vertex("KONTU", 3, 3).Seqend();
  dxf.Eof();
  ASSERT_TRUE(ReadAll(rig, dxf));
  const postproc::ContourStore& s = rig.p.store;
  ASSERT_EQ(2, s.polylineCount);
  ASSERT_EQ(4, s.pointCount);
  EXPECT_EQ(2, s.closedCount);  // 129 has bit 0 set: closed
  EXPECT_EQ(1, s.polylineFlags[1]);
  EXPECT_EQ(129, s.polylineFlags[2]);
  ExpectVertex(s, 1, {0, 0}, 0, 1);
  ExpectVertex(s, 2, {10, 0}, 0.5f, 1);
  ExpectVertex(s, 3, {10, 10}, 0, 1);
  ExpectVertex(s, 4, {1, 2}, 0, 2);
  EXPECT_EQ(0, s.pointPolyline[5]);
  EXPECT_EQ("2 Polylinie(n), dvon  2 geschlossen.", rig.Screen(11, 15, 36));
}

TEST(DxfReaderTest, ContourLayerLongerThanSixCharactersMatchesNothing) {
  ReaderRig rig;
  rig.p.config.contourLayer = "KONTUR7";
  DxfText dxf;
  dxf.Blocks().Polyline("KONTUR7", 1).Vertex("KONTUR7", 1, 1).Seqend().Eof();
  ASSERT_TRUE(ReadAll(rig, dxf));
  EXPECT_EQ(0, rig.p.store.polylineCount);
  EXPECT_EQ(0, rig.p.store.pointCount);
}

TEST(DxfReaderTest, VertexFlagsAndBulges) {
  struct Case {
    double bulge = 0;
    int flags = 0;
    bool kept = false;
    float stored = 0;
  };
  const Case cases[] = {
      {0.7, 16, false, 0},       // a spline frame control point is dropped
      {0.7, 8, true, 0.7f},      //
      {0.7, 1, true, 0.7f},      //
      {0.0005, 0, true, 0},      // below minBulge: straight
      {-0.0009, 0, true, 0},     //
      {0.001, 0, true, 0.001f},  // equal to minBulge: kept
      {-1, -1, true, -1},        // no flags group
  };
  for (const Case& c : cases) {
    ReaderRig rig;
    DxfText dxf;
    dxf.Blocks().Polyline("KONTUR", 1).Vertex("KONTUR", 0, 0).Vertex("KONTUR", 9, 9);
    dxf.Vertex("KONTUR", 5, 5, c.bulge, c.flags).Seqend().Eof();
    ASSERT_TRUE(ReadAll(rig, dxf));
    const postproc::ContourStore& s = rig.p.store;
    ASSERT_EQ(c.kept ? 3 : 2, s.pointCount) << c.bulge << " " << c.flags;
    if (c.kept) {
      EXPECT_FLOAT_EQ(c.stored, s.pointBulge[3]) << c.bulge << " " << c.flags;
    } else {
      ExpectVertex(s, 3, {0, 0}, 0, 0);  // the slot is empty again
      EXPECT_EQ(1, postproc::NextVertex(s, 2));
    }
  }
}

TEST(DxfReaderTest, VertexAfterADroppedOneTakesItsIndexWithBulgeZero) {
  ReaderRig rig;
  DxfText dxf;
  dxf.Blocks().Polyline("KONTUR", 0).Vertex("KONTUR", 0, 0).Vertex("KONTUR", 5, 5, 0.7, 16);
  dxf.Vertex("KONTUR", 9, 9).Seqend().Eof();
  ASSERT_TRUE(ReadAll(rig, dxf));
  ASSERT_EQ(2, rig.p.store.pointCount);
  ExpectVertex(rig.p.store, 2, {9, 9}, 0, 1);
}

using Corner = DxfText::Corner;

TEST(DxfReaderTest, ClosedIsBitZeroOfTheFlags) {
  const struct {
    int flags = 0;
    bool closed = false;
  } cases[] = {{0, false}, {1, true}, {2, false},   {3, true},
               {8, false}, {9, true}, {128, false}, {129, true}};
  for (const bool lw : {false, true}) {
    ReaderRig rig;
    DxfText dxf;
    dxf.Blocks();
    for (const auto& c : cases) dxf.Contour(lw, "KONTUR", c.flags, {{0, 0}, {10, 0}, {10, 10}});
    ASSERT_TRUE(ReadAll(rig, dxf.Eof()));
    const postproc::ContourStore& s = rig.p.store;
    int closed = 0;
    for (int k = 1; k <= s.polylineCount; ++k) {
      const auto& c = cases[k - 1];
      EXPECT_EQ(c.flags, s.polylineFlags[k]) << lw;
      EXPECT_EQ(c.closed, postproc::IsClosedPolyline(s, k)) << c.flags << " " << lw;
      closed += c.closed ? 1 : 0;
    }
    EXPECT_EQ(closed, s.closedCount) << lw;
    EXPECT_EQ("8 Polylinie(n), dvon  4 geschlossen.", rig.Screen(11, 15, 36));
  }
}

// An open polyline whose last vertex lies within 0.001 mm of its first is stored closed
// without that vertex; the bulge of the segment into it stays on the vertex before it, where
// it now belongs to the closing segment.
TEST(DxfReaderTest, RepeatedLastVertexClosesThePolyline) {
  struct Case {
    const char* what = "";
    std::vector<Corner> corners;
    int flags = 0;
    std::vector<float> bulges;  // of the vertices stored
    bool closed = false;
    float unitDivisor = 1;
  };
  const Case cases[] = {
      {"repeated exactly", {{0, 0}, {10, 0}, {10, 10, 0.5}, {0, 0}}, 0, {0, 0, 0.5f}, true},
      {"0.0009 away", {{0, 0}, {10, 0, -0.2}, {10, 10}, {0.0009, 0}}, 0, {0, -0.2f, 0}, true},
      {"0.0011 away", {{0, 0}, {10, 0}, {10, 10}, {0, 0.0011}}, 0, {0, 0, 0, 0}, false},
      {"closed already", {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 1, {0, 0, 0, 0}, true},
      {"linetype flag kept", {{0, 0}, {10, 0}, {10, 10, 0.5}, {0, 0}}, 128, {0, 0, 0.5f}, true},
      {"two bulges: a circle", {{0, 0, 1}, {10, 0, 1}, {0, 0}}, 0, {1, 1}, true},
      {"two vertices on one point", {{0, 0, 1}, {0, 0}}, 0, {1, 0}, false},
      {"back at the start midway", {{0, 0}, {10, 0}, {0, 0}, {0, 10}}, 0, {0, 0, 0, 0}, false},
      // Compared in millimetres, after the drawing units are divided out.
      {"0.0008 mm in metres",
       {{0, 0}, {0.01, 0}, {0.01, 0.01}, {8e-7, 0}},
       0,
       {0, 0, 0},
       true,
       0.001f},
      {"0.0015 mm in metres",
       {{0, 0}, {0.01, 0}, {0.01, 0.01}, {1.5e-6, 0}},
       0,
       {0, 0, 0, 0},
       false,
       0.001f},
  };
  for (const bool lw : {false, true}) {
    for (const Case& c : cases) {
      ReaderRig rig;
      rig.p.reader.settings.unitDivisor = c.unitDivisor;
      DxfText dxf;
      dxf.Blocks().Contour(lw, "KONTUR", c.flags, c.corners).Eof();
      ASSERT_TRUE(ReadAll(rig, dxf));
      const postproc::ContourStore& s = rig.p.store;
      const int stored = static_cast<int>(c.bulges.size());
      ASSERT_EQ(stored, s.pointCount) << c.what << " " << lw;
      for (int v = 1; v <= stored; ++v) EXPECT_FLOAT_EQ(c.bulges[v - 1], s.pointBulge[v]) << c.what;
      EXPECT_EQ(c.closed, postproc::IsClosedPolyline(s, 1)) << c.what << " " << lw;
      EXPECT_EQ(c.closed ? 1 : 0, s.closedCount) << c.what << " " << lw;
      EXPECT_EQ((c.flags | (c.closed ? 1 : 0)), s.polylineFlags[1]) << c.what;
      ExpectVertex(s, stored + 1, {0, 0}, 0, 0);  // the dropped slot is empty again
    }
  }
}

// The vertices of a POLYLINE end with SEQEND; any other entity, or the end of the file, ends
// them too. A contour in a block is judged as drawn in the block, before any placement.
TEST(DxfReaderTest, RepeatedVertexIsJudgedWhenTheVerticesEnd) {
  const std::vector<Corner> square = {{0, 0}, {1, 0}, {1, 1}, {0, 0.0008}};
  const std::string after[] = {"SEQEND", "POLYLINE", "LWPOLYLINE", "INSERT", "ENDBLK", "EOF"};
  for (const std::string& keyword : after) {
    ReaderRig rig;
    DxfText dxf;
    dxf.Blocks().Polyline("KONTUR", 0);
    for (const Corner& c : square) dxf.Vertex("KONTUR", c.x, c.y);
    dxf.G(0, keyword).G(8, "ANDERE").G(0, "EOF");
    ASSERT_TRUE(ReadAll(rig, dxf));
    EXPECT_EQ(3, rig.p.store.pointCount) << keyword;
    EXPECT_EQ(1, rig.p.store.closedCount) << keyword;
  }

  ReaderRig placed;
  DxfText dxf;
  dxf.Blocks().Block("TEIL").Contour(false, "KONTUR", 0, square).Endblk();
  dxf.G(0, "INSERT").G(8, "0").G(2, "TEIL").G(10, 0.0).G(20, 0.0).G(41, 10.0).G(42, 10.0);
  ASSERT_TRUE(ReadAll(placed, dxf.Eof()));
  EXPECT_EQ(3, placed.p.store.pointCount);
  EXPECT_EQ(1, placed.p.store.closedCount);
  ExpectVertex(placed.p.store, 3, {10, 10}, 0, 1);
}

TEST(DxfReaderTest, UnitDivisorAndValuesThatAreNoNumber) {
  ReaderRig rig;
  rig.p.reader.settings.unitDivisor = 0.001f;  // drawing in metres
  DxfText dxf;
  dxf.Blocks().Polyline("KONTUR", 0).Vertex("KONTUR", 0.1, 0.25, 0.5);
  dxf.G(0, "VERTEX").G(8, "KONTUR").G(10, "abc").G(20, "0.012x").Seqend();
  dxf.Insert("SAEGE", "SP", 0.1, 0.05).Attrib("SAEGE", "1").Eof();
  ASSERT_TRUE(ReadAll(rig, dxf));
  const postproc::ContourStore& s = rig.p.store;
  ExpectVertex(s, 1, {100, 250}, 0.5f, 1);  // bulges are not divided
  ExpectVertex(s, 2, {0, 12}, 0, 1);
  EXPECT_NEAR(100, s.sawPointX[1], 1e-3);
  EXPECT_NEAR(50, s.sawPointY[1], 1e-3);
}

// Lines and arcs on the contour layer are joined into contours (piece_reader_test.cpp); on
// another layer they are not read.
TEST(DxfReaderTest, DrawingWithoutContoursLeavesTheStoreEmpty) {
  ReaderRig rig;
  DxfText dxf;
  dxf.Blocks().G(0, "ENDSEC").G(0, "SECTION").G(2, "ENTITIES");
  dxf.G(0, "LINE").G(8, "ANDERE").G(10, 0.0).G(20, 0.0).G(11, 5.0).G(21, 5.0);
  dxf.G(0, "ARC").G(8, "ANDERE").G(10, 0.0).G(20, 0.0).G(40, 5.0).G(50, 0.0).G(51, 90.0);
  dxf.Eof();
  ASSERT_TRUE(ReadAll(rig, dxf));
  const postproc::ContourStore& s = rig.p.store;
  EXPECT_EQ(0, s.pointCount + s.polylineCount + s.closedCount + s.sawPointCount);
  EXPECT_EQ("0 Polylinie(n), dvon  0 geschlossen.", rig.Screen(11, 15, 36));
}

// Without a BLOCKS line the drawing is read again from its ENTITIES line on (the search
// cases are in reading_start_test.cpp).
TEST(DxfReaderTest, WithoutBlocksLineTheEntitiesSectionIsRead) {
  reader_test::WorkFolder folder;
  ReaderRig rig;
  DxfText dxf;
  dxf.G(0, "SECTION").G(2, "ENTITIES").Polyline("KONTUR", 1).Vertex("KONTUR", 1, 1).Eof();
  folder.Write("TEIL.DXF", dxf.str());
  rig.p.dxfName = "TEIL.DXF";
  rig.channels.OpenInput(postproc::INPUT_CHANNEL, rig.p.dxfName);
  ASSERT_TRUE(postproc::ReadDrawing(rig.p));
  EXPECT_EQ(1, rig.p.store.pointCount);
  EXPECT_EQ("1 Polylinie(n), dvon  1 geschlossen.", rig.Screen(11, 15, 36));
}

TEST(DxfReaderTest, OnlyBlocksWithAContourGetANumber) {
  ReaderRig rig;
  DxfText dxf;
  dxf.Blocks().Block("LEER").G(0, "CIRCLE").G(8, "KONTUR").G(10, 0.0).G(20, 0.0).Endblk();
  dxf.Block("TEIL").Polyline("KONTUR", 1).Vertex("KONTUR", 1, 1).Seqend().Endblk();
  dxf.Block("SP").G(0, "CIRCLE").G(8, "SAEGE").G(10, 0.0).G(20, 0.0).Endblk().Eof();
  ASSERT_TRUE(ReadAll(rig, dxf));
  const postproc::DrawingState& r = rig.p.reader.drawing;
  EXPECT_EQ(1, r.blockCount);
  EXPECT_EQ("TEIL", r.blockName[1]);  // took the slot LEER had
  EXPECT_EQ(1, r.blockLastPolyline[1]);
}

// A drawing with the block TEIL (base point `base`) holding one contour with the vertex
// `local`, placed by an INSERT with the given groups.
DxfText PlacedBlock(Point local, const std::vector<std::pair<int, double>>& insertGroups,
                    Point base = {}) {
  DxfText dxf;
  dxf.Blocks().Block("TEIL", base.x, base.y).Polyline("KONTUR", 0);
  dxf.Vertex("KONTUR", local.x, local.y, 0.3);
  dxf.Seqend().Endblk().G(0, "ENDSEC").G(0, "SECTION").G(2, "ENTITIES");
  dxf.G(0, "INSERT").G(8, "0").G(2, "TEIL");
  for (const auto& [code, value] : insertGroups) dxf.G(code, value);
  return dxf.Eof();
}

TEST(DxfReaderTest, PlacementScalesShiftsAndTurnsTheBlock) {
  struct Case {
    Point local;
    std::vector<std::pair<int, double>> groups;
    Point placed;
    float bulge = 0.3f;
    Point base = {0, 0};
    float unitDivisor = 1;
  };
  const Case cases[] = {
      {{5, 0}, {{10, 10}, {20, 20}, {30, 0}, {50, 90}}, {10, 25}},
      {{5, 1}, {{10, 10}, {20, 20}, {41, 2}, {42, 3}}, {20, 23}},
      {{5, 0}, {{10, 0}, {20, 0}, {50, 180}}, {-5, 0}},
      {{60, 0}, {{10, 100}, {20, 60}, {50, 30}}, {151.961524f, 90}},
      // Mirrored on one axis, the arcs turn the other way; on both, they keep their sense.
      {{5, 0}, {{10, 1}, {20, 2}, {41, -1}}, {-4, 2}, -0.3f},
      {{5, 1}, {{10, 1}, {20, 2}, {42, -2}}, {6, 0}, -0.3f},
      {{5, 1}, {{10, 1}, {20, 2}, {41, -1}, {42, -1}}, {-4, 1}},
      // The base point lands on the insertion point; scale and turn act about it.
      {{105, 50}, {{10, 10}, {20, 20}}, {15, 20}, 0.3f, {100, 50}},
      {{105, 50}, {{10, 10}, {20, 20}, {50, 90}}, {10, 25}, 0.3f, {100, 50}},
      {{105, 51}, {{10, 10}, {20, 20}, {41, 2}, {42, 3}}, {20, 23}, 0.3f, {100, 50}},
      {{0, 0}, {{10, 0}, {20, 0}, {41, -1}}, {-5, 0}, -0.3f, {-5, 0}},
      {{0.105f, 0.05f}, {{10, 0.01}, {20, 0.02}}, {15, 20}, 0.3f, {0.1f, 0.05f}, 0.001f},
      // Seen from below (extrusion -Z), the insertion point and the placed block are mirrored
      // in X; with a mirrored scale as well, the arcs keep their sense.
      {{5, 0}, {{10, 10}, {20, 20}, {210, 0}, {220, 0}, {230, -1}}, {-15, 20}, -0.3f},
      {{5, 0}, {{10, 10}, {20, 20}, {50, 90}, {230, -1}}, {-10, 25}, -0.3f},
      {{5, 0}, {{10, 10}, {20, 20}, {41, -1}, {230, -1}}, {-5, 20}},
      {{105, 50}, {{10, 10}, {20, 20}, {230, -2}}, {-15, 20}, -0.3f, {100, 50}},
      {{5, 0}, {{10, 10}, {20, 20}, {230, 1}}, {15, 20}},
  };
  for (const Case& c : cases) {
    ReaderRig rig;
    rig.p.reader.settings.unitDivisor = c.unitDivisor;
    ASSERT_TRUE(ReadAll(rig, PlacedBlock(c.local, c.groups, c.base)));
    EXPECT_NEAR(c.placed.x, rig.p.store.pointX[1], 1e-4) << c.local.x << " " << c.local.y;
    EXPECT_NEAR(c.placed.y, rig.p.store.pointY[1], 1e-4) << c.local.x << " " << c.local.y;
    EXPECT_FLOAT_EQ(c.bulge, rig.p.store.pointBulge[1]) << c.local.x << " " << c.local.y;
  }
}

// The DOS reader moved every polyline numbered up to the placed block's last one; a
// placement now moves the polylines of its own block only, where the store holds them, and
// every further placement adds the block's contours anew, after everything read.
TEST(DxfReaderTest, PlacementMovesOnlyItsOwnBlockAndFurtherOnesAddCopies) {
  DxfText dxf;
  dxf.Blocks().Block("A").Polyline("KONTUR", 0).Vertex("KONTUR", 1, 1).Seqend().Endblk();
  dxf.Block("B").Polyline("KONTUR", 0).Vertex("KONTUR", 2, 2).Seqend();
  dxf.Polyline("KONTUR", 0).Vertex("KONTUR", 4, 4).Seqend().Endblk();
  dxf.G(0, "ENDSEC").G(0, "SECTION").G(2, "ENTITIES");
  dxf.Polyline("KONTUR", 0).Vertex("KONTUR", 3, 3).Seqend();
  dxf.Insert("0", "B", 100, 0).Insert("0", "A", 0, 100);
  DxfText twice = dxf;
  twice.Insert("0", "B", 50, 50).Eof();
  dxf.Eof();

  ReaderRig rig;
  ASSERT_TRUE(ReadAll(rig, dxf));
  const postproc::ContourStore& s = rig.p.store;
  ExpectVertex(s, 1, {1, 101}, 0, 1);  // A
  ExpectVertex(s, 2, {102, 2}, 0, 2);  // B, both of its polylines
  ExpectVertex(s, 3, {104, 4}, 0, 3);
  ExpectVertex(s, 4, {3, 3}, 0, 4);  // read before the placements, in no block
  EXPECT_EQ(4, s.polylineCount);

  ReaderRig again;
  ASSERT_TRUE(ReadAll(again, twice));
  const postproc::ContourStore& t = again.p.store;
  for (int v = 1; v <= 4; ++v) {
    EXPECT_FLOAT_EQ(s.pointX[v], t.pointX[v]) << v;
    EXPECT_FLOAT_EQ(s.pointY[v], t.pointY[v]) << v;
  }
  ExpectVertex(t, 5, {52, 52}, 0, 5);  // the second B
  ExpectVertex(t, 6, {54, 54}, 0, 6);
  EXPECT_EQ(6, t.polylineCount);
}

// A block placed inside another goes where both placements take it, innermost first; a
// block inside a block that is never placed is not placed either.
TEST(DxfReaderTest, BlocksInBlocksTakeTheChainOfTheirPlacements) {
  DxfText blocks;
  blocks.Blocks().Block("TEIL").Polyline("KONTUR", 0).Vertex("KONTUR", 5, 0).Seqend().Endblk();
  blocks.Block("GRUPPE").G(0, "INSERT").G(8, "0").G(2, "TEIL").G(10, 10.0).G(20, 20.0);
  blocks.G(41, 2.0).G(42, 2.0).G(50, 90.0).Endblk();

  DxfText unplaced = blocks;
  ReaderRig rig;
  ASSERT_TRUE(ReadAll(rig, unplaced.Eof()));
  ExpectVertex(rig.p.store, 1, {5, 0}, 0, 1);

  DxfText placed = blocks;
  placed.Insert("0", "GRUPPE", 100, 0).Insert("0", "GRUPPE", 0, 100, 90).Eof();
  ReaderRig twice;
  ASSERT_TRUE(ReadAll(twice, placed));
  // (5, 0) scaled by 2 about the base point, turned by 90 degrees about (10, 20): (10, 30);
  // then moved by (100, 0), and for the second GRUPPE turned by 90 degrees about (0, 100).
  ExpectVertex(twice.p.store, 1, {110, 30}, 0, 1);
  ExpectVertex(twice.p.store, 2, {-30, 110}, 0, 2);
}

// A saw point reference with its attribute inside a block definition is a saw point of the
// block: it goes where each placement of the block puts it. (The DOS reader moved every saw
// point read so far by the latest insertion point instead.)
TEST(DxfReaderTest, SawPointsOfABlockGoWithItsPlacements) {
  ReaderRig rig;
  DxfText dxf;
  dxf.Blocks().Block("TEIL").Insert("SAEGE", "SP", 1, 2).Attrib("SAEGE", "2");
  dxf.Polyline("KONTUR", 0).Vertex("KONTUR", 0, 0).Seqend().Endblk();
  dxf.Insert("SAEGE", "SP", 7, 7).Attrib("SAEGE", "1");
  dxf.Insert("0", "TEIL", 10, 20).Insert("0", "TEIL", 100, 0).Eof();
  ASSERT_TRUE(ReadAll(rig, dxf));
  const postproc::ContourStore& s = rig.p.store;
  ASSERT_EQ(3, s.sawPointCount);
  EXPECT_EQ("2", s.sawPointText[1]);  // stored where the block was read, moved by the first
  EXPECT_FLOAT_EQ(11, s.sawPointX[1]);
  EXPECT_FLOAT_EQ(22, s.sawPointY[1]);
  EXPECT_EQ("1", s.sawPointText[2]);
  EXPECT_FLOAT_EQ(7, s.sawPointX[2]);
  EXPECT_EQ("2", s.sawPointText[3]);  // added by the second placement
  EXPECT_FLOAT_EQ(101, s.sawPointX[3]);
  EXPECT_FLOAT_EQ(2, s.sawPointY[3]);
}

// Extrusion -Z is the drawing plane seen from below: X and the arcs are mirrored. Any other
// direction off the Z axis tilts the contour out of the plane and stops the run.
TEST(DxfReaderTest, ExtrusionDirectionOfContours) {
  struct Case {
    std::vector<std::pair<int, double>> extrusion;
    bool mirrored = false;
    const char* stop = "";  // the direction as the message shows it
  };
  const Case cases[] = {
      {{}, false},
      {{{210, 0}, {220, 0}, {230, 1}}, false},
      {{{230, 3}}, false},
      {{{210, 0}, {220, 0}, {230, -1}}, true},
      {{{230, -5}}, true},
      {{{210, 1e-10}, {220, -1e-10}, {230, -1}}, true},
      {{{210, 0}, {220, 0.6}, {230, 0.8}}, false, "0 0.6 0.8"},
      {{{210, 1e-8}, {230, 1}}, false, "1e-08 0 1"},
      {{{210, 1}, {230, 0}}, false, "1 0 0"},
      {{{230, 0}}, false, "0 0 0"},
  };
  const std::vector<Corner> corners = {{10, 0, 0.5}, {20, 0}, {20, 5, -0.25}};
  for (const bool lw : {false, true}) {
    const std::string keyword = lw ? "LWPOLYLINE" : "POLYLINE";
    for (const Case& c : cases) {
      ReaderRig rig;
      DxfText dxf;
      dxf.Blocks().Contour(lw, "KONTUR", 1, corners, c.extrusion).Eof();
      const std::string message = StopMessage([&] { ReadAll(rig, dxf); });
      if (*c.stop != '\0') {
        EXPECT_EQ(keyword + " nicht in der Zeichenebene (Extrusionsrichtung " + c.stop +
                      "): TEIL.DXF, Zeile " + std::to_string(dxf.LineOf(keyword)),
                  message);
        continue;
      }
      ASSERT_EQ("", message) << keyword;
      const float sign = c.mirrored ? -1 : 1;
      for (int v = 1; v <= 3; ++v) {
        const Corner& k = corners[static_cast<std::size_t>(v - 1)];
        ExpectVertex(rig.p.store, v, {sign * static_cast<float>(k.x), static_cast<float>(k.y)},
                     sign * static_cast<float>(k.bulge), 1);
      }
    }
  }

  // A tilted entity on a layer the reader does not take stops nothing.
  for (const bool lw : {false, true}) {
    ReaderRig rig;
    DxfText dxf;
    dxf.Blocks().Contour(lw, "ANDERE", 1, corners, {{220, 1}, {230, 0}});
    dxf.Insert("ANDERE", "SP", 1, 1).G(220, 1.0).G(230, 0.0).Eof();
    ASSERT_TRUE(ReadAll(rig, dxf));
    EXPECT_EQ(0, rig.p.store.pointCount);
  }
}

TEST(DxfReaderTest, SawPointReferenceSeenFromBelow) {
  ReaderRig rig;
  DxfText dxf;
  dxf.Blocks().Insert("SAEGE", "SP", 100, 50).G(210, 0.0).G(220, 0.0).G(230, -1.0);
  dxf.Attrib("SAEGE", "1").Insert("SAEGE", "SP", 0, 5).G(230, -1.0).Attrib("SAEGE", "2").Eof();
  ASSERT_TRUE(ReadAll(rig, dxf));
  ASSERT_EQ(2, rig.p.store.sawPointCount);
  EXPECT_FLOAT_EQ(-100, rig.p.store.sawPointX[1]);
  EXPECT_FLOAT_EQ(50, rig.p.store.sawPointY[1]);
  EXPECT_FALSE(std::signbit(rig.p.store.sawPointX[2]));  // no "-0.00" in the program

  ReaderRig tilted;
  DxfText t;
  t.Blocks().Insert("SAEGE", "SP", 100, 50).G(210, 0.5).G(230, 0.5).Attrib("SAEGE", "1").Eof();
  EXPECT_EQ("INSERT nicht in der Zeichenebene (Extrusionsrichtung 0.5 0 0.5): TEIL.DXF, Zeile " +
                std::to_string(t.LineOf("INSERT")),
            StopMessage([&] { ReadAll(tilted, t); }));
}

TEST(DxfReaderTest, SawPointsFromReferencesAndTheirAttributes) {
  ReaderRig rig;
  DxfText dxf;
  dxf.Blocks().G(0, "ENDSEC").G(0, "SECTION").G(2, "ENTITIES");
  dxf.Insert("SAEGE", "SP", 100, 50).Attrib("SAEGE", "3AB").Attrib("SAEGE", "4").Seqend();
  dxf.Attrib("SAEGE", "5");  // no reference before it
  // A reference on the contour layer stages too; an attribute on another layer is passed
  // over, and the next one on the saw point layer completes the saw point.
  dxf.Insert("KONTUR", "SP", 7, 8).Attrib("ANDERE", "6").Attrib("SAEGE", "7").Seqend();
  // A reference on another layer stages nothing.
  dxf.Insert("ANDERE", "SP", 1, 1).Attrib("SAEGE", "8").Seqend();
  // A position without attribute is overwritten by the next one.
  dxf.Insert("SAEGE", "SP", 9, 9).Insert("SAEGE", "SP", 11, 12).Attrib("SAEGE", "9").Eof();
  ASSERT_TRUE(ReadAll(rig, dxf));
  const postproc::ContourStore& s = rig.p.store;
  ASSERT_EQ(3, s.sawPointCount);
  const struct {
    float x = 0, y = 0;
    const char* text = "";
  } expected[] = {{100, 50, "3AB"}, {7, 8, "7"}, {11, 12, "9"}};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FLOAT_EQ(expected[i - 1].x, s.sawPointX[i]);
    EXPECT_FLOAT_EQ(expected[i - 1].y, s.sawPointY[i]);
    EXPECT_EQ(expected[i - 1].text, s.sawPointText[i]);
  }
}

// An attribute on layer 0 lies on its block reference's layer, as the contents of a block
// on layer 0 do; one on the saw point layer is taken wherever its reference lies.
TEST(DxfReaderTest, AttributesOnLayerZeroTakeTheirReferencesLayer) {
  struct Case {
    const char* reference = "";
    const char* attribute = "";
    bool taken = false;
    const char* sawPointLayer = "SAEGE";
  };
  const Case cases[] = {
      {"SAEGE", "0", true},      {"KONTUR", "0", false},     {"ANDERE", "0", false},
      {"SAEGE", "0X", false},    {"SAEGE", "ANDERE", false}, {"SAEGE", "SAEGE", true},
      {"KONTUR", "SAEGE", true}, {"KONTUR", "0", true, "0"}, {"0", "0", true, "0"},
  };
  for (const Case& c : cases) {
    ReaderRig rig;
    rig.p.config.sawPointLayer = c.sawPointLayer;
    DxfText dxf;
    dxf.Blocks().Insert(c.reference, "SP", 7, 8).Attrib(c.attribute, "4").Seqend().Eof();
    ASSERT_TRUE(ReadAll(rig, dxf));
    EXPECT_EQ(c.taken ? 1 : 0, rig.p.store.sawPointCount) << c.reference << " " << c.attribute;
  }
}

TEST(DxfReaderTest, SawPointPositionIsDividedByTheUnitDivisor) {
  ReaderRig rig;
  rig.p.reader.settings.unitDivisor = 0.5f;
  DxfText dxf;
  dxf.Blocks().Insert("SAEGE", "SP", 100, 50).Attrib("SAEGE", "3AB").Eof();
  ASSERT_TRUE(ReadAll(rig, dxf));
  EXPECT_FLOAT_EQ(200, rig.p.store.sawPointX[1]);
  EXPECT_FLOAT_EQ(100, rig.p.store.sawPointY[1]);
}

// The store grows with the drawing: one past each capacity the DOS program had (2000
// vertices, 200 polylines, 200 saw points, 50 contour blocks) reads whole, and the last entry
// is stored like the first.
TEST(DxfReaderTest, DrawingsPastTheOldCapacitiesReadWhole) {
  struct Case {
    const char* what = "";
    DxfText dxf;
    int points = 0, polylines = 0, sawPoints = 0, blocks = 0;
  };
  std::vector<Case> cases;
  {
    DxfText d;
    d.Blocks().Polyline("KONTUR", 0);
    for (int k = 1; k <= 2000; ++k) d.Vertex("KONTUR", k, 0);
    d.Vertex("KONTUR", 99999, 0);
    cases.push_back({"vertices", d, 2001, 1, 0, 0});
  }
  {
    DxfText d;
    d.Blocks().G(0, "LWPOLYLINE").G(8, "KONTUR").G(70, 0);
    for (int k = 1; k <= 2000; ++k) d.G(10, k).G(20, 0.0);
    d.G(10, 99999).G(20, 0.0);
    cases.push_back({"LWPOLYLINE vertices", d, 2001, 1, 0, 0});
  }
  {
    DxfText d;
    d.Blocks();
    for (int k = 1; k <= 200; ++k) d.Polyline("KONTUR", 0);
    d.Polyline("KONTUR-X", 0).Vertex("KONTUR", 99999, 0);
    cases.push_back({"polylines", d, 1, 201, 0, 0});
  }
  {
    DxfText d;
    d.Blocks();
    for (int k = 1; k <= 200; ++k) d.Insert("SAEGE", "SP", k, 0).Attrib("SAEGE", "1");
    d.Insert("SAEGE", "SP", 99999, 0).Attrib("SAEGE", "201X");
    cases.push_back({"saw points", d, 0, 0, 201, 0});
  }
  {
    DxfText d;
    d.Blocks();
    for (int k = 1; k <= 50; ++k) d.Block("B" + std::to_string(k)).Polyline("KONTUR", 0).Endblk();
    d.Block("B51").Polyline("KONTUR-X", 0).Vertex("KONTUR", 5, 0).Seqend().Endblk();
    d.Insert("0", "B51", 99994, 0);
    cases.push_back({"blocks", d, 1, 51, 0, 51});
  }
  for (Case& c : cases) {
    c.dxf.Eof();
    ReaderRig rig;
    ASSERT_TRUE(ReadAll(rig, c.dxf)) << c.what;
    const postproc::ContourStore& s = rig.p.store;
    EXPECT_EQ(c.points, s.pointCount) << c.what;
    EXPECT_EQ(c.polylines, s.polylineCount) << c.what;
    EXPECT_EQ(c.sawPoints, s.sawPointCount) << c.what;
    EXPECT_EQ(c.blocks, rig.p.reader.drawing.blockCount) << c.what;
    // The entry past the last one: the vertex, or the saw point with its text.
    if (c.points > 0) {
      ExpectVertex(s, c.points, {99999, 0}, 0, c.polylines);
      EXPECT_EQ(0, s.pointPolyline[c.points + 1]) << c.what;
    }
    if (c.sawPoints > 0) {
      EXPECT_FLOAT_EQ(99999, s.sawPointX[c.sawPoints]) << c.what;
      EXPECT_EQ("201X", s.sawPointText[c.sawPoints]) << c.what;
    }
  }
}

TEST(DxfReaderTest, StoreFilledToEveryCapacityReadsWhole) {
  ReaderRig rig;
  DxfText dxf;
  dxf.Blocks();
  for (int b = 1; b <= 50; ++b) {
    dxf.Block("B" + std::to_string(b)).Polyline("KONTUR", 1);
    for (int k = 0; k < 10; ++k) dxf.Vertex("KONTUR", k, b);
    dxf.Seqend().Endblk();
  }
  for (int pl = 51; pl <= 200; ++pl) {
    dxf.Polyline("KONTUR", 0);
    for (int k = 0; k < 10; ++k) dxf.Vertex("KONTUR", k, pl);
    dxf.Seqend();
  }
  for (int k = 1; k <= 200; ++k) dxf.Insert("SAEGE", "SP", k, 0).Attrib("SAEGE", "1");
  dxf.Eof();
  ASSERT_TRUE(ReadAll(rig, dxf));
  const postproc::ContourStore& s = rig.p.store;
  EXPECT_EQ(2000, s.pointCount);
  EXPECT_EQ(200, s.polylineCount);
  EXPECT_EQ(200, s.sawPointCount);
  EXPECT_EQ(50, rig.p.reader.drawing.blockCount);
  EXPECT_EQ(0, s.pointPolyline[2001]);
}

TEST(DxfReaderTest, FileEndingInsideAnEntity) {
  const std::string cases[] = {
      "  0\nSECTION\n  2\nBLOCKS\n  0\nPOLYLINE\n  8\n",                  // code without value
      "  0\nSECTION\n  2\nBLOCKS\n  0\nVERTEX\n  8\nKONTUR\n 10\n1.0\n",  // no 0 before the end
      "  0\nSECTION\n  2\nBLOCKS\n  0\nLWPOLYLINE\n  8\nKONTUR\n 10\n1\n 20\n",
  };
  for (const std::string& text : cases) {
    ReaderRig rig;
    rig.Load(text);
    EXPECT_EQ("Eingabe nach Dateiende: TEIL.DXF",
              StopMessage([&] { postproc::ReadDrawing(rig.p); }))
        << text;
  }
}

TEST(DxfReaderTest, TrailingBlanksOfLinesAreRemoved) {
  ReaderRig rig;
  rig.Load(
      "  0  \nSECTION\n  2\nBLOCKS  \n  0\nPOLYLINE   \n  8\nKONTUR  \n 70\n1\n  0\n"
      "VERTEX \n  8\nKONTUR\n 10\n4.5  \n 20\n 6  \n  0\nEOF\n");
  ASSERT_TRUE(postproc::ReadDrawing(rig.p));
  ASSERT_EQ(1, rig.p.store.pointCount);
  ExpectVertex(rig.p.store, 1, {4.5f, 6}, 0, 1);
}

TEST(DxfReaderTest, EndKeyStopsReadingBetweenTwoEntities) {
  ReaderRig rig;
  DxfText dxf;
  dxf.Blocks().Polyline("KONTUR", 1).Vertex("KONTUR", 0, 0).Vertex("KONTUR", 9, 0);
  dxf.Vertex("KONTUR", 9, 9).Seqend().Eof();
  // One poll after every line of the reading phase: the "0" before POLYLINE, POLYLINE,
  // VERTEX 1 and VERTEX 2; other keys are taken and ignored.
  for (const std::string& key : {std::string(), std::string("x"), std::string(" ")}) {
    rig.console.QueueKey(key);
  }
  rig.console.QueueKey(platform::KEY_END);
  rig.console.QueueKey("never polled");
  EXPECT_FALSE(ReadAll(rig, dxf));
  EXPECT_EQ(2, rig.p.store.pointCount);  // VERTEX 2 read whole, VERTEX 3 not begun
  ExpectVertex(rig.p.store, 2, {9, 0}, 0, 1);
  EXPECT_EQ(platform::KEY_END, rig.p.keys.lastKey());
  EXPECT_TRUE(rig.console.keysLeft());
  EXPECT_EQ("1 Polylinie(n), dvon  1 geschlossen.", rig.Screen(11, 15, 36));
}

TEST(DxfReaderTest, OtherKeysDoNotStopReading) {
  ReaderRig rig;
  DxfText dxf;
  dxf.Blocks().Polyline("KONTUR", 1).Vertex("KONTUR", 0, 0).Vertex("KONTUR", 9, 0).Eof();
  for (int k = 0; k < 40; ++k) rig.console.QueueKey(k % 2 ? "a" : "\r");
  EXPECT_TRUE(ReadAll(rig, dxf));
  EXPECT_EQ(2, rig.p.store.pointCount);
}

// Whatever follows the BLOCKS line, the reader either reads it or stops with a run error;
// it never leaves its tables or the store's empty entries.
TEST(DxfReaderTest, FuzzSmoke) {
  std::mt19937 random(20260104);
  const std::vector<std::string> words = {
      "  0",      "  8",    " 10",      " 20",    " 42",        " 70",    "  2",    "  1",
      " 41",      " 50",    "POLYLINE", "VERTEX", "LWPOLYLINE", "INSERT", "ATTRIB", "BLOCK",
      "ENDBLK",   "KONTUR", "SAEGE",    "16",     "1",          "-3",     "1e38",   "-1e300",
      "99999999", "&HFFFF", ",",        "\"",     "SP",         "0.5",    ""};
  for (int round = 0; round < 300; ++round) {
    std::string text = "  0\nSECTION\n  2\nBLOCKS\n";
    const int length = std::uniform_int_distribution<int>(0, 3000)(random);
    for (int k = 0; k < length; ++k) {
      if (round % 3 == 0) {
        text += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
      } else {
        text += words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random)];
        text += round % 3 == 1 ? "\n" : "\r\n";
      }
    }
    ReaderRig rig;
    rig.Load(text);
    try {
      postproc::ReadDrawing(rig.p);
    } catch (const common::RunError&) {
    }
    const postproc::ContourStore& s = rig.p.store;
    ASSERT_GE(s.pointCount, 0);
    ASSERT_EQ(0, s.pointPolyline[0]);
    ASSERT_EQ(0, s.pointX[0]);
    ASSERT_EQ(0, s.polylineFlags[0]);
    ASSERT_EQ(0, s.pointPolyline[s.pointCount + 1]) << "round " << round;
  }
}

}  // namespace
