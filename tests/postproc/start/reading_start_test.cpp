// Where the reading phase starts: after the BLOCKS line, as it always did, or, in a drawing
// without one, after its ENTITIES line, found by opening the drawing again; the same in a
// binary drawing. The operator sees the same rows either way, and a stop names the line of
// the file.
#include <gtest/gtest.h>

#include <string>

#include "common/channels.h"
#include "common/cp437_text.h"
#include "postproc/start/pravix_run.h"
#include "tests/postproc/dxf/binary_dxf_bytes.h"
#include "tests/postproc/reader_test_rig.h"

namespace {

using postproc::DrawingForm;
using reader_test::BinaryDxf;
using reader_test::DxfText;
using reader_test::ReaderRig;
using reader_test::StopMessage;

// Reads `bytes` as the file TEIL.DXF, as the run reads it after the prescan.
bool ReadFile(ReaderRig& rig, const std::string& bytes, DrawingForm form = DrawingForm::Text) {
  const reader_test::WorkFolder folder;
  folder.Write("TEIL.DXF", bytes);
  rig.p.dxfName = "TEIL.DXF";
  rig.channels.OpenInput(postproc::INPUT_CHANNEL, rig.p.dxfName);
  return postproc::ReadDrawing(rig.p, form);
}

DxfText& Square(DxfText& dxf, double at) {
  dxf.Polyline("KONTUR", 1);
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}}) {
    dxf.Vertex("KONTUR", x + at, y);
  }
  return dxf.Seqend();
}

struct StartCase {
  const char* what = "";
  DxfText dxf;
  int polylines = 0;
  float firstX = 0;  // of the first vertex read
};

StartCase Case(const char* what, int polylines, float firstX, DxfText dxf) {
  return {what, std::move(dxf), polylines, firstX};
}

TEST(ReadingStart, AfterBlocksOrElseAfterEntities) {
  DxfText blocksFirst;
  blocksFirst.Blocks().G(0, "ENDSEC").G(0, "SECTION").G(2, "ENTITIES");
  Square(blocksFirst, 0).Eof();
  DxfText entitiesOnly;
  entitiesOnly.G(0, "SECTION").G(2, "ENTITIES");
  Square(entitiesOnly, 0);
  Square(entitiesOnly, 20).Eof();
  DxfText beforeEntities;
  beforeEntities.G(0, "SECTION").G(2, "HEADER");
  Square(beforeEntities, 100).G(0, "ENDSEC").G(0, "SECTION").G(2, "ENTITIES");
  Square(beforeEntities, 0).Eof();
  DxfText entitiesThenBlocks;
  entitiesThenBlocks.G(0, "SECTION").G(2, "ENTITIES");
  Square(entitiesThenBlocks, 100).G(0, "ENDSEC").Blocks();
  Square(entitiesThenBlocks, 0).Eof();
  DxfText neither;
  neither.G(0, "SECTION").G(2, "HEADER");
  Square(neither, 0).Eof();
  DxfText mentioned;
  mentioned.G(999, "BLOCKS kommen keine").G(0, "SECTION").G(2, "ENTITIES");
  Square(mentioned, 0).Eof();

  const StartCase cases[] = {
      Case("a BLOCKS section: read from it on", 1, 0, blocksFirst),
      Case("only ENTITIES", 2, 0, entitiesOnly),
      Case("without BLOCKS what stands before ENTITIES is not read", 1, 0, beforeEntities),
      Case("BLOCKS after ENTITIES: read from BLOCKS on, as always", 1, 0, entitiesThenBlocks),
      Case("neither: nothing is read", 0, 0, neither),
      Case("BLOCKS inside a longer item is no BLOCKS line", 1, 0, mentioned),
  };
  for (const StartCase& c : cases) {
    ReaderRig rig;
    ASSERT_TRUE(ReadFile(rig, c.dxf.str())) << c.what;
    EXPECT_EQ(c.polylines, rig.p.store.polylineCount) << c.what;
    if (c.polylines > 0) {
      EXPECT_EQ(c.firstX, rig.p.store.pointX[1]) << c.what;
    }
    const std::string summary = std::to_string(c.polylines) + " Polylinie(n), dvon  " +
                                std::to_string(c.polylines) + " geschlossen.";
    EXPECT_EQ(summary, rig.Screen(11, 15, summary.size())) << c.what;
  }
}

// The search reads the drawing once more without showing it: the rows are those of the same
// drawing with an empty BLOCKS section.
TEST(ReadingStart, TheOperatorSeesNoSecondSearch) {
  DxfText withBlocks;
  withBlocks.Blocks().G(0, "ENDSEC").G(0, "SECTION").G(2, "ENTITIES");
  Square(withBlocks, 0).Insert("SAEGE", "SP", 0, 0).Attrib("SAEGE", "1").Eof();
  DxfText without;
  without.G(0, "SECTION").G(2, "ENTITIES");
  Square(without, 0).Insert("SAEGE", "SP", 0, 0).Attrib("SAEGE", "1").Eof();
  ReaderRig blocksRig;
  ReaderRig rig;
  ASSERT_TRUE(ReadFile(blocksRig, withBlocks.str()));
  ASSERT_TRUE(ReadFile(rig, without.str()));
  EXPECT_EQ(1, rig.p.store.sawPointCount);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(blocksRig.console.screen().RowText(row), rig.console.screen().RowText(row)) << row;
  }
}

// A stop after the search names the line of the file, counted from its start.
TEST(ReadingStart, AStopNamesTheLineOfTheFile) {
  DxfText dxf;
  dxf.G(0, "SECTION").G(2, "HEADER").G(9, "$INSUNITS").G(70, 4.0).G(0, "ENDSEC");
  dxf.G(0, "SECTION").G(2, "ENTITIES").Polyline("KONTUR", 1).Vertex("KONTUR", 1, 2);
  dxf.G(0, "VERTEX").G(8, "KONTUR").G(10, "1e39").G(20, 0.0).Seqend().Eof();
  ReaderRig rig;
  EXPECT_EQ(
      common::Cp437("Überlauf: 1e39 in TEIL.DXF, Zeile ") + std::to_string(dxf.LineOf("1e39")),
      StopMessage([&] { ReadFile(rig, dxf.str()); }));
}

// A binary drawing is opened again from its file; its lines count as in its text form.
TEST(ReadingStart, ABinaryDrawingWithoutBlocks) {
  for (const bool wide : {false, true}) {
    BinaryDxf dxf(wide);
    dxf.Text(0, "SECTION").Text(2, "ENTITIES");
    dxf.Text(0, "LWPOLYLINE").Text(8, "KONTUR").Integer32(90, 2).Integer16(70, 1);
    dxf.Real(10, 5).Real(20, 0).Real(42, 1).Real(10, 15).Real(20, 0).Real(42, 1);
    dxf.Text(0, "LINE").Text(8, "KONTUR").Real(10, 1e39);
    ReaderRig rig;
    EXPECT_EQ(common::Cp437("Überlauf: 1e+39 in TEIL.DXF, Zeile 30"),
              StopMessage([&] { ReadFile(rig, dxf.str(), DrawingForm::Binary); }))
        << wide;
    EXPECT_EQ(1, rig.p.store.polylineCount) << wide;
    EXPECT_EQ(5.0f, rig.p.store.pointX[1]) << wide;
  }
}

}  // namespace
