// The newer DXF layout: a drawing saved with LWPOLYLINE, handles, owners and subclass
// markers fills the contour store exactly as its R12 twin with POLYLINE/VERTEX/SEQEND does,
// and so gives the same NC program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/channels.h"
#include "postproc/nc/nc_output.h"
#include "postproc/start/pravix_config_reader.h"
#include "postproc/start/pravix_run.h"
#include "tests/postproc/reader_test_rig.h"

namespace {

using reader_test::DxfText;
using reader_test::ReaderRig;
using reader_test::StopMessage;

// Reads a fixture with the example configuration (minBulge raised to 0.001) and writes its
// NC program into `folder`.
void ReadAndConvert(ReaderRig& rig, const std::string& fixture,
                    const reader_test::WorkFolder& folder) {
  rig.channels.OpenInputText(postproc::INPUT_CHANNEL, "PRAVIX.CFG",
                             reader_test::ExampleBytes("PRAVIX.CFG"));
  postproc::ReadOpenConfig(rig.p);
  // Set after the configuration is read and before the drawing is, since bulges below it are
  // stored as 0.
  rig.p.config.minBulge = 0.001f;
  rig.p.nameNumber = 1;
  rig.Load(reader_test::FixtureBytes(fixture), fixture);
  // A failed ASSERT leaves only this helper, which has to return void for it; the calling test
  // goes on with what the rig holds by then.
  ASSERT_TRUE(postproc::ReadDrawing(rig.p));
  // Rigs that share a folder use the same OUT.CNC, so the tests compare what each rig's channel
  // wrote, through Written, and not the file.
  rig.channels.OpenOutput(postproc::OUTPUT_CHANNEL, (folder.path() / "OUT.CNC").string());
  ASSERT_TRUE(postproc::SequenceContours(rig.p)) << fixture;
}

// Compares exactly, floats included. The counts that bound the loops are asserted first, so that
// no loop runs over entries one store lacks; closedCount bounds none and is only expected.
void ExpectSameStore(const postproc::ContourStore& a, const postproc::ContourStore& b) {
  ASSERT_EQ(a.pointCount, b.pointCount);
  ASSERT_EQ(a.polylineCount, b.polylineCount);
  EXPECT_EQ(a.closedCount, b.closedCount);
  ASSERT_EQ(a.sawPointCount, b.sawPointCount);
  // Entries count from 1, and the loop goes one past the last point: with 10 points it compares 1
  // to 11, so the slot after the last point must agree too.
  for (int v = 1; v <= a.pointCount + 1; ++v) {
    EXPECT_EQ(a.pointX[v], b.pointX[v]) << "vertex " << v;
    EXPECT_EQ(a.pointY[v], b.pointY[v]) << "vertex " << v;
    EXPECT_EQ(a.pointBulge[v], b.pointBulge[v]) << "vertex " << v;
    EXPECT_EQ(a.pointPolyline[v], b.pointPolyline[v]) << "vertex " << v;
  }
  for (int k = 1; k <= a.polylineCount; ++k) EXPECT_EQ(a.polylineFlags[k], b.polylineFlags[k]);
  for (int k = 1; k <= a.sawPointCount; ++k) {
    EXPECT_EQ(a.sawPointX[k], b.sawPointX[k]) << "saw point " << k;
    EXPECT_EQ(a.sawPointY[k], b.sawPointY[k]) << "saw point " << k;
    EXPECT_EQ(a.sawPointText[k], b.sawPointText[k]) << "saw point " << k;
  }
}

// The parameter is a fixture's base name; the test adds _r12.dxf and _lw.dxf to reach the two
// layouts of one drawing.
class TwinTest : public testing::TestWithParam<const char*> {};

TEST_P(TwinTest, SameStoreAndSameProgram) {
  const std::string name = GetParam();
  reader_test::WorkFolder folder;
  ReaderRig r12;
  ReaderRig lw;
  ReadAndConvert(r12, name + "_r12.dxf", folder);
  ReadAndConvert(lw, name + "_lw.dxf", folder);
  ExpectSameStore(r12.p.store, lw.p.store);
  // Two empty stores would be equal as well, so the twins must also hold points and at least two
  // saw points; the search for " G" below does the same for the program.
  EXPECT_GT(r12.p.store.pointCount, 0);
  EXPECT_GT(r12.p.store.sawPointCount, 1);
  const std::string program = r12.channels.Written(postproc::OUTPUT_CHANNEL);
  EXPECT_NE(std::string::npos, program.find(" G")) << program;
  EXPECT_EQ(program, lw.channels.Written(postproc::OUTPUT_CHANNEL));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TwinTest,
                         testing::Values("contour_open", "contour_closed", "contour_bulges",
                                         "contour_flags129", "block_rotated"));

// Drawings as today's CAD saves them (closed flags 9 and 129, a repeated last vertex, mirrored
// placements, base points, extrusion -Z, attributes on layer 0) and their plain twins.
const char* const CAD_DRAWINGS[] = {"closed_flags9",  "closed_flags129",       "closed_by_vertex",
                                    "block_mirrored", "block_mirrored_turned", "block_base",
                                    "extrusion_down", "extrusion_block",       "attrib_layer0"};

INSTANTIATE_TEST_SUITE_P(CadDrawings, TwinTest, testing::ValuesIn(CAD_DRAWINGS));

// The contours where the plain drawing has them, to float rounding of a turned placement;
// the plain drawing closes with flag 1 what the CAD drawing closes otherwise.
void ExpectSameContours(const postproc::ContourStore& cad, const postproc::ContourStore& plain) {
  ASSERT_EQ(plain.pointCount, cad.pointCount);
  ASSERT_EQ(plain.polylineCount, cad.polylineCount);
  EXPECT_EQ(plain.closedCount, cad.closedCount);
  ASSERT_EQ(plain.sawPointCount, cad.sawPointCount);
  for (int k = 1; k <= plain.polylineCount; ++k) {
    EXPECT_EQ(postproc::IsClosedPolyline(plain, k), postproc::IsClosedPolyline(cad, k));
  }
  for (int v = 1; v <= plain.pointCount; ++v) {
    EXPECT_NEAR(plain.pointX[v], cad.pointX[v], 1e-4) << "vertex " << v;
    EXPECT_NEAR(plain.pointY[v], cad.pointY[v], 1e-4) << "vertex " << v;
    EXPECT_EQ(plain.pointBulge[v], cad.pointBulge[v]) << "vertex " << v;
    EXPECT_EQ(plain.pointPolyline[v], cad.pointPolyline[v]) << "vertex " << v;
  }
  for (int k = 1; k <= plain.sawPointCount; ++k) {
    EXPECT_NEAR(plain.sawPointX[k], cad.sawPointX[k], 1e-4) << "saw point " << k;
    EXPECT_NEAR(plain.sawPointY[k], cad.sawPointY[k], 1e-4) << "saw point " << k;
    EXPECT_EQ(plain.sawPointText[k], cad.sawPointText[k]) << "saw point " << k;
  }
}

TEST(DxfLayoutTest, CadDrawingsHoldTheContoursOfTheirPlainTwins) {
  for (const std::string name : CAD_DRAWINGS) {
    reader_test::WorkFolder folder;
    ReaderRig plain;
    ReadAndConvert(plain, name + "_plain.dxf", folder);
    // Both layouts are measured against the same plain drawing. This catches an error the two
    // share, which TwinTest, comparing them only with each other, would let pass.
    for (const char* form : {"_r12.dxf", "_lw.dxf"}) {
      ReaderRig cad;
      ReadAndConvert(cad, name + form, folder);
      SCOPED_TRACE(name + form);
      ExpectSameContours(cad.p.store, plain.p.store);
      // The programs must match character for character although coordinates may differ by up to
      // 1e-4: such rounding must not reach the output.
      EXPECT_EQ(plain.channels.Written(postproc::OUTPUT_CHANNEL),
                cad.channels.Written(postproc::OUTPUT_CHANNEL));
    }
  }
}

TEST(DxfLayoutTest, TiltedContourStopsTheRun) {
  for (const std::string name : {"extrusion_tilted_r12.dxf", "extrusion_tilted_lw.dxf"}) {
    ReaderRig rig;
    const std::string text = reader_test::FixtureBytes(name);
    rig.Load(text, name);
    const std::string keyword = name.find("_lw") != std::string::npos ? "LWPOLYLINE" : "POLYLINE";
    // The line ends on both sides make the search match a whole line, so POLYLINE is not found
    // inside LWPOLYLINE.
    const std::size_t at = text.find("\n" + keyword + "\n");
    const long line = 2 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
    EXPECT_EQ(keyword + " nicht in der Zeichenebene (Extrusionsrichtung 0.0 0.6 0.8): " + name +
                  ", Zeile " + std::to_string(line),
              StopMessage([&] { postproc::ReadDrawing(rig.p); }));
  }
}

// The twin tests show only that drawings agree with each other; here the stored values are checked
// against fixed numbers.
TEST(DxfLayoutTest, TwinsHoldWhatTheirDrawingsShow) {
  reader_test::WorkFolder folder;
  ReaderRig flags;
  ReadAndConvert(flags, "contour_flags129_lw.dxf", folder);
  EXPECT_EQ(129, flags.p.store.polylineFlags[1]);
  EXPECT_EQ(1, flags.p.store.closedCount);  // bit 0 is set: closed
  EXPECT_TRUE(postproc::IsClosedPolyline(flags.p.store, 1));

  ReaderRig bulges;
  ReadAndConvert(bulges, "contour_bulges_lw.dxf", folder);
  const postproc::ContourStore& b = bulges.p.store;
  // A bulge is the tangent of a quarter of the arc's angle, so 0.41421356 is tan 22.5 degrees, a
  // quarter circle; the minus sign of the next one means a clockwise arc.
  EXPECT_FLOAT_EQ(0.41421356f, b.pointBulge[2]);
  EXPECT_FLOAT_EQ(-0.5f, b.pointBulge[4]);
  EXPECT_EQ(0, b.pointBulge[5]);  // 0.0004 is below minBulge

  // The block's contour is turned by 45 degrees about the insertion point (30, 40).
  ReaderRig block;
  ReadAndConvert(block, "block_rotated_lw.dxf", folder);
  const postproc::ContourStore& s = block.p.store;
  // A point 40 along the block's x axis lies, once turned, 28.28 from the insertion point in x and
  // in y, so near (58.28, 68.28).
  const float d = 40 * std::sqrt(0.5f);
  EXPECT_NEAR(30, s.pointX[1], 1e-4);
  EXPECT_NEAR(40, s.pointY[1], 1e-4);
  EXPECT_NEAR(30 + d, s.pointX[2], 1e-4);
  EXPECT_NEAR(40 + d, s.pointY[2], 1e-4);
  EXPECT_EQ(1, block.p.reader.drawing.blockCount);
  EXPECT_EQ("LOCH", block.p.reader.drawing.blockName[1]);
}

TEST(DxfLayoutTest, LwpolylineOnAnotherLayerIsNotStored) {
  ReaderRig rig;
  rig.Load(reader_test::FixtureBytes("other_layer_lw.dxf"));
  ASSERT_TRUE(postproc::ReadDrawing(rig.p));
  const postproc::ContourStore& s = rig.p.store;
  // The points at x 5 and 25 belong to the contour that counts; the entity on the other layer must
  // leave neither a polyline nor points behind.
  ASSERT_EQ(1, s.polylineCount);
  ASSERT_EQ(2, s.pointCount);
  EXPECT_EQ(5, s.pointX[1]);
  EXPECT_EQ(25, s.pointX[2]);
  EXPECT_EQ(0, s.polylineFlags[1]);
  EXPECT_EQ("1 Polylinie(n), dvon  0 geschlossen.", rig.Screen(11, 15, 36));
}

TEST(DxfLayoutTest, TruncatedLwpolylineEndsTheRun) {
  ReaderRig rig;
  rig.Load(reader_test::FixtureBytes("truncated_lw.dxf"), "truncated_lw.dxf");
  EXPECT_EQ("Eingabe nach Dateiende: truncated_lw.dxf",
            StopMessage([&] { postproc::ReadDrawing(rig.p); }));
}

// The vertex count, widths and elevation are not read: what stands in the entity counts.
TEST(DxfLayoutTest, VertexCountWidthsAndElevationAreIgnored) {
  ReaderRig rig;
  // Coordinates are divided by this, so 0.007 in the drawing is stored as 7 and 0.01 as 10.
  rig.p.reader.settings.unitDivisor = 0.001f;
  DxfText dxf;
  dxf.Blocks().Polyline("KONTUR", 0).Vertex("KONTUR", 0.007, 0.007).Seqend();
  dxf.G(0, "LWPOLYLINE").G(5, "2A").G(330, "1F").G(100, "AcDbEntity");
  // Group 90 announces seven vertices but only two follow; with the one of the POLYLINE before,
  // three points are expected.
  dxf.G(8, "KONTUR").G(100, "AcDbPolyline").G(90, 7).G(70, 1).G(43, 0.0).G(38, 12.0);
  dxf.G(20, 0.5).G(42, 0.5);  // before the entity's first vertex: belong to none
  dxf.G(10, 0.01).G(20, 0.02).G(40, 1.0).G(41, 1.0).G(42, 0.5);
  dxf.G(10, 0.03).G(20, 0.04).G(42, 0.0002).G(0, "EOF");
  rig.Load(dxf.str());
  ASSERT_TRUE(postproc::ReadDrawing(rig.p));
  const postproc::ContourStore& s = rig.p.store;
  ASSERT_EQ(3, s.pointCount);
  EXPECT_EQ(1, s.closedCount);
  // The one-vertex contour in front shows where stray values go: had the groups 20 and 42 before
  // the first group 10 been applied to the previous point, its y would be 500 and its bulge 0.5.
  EXPECT_NEAR(7, s.pointY[1], 1e-4);
  EXPECT_EQ(0, s.pointBulge[1]);
  EXPECT_NEAR(10, s.pointX[2], 1e-4);
  EXPECT_NEAR(20, s.pointY[2], 1e-4);
  EXPECT_FLOAT_EQ(0.5f, s.pointBulge[2]);
  EXPECT_NEAR(30, s.pointX[3], 1e-4);
  EXPECT_NEAR(40, s.pointY[3], 1e-4);
  EXPECT_EQ(0, s.pointBulge[3]);  // below minBulge
  EXPECT_EQ(2, s.pointPolyline[3]);
}

}  // namespace
