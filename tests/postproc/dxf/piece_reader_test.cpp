// Loose pieces on the contour layer: LINE, ARC and CIRCLE joined into contour polylines where
// they belong (model space after everything, a block's after its own polylines), ELLIPSE and
// SPLINE within the tolerance of the curve, what is not read counted and said, and the
// tolerance and units they are measured in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "common/channels.h"
#include "postproc/dxf/dxf_reader.h"
#include "postproc/dxf/reading_report.h"
#include "postproc/start/pravix_run.h"
#include "tests/postproc/reader_test_rig.h"

namespace {

using reader_test::DxfText;
using reader_test::ReaderRig;
using reader_test::StopMessage;

void Line(DxfText& d, const std::string& layer, double x1, double y1, double x2, double y2,
          const std::vector<std::pair<int, double>>& more = {}) {
  d.G(0, "LINE").G(8, layer).G(10, x1).G(20, y1).G(30, 0.0).G(11, x2).G(21, y2).G(31, 0.0);
  for (const auto& [code, value] : more) d.G(code, value);
}

void Arc(DxfText& d, const std::string& layer, double cx, double cy, double r, double a1, double a2,
         const std::vector<std::pair<int, double>>& more = {}) {
  d.G(0, "ARC").G(8, layer);
  for (const auto& [code, value] : more) d.G(code, value);
  d.G(10, cx).G(20, cy).G(30, 0.0).G(40, r).G(50, a1).G(51, a2);
}

void Circle(DxfText& d, const std::string& layer, double cx, double cy, double r) {
  d.G(0, "CIRCLE").G(8, layer).G(10, cx).G(20, cy).G(30, 0.0).G(40, r);
}

// The slot of two lines and two half circles, 60 x 30, in the order of its contour.
void Slot(DxfText& d, double dx = 0) {
  Line(d, "KONTUR", dx, 0, dx + 60, 0);
  Arc(d, "KONTUR", dx + 60, 15, 15, -90, 90);
  Line(d, "KONTUR", dx + 60, 30, dx, 30);
  Arc(d, "KONTUR", dx, 15, 15, 90, 270);
}

// A drawing's ENTITIES section begun after the BLOCKS line.
DxfText Entities() {
  DxfText d;
  d.Blocks().G(0, "ENDSEC").G(0, "SECTION").G(2, "ENTITIES");
  return d;
}

struct V {
  float x = 0, y = 0, bulge = 0;
  int polyline = 0;
};

void ExpectVertices(const postproc::ContourStore& s, const std::vector<V>& expected,
                    const std::string& what) {
  ASSERT_EQ(static_cast<int>(expected.size()), s.pointCount) << what;
  for (int v = 1; v <= s.pointCount; ++v) {
    const V& e = expected[static_cast<std::size_t>(v - 1)];
    EXPECT_NEAR(e.x, s.pointX[v], 1e-4) << what << ", vertex " << v;
    EXPECT_NEAR(e.y, s.pointY[v], 1e-4) << what << ", vertex " << v;
    EXPECT_NEAR(e.bulge, s.pointBulge[v], 1e-6) << what << ", vertex " << v;
    EXPECT_EQ(e.polyline, s.pointPolyline[v]) << what << ", vertex " << v;
  }
  EXPECT_EQ(0, s.pointPolyline[s.pointCount + 1]) << what;
}

bool ReadAll(ReaderRig& rig, const DxfText& dxf) {
  rig.Load(dxf.str());
  return postproc::ReadDrawing(rig.p);
}

TEST(PieceReaderTest, PiecesBecomePolylines) {
  struct Case {
    const char* what = "";
    DxfText dxf = Entities();
    std::vector<V> vertices = {};
    std::vector<int> flags = {};  // of the polylines
    float unitDivisor = 1;
    double tolerance = 0.01;
  };
  std::vector<Case> cases;
  {
    Case c{"a slot in order", Entities()};
    Slot(c.dxf);
    c.vertices = {{0, 0, 0, 1}, {60, 0, 1, 1}, {60, 30, 0, 1}, {0, 30, 1, 1}};
    c.flags = {1};
    cases.push_back(c);
  }
  {
    // Shuffled, lines reversed, one arc running clockwise as seen from below: the chain
    // starts with the first piece in the file and keeps its direction.
    Case c{"a slot shuffled", Entities()};
    Line(c.dxf, "KONTUR", 0, 30, 60, 30);
    Arc(c.dxf, "KONTUR", 0, 15, 15, 90, 270);
    Arc(c.dxf, "KONTUR", -60, 15, 15, 90, -90, {{210, 0}, {220, 0}, {230, -1}});
    Line(c.dxf, "KONTUR", 60, 0, 0, 0);
    c.vertices = {{0, 30, 0, 1}, {60, 30, -1, 1}, {60, 0, 0, 1}, {0, 0, -1, 1}};
    c.flags = {1};
    cases.push_back(c);
  }
  {
    Case c{"a circle starts at angle 0", Entities()};
    Circle(c.dxf, "KONTUR", 50, 0, 50);
    Circle(c.dxf, "KONTUR", 0, 0, 0);  // no radius: nothing
    c.vertices = {{100, 0, 1, 1}, {0, 0, 1, 1}};
    c.flags = {1};
    cases.push_back(c);
  }
  {
    Case c{"a circle seen from below", Entities()};
    c.dxf.G(0, "CIRCLE").G(8, "KONTUR").G(10, 50.0).G(20, 0.0).G(40, 10.0).G(230, -1.0);
    c.vertices = {{-40, 0, 1, 1}, {-60, 0, 1, 1}};
    c.flags = {1};
    cases.push_back(c);
  }
  {
    // Three ends meet at (10, 0): each branch is its own polyline; a lone arc stays open;
    // a line of no length is left out.
    Case c{"a branch and an arc", Entities()};
    Line(c.dxf, "KONTUR", 0, 0, 10, 0);
    Line(c.dxf, "KONTUR", 10, 0, 20, 0);
    Line(c.dxf, "KONTUR", 10, 0, 10, 10);
    Arc(c.dxf, "KONTUR", 100, 0, 10, 0, 90);
    Line(c.dxf, "KONTUR", 5, 5, 5, 5);
    c.vertices = {{0, 0, 0, 1},
                  {10, 0, 0, 1},
                  {10, 0, 0, 2},
                  {20, 0, 0, 2},
                  {10, 0, 0, 3},
                  {10, 10, 0, 3},
                  {110, 0, 0.41421356f, 4},
                  {100, 10, 0, 4}};
    c.flags = {0, 0, 0, 0};
    cases.push_back(c);
  }
  {
    Case c{"another layer", Entities()};
    Line(c.dxf, "ANDERE", 0, 0, 10, 0);
    Circle(c.dxf, "ANDERE", 0, 0, 5);
    cases.push_back(c);
  }
  // The tolerance is compared in mm, after the drawing units are divided out.
  for (const double gap : {0.000009, 0.000011}) {
    Case c{gap < 0.00001 ? "0.009 mm in metres joins" : "0.011 mm in metres stays open",
           Entities()};
    Line(c.dxf, "KONTUR", 0, 0, 0.06, 0);
    Line(c.dxf, "KONTUR", 0.06 + gap, 0, 0.06, 0.04);
    c.unitDivisor = 0.001f;
    c.vertices =
        gap < 0.00001
            ? std::vector<V>{{0, 0, 0, 1}, {60, 0, 0, 1}, {60, 40, 0, 1}}
            : std::vector<V>{{0, 0, 0, 1}, {60, 0, 0, 1}, {60.011f, 0, 0, 2}, {60, 40, 0, 2}};
    c.flags = gap < 0.00001 ? std::vector<int>{0} : std::vector<int>{0, 0};
    cases.push_back(c);
  }
  {
    Case c{"--join-tolerance 0.02 joins a gap of 0.011", Entities()};
    Line(c.dxf, "KONTUR", 0, 0, 60, 0);
    Line(c.dxf, "KONTUR", 60.011, 0, 60, 40);
    c.tolerance = 0.02;
    c.vertices = {{0, 0, 0, 1}, {60, 0, 0, 1}, {60, 40, 0, 1}};
    c.flags = {0};
    cases.push_back(c);
  }
  for (Case& c : cases) {
    ReaderRig rig;
    rig.p.reader.settings.unitDivisor = c.unitDivisor;
    rig.p.reader.settings.joinTolerance = c.tolerance;
    ASSERT_TRUE(ReadAll(rig, c.dxf.Eof())) << c.what;
    const postproc::ContourStore& s = rig.p.store;
    ExpectVertices(s, c.vertices, c.what);
    ASSERT_EQ(static_cast<int>(c.flags.size()), s.polylineCount) << c.what;
    int closed = 0;
    for (int k = 1; k <= s.polylineCount; ++k) {
      EXPECT_EQ(c.flags[static_cast<std::size_t>(k - 1)], s.polylineFlags[k]) << c.what;
      closed += c.flags[static_cast<std::size_t>(k - 1)];
    }
    EXPECT_EQ(closed, s.closedCount) << c.what;
    EXPECT_EQ(std::to_string(s.polylineCount) + " Polylinie(n), dvon  " + std::to_string(closed) +
                  " geschlossen.",
              rig.Screen(11, 15, 36))
        << c.what;
  }
}

// Joined polylines of the model space come after every polyline read; a block's come after
// the block's own polylines, are moved by its placement like them, and number a block that
// has no polyline.
TEST(PieceReaderTest, WhereJoinedPolylinesGo) {
  ReaderRig rig;
  DxfText dxf;
  dxf.Blocks().Block("A").Contour(true, "KONTUR", 1, {{0, 0}, {1, 0}, {1, 1}});
  Line(dxf, "KONTUR", 5, 0, 6, 0);
  dxf.Endblk().Block("B", 100, 0);
  Line(dxf, "KONTUR", 100, 0, 110, 0);
  dxf.Endblk().G(0, "ENDSEC").G(0, "SECTION").G(2, "ENTITIES");
  Line(dxf, "KONTUR", 7, 7, 8, 8);
  dxf.Contour(true, "KONTUR", 0, {{3, 3}, {4, 4}});
  dxf.Insert("0", "A", 0, 100).Insert("0", "B", 0, 200, 90).Eof();
  ASSERT_TRUE(ReadAll(rig, dxf));
  ExpectVertices(rig.p.store,
                 {{0, 100, 0, 1},
                  {1, 100, 0, 1},
                  {1, 101, 0, 1},  // A's polyline
                  {5, 100, 0, 2},
                  {6, 100, 0, 2},  // A's pieces, placed with it
                  {0, 200, 0, 3},
                  {0, 210, 0, 3},  // B: pieces only, numbered and placed about its base
                  {3, 3, 0, 4},
                  {4, 4, 0, 4},  // read in the model space
                  {7, 7, 0, 5},
                  {8, 8, 0, 5}},  // joined when reading ends
                 "order");
  EXPECT_EQ(2, rig.p.reader.drawing.blockCount);
  EXPECT_EQ("B", rig.p.reader.drawing.blockName[2]);
  const std::string row =
      "Kontur-Layer: 3 St\x81"
      "ck(e) zu 3 Polylinie(n) verbunden.";
  EXPECT_EQ(row, rig.Screen(16, 1, row.size()));
}

TEST(PieceReaderTest, PiecesOutOfTheDrawingPlaneStop) {
  for (const char* keyword : {"LINE", "ARC", "CIRCLE", "ELLIPSE", "SPLINE"}) {
    ReaderRig rig;
    DxfText dxf;
    dxf.Blocks().G(0, keyword).G(8, "KONTUR").G(10, 1.0).G(20, 1.0).G(40, 1.0);
    dxf.G(210, 0.0).G(220, 0.6).G(230, 0.8);
    // On another layer a tilted piece stops nothing.
    dxf.G(0, keyword).G(8, "ANDERE").G(10, 1.0).G(20, 1.0).G(210, 1.0).G(230, 0.0).Eof();
    EXPECT_EQ(std::string(keyword) + " nicht in der Zeichenebene (Extrusionsrichtung 0 0.6 0.8): " +
                  "TEIL.DXF, Zeile " + std::to_string(dxf.LineOf(keyword)),
              StopMessage([&] { ReadAll(rig, dxf); }));
  }
}

// Joined vertices go past the old capacity of 2000 vertices like vertices read one by one.
TEST(PieceReaderTest, JoinedVerticesPastTheOldCapacityAreStored) {
  ReaderRig rig;
  DxfText dxf;
  dxf.Blocks();
  for (int k = 0; k < 2000; ++k) Line(dxf, "KONTUR", k, 0, k + 1, 0);
  dxf.Eof();
  ASSERT_TRUE(ReadAll(rig, dxf));
  const postproc::ContourStore& s = rig.p.store;
  ASSERT_EQ(2001, s.pointCount);
  EXPECT_EQ(1, s.polylineCount);
  for (const int v : {1, 2000, 2001}) EXPECT_FLOAT_EQ(static_cast<float>(v - 1), s.pointX[v]);
  EXPECT_EQ(1, s.pointPolyline[2001]);
  EXPECT_EQ(0, s.pointPolyline[2002]);
}

// What was not read is counted by type on the contour layer only, the summary row stays as
// it was, and a drawing with nothing else on the contour layer says so when it stops.
TEST(PieceReaderTest, UnreadEntitiesAreCountedAndNamed) {
  ReaderRig rig;
  rig.p.dxfName = "TEIL.DXF";
  DxfText dxf = Entities();
  for (const char* type : {"TEXT", "HATCH", "TEXT", "3DFACE", "DIMENSION", "MTEXT"}) {
    dxf.G(0, type).G(8, "KONTUR").G(10, 1.0).G(20, 1.0).G(1, "Teil");
  }
  dxf.G(0, "TEXT").G(8, "ANDERE").G(1, "x").G(0, "SOLIDX").G(8, "KONTUR");
  dxf.Insert("SAEGE", "SP", 100, 50).Attrib("SAEGE", "1").Eof();
  ASSERT_TRUE(ReadAll(rig, dxf));
  EXPECT_EQ(0, rig.p.store.polylineCount);
  EXPECT_EQ("0 Polylinie(n), dvon  0 geschlossen.", rig.Screen(11, 15, 36));
  const std::string row =
      "Kontur-Layer: nicht gelesen: 2 TEXT, 1 HATCH, 1 3DFACE, 1 DIMENSION, 1 MTEXT.";
  EXPECT_EQ(row, rig.Screen(16, 1, row.size()));
  EXPECT_EQ(
      "Kein Konturpunkt in Reichweite von S\x84gepunkt 1 in TEIL.DXF: kein NC-Programm "
      "geschrieben.\n"
      "Keine Kontur gefunden; auf dem Kontur-Layer nicht gelesen: 2 TEXT, 1 HATCH, 1 3DFACE, "
      "1 DIMENSION, 1 MTEXT (gelesen werden Polylinien, LINE, ARC, CIRCLE, ELLIPSE und SPLINE).",
      postproc::OutcomeMessage(rig.p, postproc::RunOutcome::NoProgram));
}

TEST(PieceReaderTest, GapAboveTheToleranceIsNamed) {
  struct Case {
    double gap = 0;
    std::string note;
  };
  const Case cases[] = {
      {0.011,
       "\nL\x81"
       "cke von 0.011 mm zwischen Konturst\x81"
       "cken bei X 60.000 Y 0.000 nicht "
       "verbunden (Verbindungstoleranz 0.01 mm, --join-tolerance)."},
      {0.01, ""},  // joined
      {1.2, ""},   // too far to be a slip of the pen
  };
  for (const Case& c : cases) {
    ReaderRig rig;
    DxfText dxf;
    dxf.Blocks();
    Line(dxf, "KONTUR", 0, 0, 60, 0);
    Line(dxf, "KONTUR", 60 + c.gap, 0, 60, 40);
    ASSERT_TRUE(ReadAll(rig, dxf.Eof()));
    EXPECT_EQ(c.note, postproc::ReadingNotes(rig.p.store, rig.p.reader)) << c.gap;
  }
}

// --- fixtures written by ezdxf ---

void ReadFixture(ReaderRig& rig, const std::string& name) {
  rig.Load(reader_test::FixtureBytes(name), name);
  ASSERT_TRUE(postproc::ReadDrawing(rig.p)) << name;
}

struct P {
  double x = 0, y = 0;
};

// The points of the layer PROBE: where the exact curves run.
std::vector<P> Probes(const std::string& text) {
  std::vector<P> points;
  const std::regex point(
      "\n  0\nPOINT\n(?:[^\n]*\n[^\n]*\n)*?  8\nPROBE\n(?:[^\n]*\n[^\n]*\n)*?"
      " 10\n([^\n]+)\n 20\n([^\n]+)\n");
  for (std::sregex_iterator it(text.begin(), text.end(), point), end; it != end; ++it) {
    points.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
  }
  return points;
}

// Each segment of the stored contours as a fine line of its points, arcs followed by their
// bulges.
std::vector<std::vector<P>> ContourLines(const postproc::ContourStore& s) {
  constexpr int STEPS = 64;
  std::vector<std::vector<P>> lines;
  for (int v = 1; v <= s.pointCount; ++v) {
    const int w = postproc::NextVertex(s, v);
    if (w == v) continue;
    const P a{s.pointX[v], s.pointY[v]};
    const P b{s.pointX[w], s.pointY[w]};
    const double sweep = 4 * std::atan(static_cast<double>(s.pointBulge[v]));
    std::vector<P> line;
    for (int k = 0; k <= STEPS; ++k) {
      const double t = static_cast<double>(k) / STEPS;
      if (sweep == 0) {
        line.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
        continue;
      }
      // The centre lies left of the start tangent (the chord turned back by half the sweep)
      // for a counter-clockwise arc, right of it for a clockwise one.
      const double r = std::hypot(b.x - a.x, b.y - a.y) / (2 * std::sin(sweep / 2));
      const double tangent = std::atan2(b.y - a.y, b.x - a.x) - sweep / 2;
      const double cx = a.x - r * std::sin(tangent);
      const double cy = a.y + r * std::cos(tangent);
      const double angle = std::atan2(a.y - cy, a.x - cx) + t * sweep;
      line.push_back({cx + std::fabs(r) * std::cos(angle), cy + std::fabs(r) * std::sin(angle)});
    }
    lines.push_back(line);
  }
  return lines;
}

double DistanceToPolyline(const P& p, const std::vector<P>& line) {
  double best = INFINITY;
  for (std::size_t k = 0; k + 1 < line.size(); ++k) {
    const P& a = line[k];
    const P& b = line[k + 1];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
    best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
  }
  return best;
}

// Every point of the exact curves lies within the tolerance of the cut, and every point of
// the cut on a curve within the tolerance of the curve (float rounding allowed for).
TEST(PieceReaderTest, CurvesAreCutWithinTheTolerance) {
  constexpr std::size_t PROBES = 1000;  // per curve, as make_piece_fixtures.py writes them
  constexpr double SLACK = 1e-3;        // the probe line's chords and float rounding
  for (const double tolerance : {0.01, 0.1}) {
    for (const std::string name : {"curve_ellipses.dxf", "curve_splines.dxf"}) {
      SCOPED_TRACE(name + " " + std::to_string(tolerance));
      ReaderRig rig;
      rig.p.reader.settings.joinTolerance = tolerance;
      ReadFixture(rig, name);
      EXPECT_EQ(2, rig.p.store.closedCount);
      const std::vector<P> probes = Probes(reader_test::FixtureBytes(name));
      ASSERT_EQ(2 * PROBES, probes.size());
      const std::vector<P> first(probes.begin(), probes.begin() + PROBES);
      const std::vector<P> second(probes.begin() + PROBES, probes.end());
      const std::vector<std::vector<P>> cut = ContourLines(rig.p.store);
      for (const P& probe : probes) {
        double d = INFINITY;
        for (const std::vector<P>& line : cut) d = std::min(d, DistanceToPolyline(probe, line));
        ASSERT_LT(d, tolerance + SLACK) << probe.x << " " << probe.y;
      }
      // The closing line of an open curve lies on the chord between its ends.
      for (const std::vector<P>& line : cut) {
        for (const P& p : line) {
          const double onCurve =
              std::min(DistanceToPolyline(p, first), DistanceToPolyline(p, second));
          const double onClosingLine =
              std::min(DistanceToPolyline(p, {first.front(), first.back()}),
                       DistanceToPolyline(p, {second.front(), second.back()}));
          ASSERT_LT(std::min(onCurve, onClosingLine), tolerance + SLACK) << p.x << " " << p.y;
        }
      }
    }
  }
}

}  // namespace
