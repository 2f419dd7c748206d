// Joining loose pieces into polylines: order and sense, closing, nodes, the tolerance, and the
// pieces that arcs and circles make.
#include "postproc/curves/piece_join.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "postproc/curves/curve_fit.h"

namespace {

using postproc::JoinedPolyline;
using postproc::JoinedVertex;
using postproc::JoinPieces;
using postproc::Piece;

constexpr double DEG = 3.14159265358979323846 / 180;
constexpr double TOL = 0.01;

// The tangent of a quarter of the sweep: 90 degrees gives 0.41421, 180 gives 1 and 270 gives
// 2.41421. Near 360 it grows without bound. A negative sweep gives a negative bulge, a clockwise
// arc.
double BulgeOf(double sweepDegrees) { return std::tan(sweepDegrees * DEG / 4); }

// The same points of the plane run the other way: the ends swap, and the bulge changes its sign
// because a counter-clockwise arc becomes a clockwise one.
Piece Reversed(const Piece& p) { return {p.x2, p.y2, p.x1, p.y1, -p.bulge}; }

// For failure messages; std::to_string gives six decimals, so a smaller difference does not show
// in the text.
std::string Describe(const JoinedPolyline& polyline) {
  std::string text = polyline.closed ? "closed" : "open";
  for (const JoinedVertex& v : polyline.vertices) {
    text += " (" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " +
            std::to_string(v.bulge) + ")";
  }
  return text;
}

// Compares polylines by position, vertex by vertex. The order of the polylines, the vertex a
// closed one starts at and the sense it runs in all count, so the same outline started at another
// corner fails.
void ExpectPolylines(const std::vector<JoinedPolyline>& expected,
                     const std::vector<JoinedPolyline>& actual, const std::string& what,
                     double within = 1e-9) {
  // A failed ASSERT leaves this helper, not the calling test; it is here because the loops index
  // both lists with the same number.
  ASSERT_EQ(expected.size(), actual.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) {
    // Put together before the checks, so that each failure shows both polylines whole and not just
    // one number.
    const std::string trace = what + ": polyline " + std::to_string(i) + " is " +
                              Describe(actual[i]) + ", expected " + Describe(expected[i]);
    EXPECT_EQ(expected[i].closed, actual[i].closed) << trace;
    ASSERT_EQ(expected[i].vertices.size(), actual[i].vertices.size()) << trace;
    for (size_t k = 0; k < expected[i].vertices.size(); ++k) {
      EXPECT_NEAR(expected[i].vertices[k].x, actual[i].vertices[k].x, within) << trace;
      EXPECT_NEAR(expected[i].vertices[k].y, actual[i].vertices[k].y, within) << trace;
      EXPECT_NEAR(expected[i].vertices[k].bulge, actual[i].vertices[k].bulge, within) << trace;
    }
  }
}

// Closed contours, each piece ending where the next one starts.
std::vector<Piece> Rectangle() {
  return {{0, 0, 40, 0}, {40, 0, 40, 20}, {40, 20, 0, 20}, {0, 20, 0, 0}};
}

// Two lines joined by two counter-clockwise half circles of diameter 10, each with bulge 1.
std::vector<Piece> Slot() {
  return {{0, 0, 20, 0}, {20, 0, 20, 10, 1}, {20, 10, 0, 10}, {0, 10, 0, 0, 1}};
}

std::vector<Piece> RoundedRectangle() {
  const double b = BulgeOf(90);
  // Lines at the even indices and quarter arcs of radius 5 at the odd ones;
  // RoundedRectangleWithGaps relies on this alternation.
  return {{5, 0, 35, 0},   {35, 0, 40, 5, b}, {40, 5, 40, 25}, {40, 25, 35, 30, b},
          {35, 30, 5, 30}, {5, 30, 0, 25, b}, {0, 25, 0, 5},   {0, 5, 5, 0, b}};
}

// As a CAD system with float coordinates draws it: every line misses its arcs by a few microns.
std::vector<Piece> RoundedRectangleWithGaps() {
  std::vector<Piece> pieces = RoundedRectangle();
  // One row per line: the shifts of x1, y1, x2 and y2. The largest shift of an end is about
  // 0.0061, from (0.001, 0.006), so all gaps stay below the tolerance of 0.01.
  const double gap[][4] = {{0.004, -0.003, -0.002, 0.001},
                           {0.001, 0.006, 0.003, -0.004},
                           {-0.005, 0.002, 0.004, 0.004},
                           {0.003, 0.003, -0.006, 0.0}};
  for (int line = 0; line < 4; ++line) {
    // Just the lines move. The arcs keep their places, so each joint has a single gap, equal to
    // the shift of the line's end.
    Piece& p = pieces[2 * line];
    p.x1 += gap[line][0], p.y1 += gap[line][1], p.x2 += gap[line][2], p.y2 += gap[line][3];
  }
  return pieces;
}

// The closed polyline the contour gives when the chain starts at `first`, running with the
// contour or against it: each vertex is where the chain has come to, each bulge that of the
// segment taken in the chain's sense.
JoinedPolyline CycleFrom(const std::vector<Piece>& contour, int first, bool against) {
  const int n = static_cast<int>(contour.size());
  JoinedPolyline cycle;
  cycle.closed = true;
  for (int k = 0; k < n; ++k) {
    const int step = against ? -k : k;
    // In C++ the remainder of a negative number is negative, hence the added n: with first 0, step
    // -1 and four pieces, -1 becomes 3, the last piece.
    const Piece p = contour[((first + step) % n + n) % n];
    const Piece taken = against ? Reversed(p) : p;
    if (k == 0) {
      cycle.vertices.push_back({taken.x1, taken.y1, taken.bulge});
    } else {
      // The index of the piece taken just before this one, counted in the chain's sense.
      const int before = against ? -(k - 1) : k - 1;
      const Piece q = contour[((first + before) % n + n) % n];
      const Piece came = against ? Reversed(q) : q;
      // The vertex is the end of the previous piece, not the start of the next. With gaps the two
      // lie up to 0.006 apart, which the comparison within 1e-9 would notice. The end of the last
      // piece is not written, since the polyline is closed.
      cycle.vertices.push_back({came.x2, came.y2, taken.bulge});
    }
  }
  return cycle;
}

TEST(PieceJoin, ClosedContoursInAnyOrderAndDirection) {
  struct ClosedCase {
    const char* what = "";
    std::vector<Piece> contour;
    // The first entry matters most: the expected polyline starts at that piece and runs in the
    // sense in which it was drawn.
    std::vector<int> order;     // contour pieces in drawing order
    // May be shorter than the order; pieces without an entry are drawn with the contour.
    std::vector<bool> against;  // per drawn piece: drawn against the contour
  };
  const ClosedCase cases[] = {
      {"rectangle in order", Rectangle(), {0, 1, 2, 3}, {false, false, false, false}},
      {"rectangle shuffled", Rectangle(), {2, 0, 3, 1}, {false, false, false, false}},
      {"rectangle shuffled, first reversed", Rectangle(), {1, 3, 0, 2}, {true, false, true, false}},
      {"rectangle all reversed", Rectangle(), {3, 2, 1, 0}, {true, true, true, true}},
      {"slot, an arc first and reversed", Slot(), {3, 0, 2, 1}, {true, false, false, true}},
      {"slot, a line reversed", Slot(), {0, 2, 1, 3}, {false, true, false, false}},
      {"rounded rectangle in order", RoundedRectangle(), {0, 1, 2, 3, 4, 5, 6, 7}, {}},
      {"rounded rectangle shuffled, some reversed",
       RoundedRectangle(),
       {5, 2, 7, 0, 3, 6, 1, 4},
       {false, true, true, false, false, true, false, true}},
      {"rounded rectangle with gaps, first reversed",
       RoundedRectangleWithGaps(),
       {4, 1, 6, 3, 0, 7, 2, 5},
       {true, false, true, true, false, false, true, false}},
  };
  for (const ClosedCase& c : cases) {
    std::vector<Piece> drawn;
    for (size_t i = 0; i < c.order.size(); ++i) {
      const Piece& p = c.contour[c.order[i]];
      drawn.push_back(i < c.against.size() && c.against[i] ? Reversed(p) : p);
    }
    const bool firstAgainst = !c.against.empty() && c.against[0];
    // With order {1, 3, 0, 2} and the first piece reversed, the rectangle has to start at (40, 20)
    // and run on to (40, 0), (0, 0) and (0, 20).
    ExpectPolylines({CycleFrom(c.contour, c.order[0], firstAgainst)}, JoinPieces(drawn, TOL),
                    c.what);
  }
}

JoinedPolyline Open(std::vector<JoinedVertex> vertices) { return {std::move(vertices), false}; }

TEST(PieceJoin, OpenChainsNodesAndShortPieces) {
  struct OpenCase {
    const char* what = "";
    std::vector<Piece> pieces;
    std::vector<JoinedPolyline> expected;
  };
  // A single arc of this sweep would need a bulge of over 20 million. Its ends lie less than 2e-6
  // apart at radius 10, so the two halves still close into one polyline.
  const double nearFullSweep = 359.99999;
  // Two ends that meet are joined; three or more make a node, where every branch stops. Nearness
  // passes from end to end: ends at 10, 10.008 and 10.016 form one node although the outer two are
  // 0.016 apart. Pieces left out as too short do not count as ends, and an arc taken against its
  // drawing has its bulge negated.
  const OpenCase cases[] = {
      {"the first piece lies in the middle",
       {{10, 0, 20, 0}, {0, 0, 10, 0}, {20, 0, 30, 5}},
       {Open({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 5, 0}})}},
      {"an arc taken forward against its direction",
       {{0, 0, 10, 0}, {20, 0, 10, 0, 0.5}},
       {Open({{0, 0, 0}, {10, 0, -0.5}, {20, 0, 0}})}},
      {"an arc taken backward against its direction",
       {{10, 0, 20, 0}, {10, 0, 0, 0, 0.3}},
       {Open({{0, 0, -0.3}, {10, 0, 0}, {20, 0, 0}})}},
      {"two contours come out in the order of their first piece",
       {{50, 0, 60, 0}, {0, 0, 10, 0}, {60, 0, 60, 10}, {10, 0, 10, 10}},
       {Open({{50, 0, 0}, {60, 0, 0}, {60, 10, 0}}), Open({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}})}},
      {"three ends at a node: each branch on its own",
       {{0, 0, 10, 0}, {10, 0, 10, 10}, {20, 0, 10, 0}, {-10, 0, 0, 0}},
       {Open({{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}}), Open({{10, 0, 0}, {10, 10, 0}}),
        Open({{20, 0, 0}, {10, 0, 0}})}},
      {"three ends within the tolerance of each other",
       {{0, 0, 10, 0}, {10.004, 0, 20, 0}, {9.998, 0.003, 10, 10}},
       {Open({{0, 0, 0}, {10, 0, 0}}), Open({{10.004, 0, 0}, {20, 0, 0}}),
        Open({{9.998, 0.003, 0}, {10, 10, 0}})}},
      {"a node reaches through a middle end",
       {{0, 0, 10, 0}, {10.008, 0, 10, 10}, {10.016, 0, 20, 0}},
       {Open({{0, 0, 0}, {10, 0, 0}}), Open({{10.008, 0, 0}, {10, 10, 0}}),
        Open({{10.016, 0, 0}, {20, 0, 0}})}},
      {"four ends at a node",
       {{0, 0, 10, 0}, {10, 0, 20, 0}, {10, -10, 10, 0}, {10, 0, 10, 10}},
       {Open({{0, 0, 0}, {10, 0, 0}}), Open({{10, 0, 0}, {20, 0, 0}}),
        Open({{10, -10, 0}, {10, 0, 0}}), Open({{10, 0, 0}, {10, 10, 0}})}},
      {"a zero-length line at a joint does not make a node",
       {{0, 0, 10, 0}, {10, 0, 10, 0}, {10, 0, 10, 10}},
       {Open({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}})}},
      {"a line shorter than the tolerance is left out, its neighbours join",
       {{0, 0, 10, 0}, {10, 0, 10.005, 0}, {10.005, 0, 20, 0}},
       {Open({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}})}},
      {"an arc of nearly a full turn is split into two halves",
       postproc::PieceFromArc(0, 0, 10, 0, nearFullSweep, false),
       {{{{10, 0, BulgeOf(nearFullSweep / 2)}, {-10, 0, BulgeOf(nearFullSweep / 2)}}, true}}},
      {"pieces too short or not finite give nothing",
       {{5, 5, 5.004, 5}, {0, 0, NAN, 1}, {0, 0, 1, 1, INFINITY}},
       {}},
  };
  for (const OpenCase& c : cases) {
    // Wider than the default because the middle of the nearly full arc lies about 8.7e-7 off the
    // expected (-10, 0).
    ExpectPolylines(c.expected, JoinPieces(c.pieces, TOL), c.what, 1e-6);
  }
}

TEST(PieceJoin, GapAgainstTheTolerance) {
  struct GapCase {
    const char* what = "";
    double endX = 0, endY = 0;      // of the first piece
    double startX = 0, startY = 0;  // of the second
    double tolerance = 0;
    // Whether one polyline of three vertices is expected, or two separate ones.
    bool joined = false;
  };
  // The tolerance itself still joins: from (-1.5, -2) to (1.5, 2) is exactly 5. Across the corner
  // the gap is the diagonal: steps of 0.006 give 0.0085 and join, steps of 0.008 give 0.0113 and
  // do not. Several cases lie on both sides of 0, so negative coordinates must find their
  // neighbours as well.
  const GapCase cases[] = {
      {"just below", 10, 0, 10.0099, 0, TOL, true},
      {"just above", 10, 0, 10.0101, 0, TOL, false},
      {"at the tolerance, across a cell border", -1.5, -2, 1.5, 2, 5, true},
      {"across a cell corner, below", -0.003, -0.003, 0.003, 0.003, TOL, true},
      {"across a cell corner, above", -0.004, -0.004, 0.004, 0.004, TOL, false},
      {"across a cell border below 0", -0.001, 5, 0.008, 5, TOL, true},
      {"tolerance 0, coinciding", 1e6 + 0.1, -3, 1e6 + 0.1, -3, 0, true},
      {"tolerance 0, a nanometre off", 7, 7, 7 + 1e-6, 7, 0, false},
      {"negative tolerance counts as 0", 7, 7, 7, 7, -1, true},
  };
  for (const GapCase& c : cases) {
    // The far ends lie ten or more away, above even the tolerance of 5, so neither piece is
    // dropped as too short and no other ends meet.
    const std::vector<Piece> pieces = {{c.endX - 10, c.endY, c.endX, c.endY},
                                       {c.startX, c.startY, c.startX + 10, c.startY + 5}};
    std::vector<JoinedPolyline> expected;
    if (c.joined) {
      // The joint becomes one vertex, at the end of the first piece; the start of the second is
      // given up.
      expected = {
          Open({{c.endX - 10, c.endY, 0}, {c.endX, c.endY, 0}, {c.startX + 10, c.startY + 5, 0}})};
    } else {
      expected = {Open({{c.endX - 10, c.endY, 0}, {c.endX, c.endY, 0}}),
                  Open({{c.startX, c.startY, 0}, {c.startX + 10, c.startY + 5, 0}})};
    }
    ExpectPolylines(expected, JoinPieces(pieces, c.tolerance), c.what);
  }
}

// Many closed contours of ten pieces each, shuffled and partly reversed, their ends a few
// microns off: each must come out whole, in the order its first piece was drawn.
TEST(PieceJoin, ManyShuffledContoursComeOutWhole) {
  constexpr int CONTOURS = 400;
  constexpr int SIDES = 10;
  // A fixed seed, so that repeated runs of the same build see the same contours.
  std::mt19937 random(7);
  // Two ends at one corner differ by at most 0.004 in x and in y, a distance of 0.0057, which
  // stays below the tolerance of 0.01.
  std::uniform_real_distribution<double> jitter(-0.002, 0.002);
  std::vector<Piece> pieces;
  std::vector<int> contourOf;
  for (int c = 0; c < CONTOURS; ++c) {
    const double ox = (c % 20) * 21.0, oy = (c / 20) * 21.0;  // 1 mm between neighbours
    for (int k = 0; k < SIDES; ++k) {
      const double a1 = 2 * 3.14159265358979 * k / SIDES, a2 = a1 + 2 * 3.14159265358979 / SIDES;
      // Each end gets its own jitter, so the two pieces at a corner do not share a point. Every
      // other side is a shallow arc, which lets a swapped or negated bulge show.
      pieces.push_back({ox + 10 * std::cos(a1) + jitter(random),
                        oy + 10 * std::sin(a1) + jitter(random),
                        ox + 10 * std::cos(a2) + jitter(random),
                        oy + 10 * std::sin(a2) + jitter(random), k % 2 == 0 ? 0.0 : 0.05});
      // Parallel to pieces: the contour that each piece belongs to, needed again after the
      // shuffle.
      contourOf.push_back(c);
    }
  }
  std::vector<size_t> order(pieces.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), random);
  std::vector<Piece> drawn;
  std::vector<int> firstSeen;  // contours in the order their first piece is drawn
  std::vector<bool> seen(CONTOURS, false);
  for (size_t i : order) {
    drawn.push_back(random() % 2 == 0 ? pieces[i] : Reversed(pieces[i]));
    if (!seen[contourOf[i]]) {
      seen[contourOf[i]] = true;
      // The index in drawn of the piece just added, the first of its contour. The c-th entry
      // therefore belongs to the c-th contour met in drawing order, not to contour c as it was
      // built.
      firstSeen.push_back(static_cast<int>(drawn.size() - 1));
    }
  }

  const std::vector<JoinedPolyline> joined = JoinPieces(drawn, TOL);
  ASSERT_EQ(static_cast<size_t>(CONTOURS), joined.size());
  for (int c = 0; c < CONTOURS; ++c) {
    EXPECT_TRUE(joined[c].closed) << c;
    // A closed polyline has as many vertices as pieces, so ten means that none was lost or taken
    // from a neighbour.
    EXPECT_EQ(static_cast<size_t>(SIDES), joined[c].vertices.size()) << c;
    // Exact: the first drawn piece keeps its own start point, sense and bulge, whether it was
    // reversed above or not.
    EXPECT_EQ(drawn[firstSeen[c]].x1, joined[c].vertices[0].x) << c;
    EXPECT_EQ(drawn[firstSeen[c]].y1, joined[c].vertices[0].y) << c;
    EXPECT_EQ(drawn[firstSeen[c]].bulge, joined[c].vertices[0].bulge) << c;
  }
}

JoinedPolyline Closed(std::vector<JoinedVertex> vertices) { return {std::move(vertices), true}; }

// Appends b after a, so the pieces of b count as drawn later; this decides which of two copies is
// kept.
std::vector<Piece> Joined(std::vector<Piece> a, const std::vector<Piece>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The arc from (0, 0) to (40, 0) whose middle lies `sagitta` below the chord.
Piece Bowed(double sagitta) { return {0, 0, 40, 0, sagitta / 20}; }

// A piece drawn on top of another (the same or the other way round, or within the tolerance)
// is left out; what only shares its ends stays.
TEST(PieceJoin, PiecesDrawnTwiceAreTakenOnce) {
  struct TwiceCase {
    const char* what = "";
    std::vector<Piece> pieces;
    std::vector<JoinedPolyline> expected;
    // The number of separate places drawn more than once, not of pieces dropped: a whole contour
    // drawn twice counts as 1, two opposite sides drawn twice count as 2.
    int places = 0;
  };
  const std::vector<JoinedPolyline> rectangle = {
      Closed({{0, 0, 0}, {40, 0, 0}, {40, 20, 0}, {0, 20, 0}})};
  const std::vector<JoinedPolyline> slot = {
      Closed({{0, 0, 0}, {20, 0, 1}, {20, 10, 0}, {0, 10, 1}})};
  const Piece top{40, 20, 0, 20};
  const std::vector<JoinedPolyline> circleAndTail = {
      Open({{0, 0, 1}, {40, 0, 0}}), Open({{40, 0, 1}, {0, 0, 0}}), Open({{0, 0, 0}, {-10, 0, 0}})};
  // The earlier copy stays and sets the start and sense. Copies count as one up to twice the
  // tolerance: an arc bowed by 0.019 is dropped beside the line, one bowed by 0.021 stays and
  // turns both ends into nodes. One long line over two short ones goes as well, and the vertex
  // between the short ones remains. Two half circles share both ends but run far apart, so both
  // stay.
  const TwiceCase cases[] = {
      {"a line twice", Joined(Rectangle(), {top}), rectangle, 1},
      {"a line twice, reversed", Joined(Rectangle(), {Reversed(top)}), rectangle, 1},
      {"a line twice, 0.005 beside it", Joined(Rectangle(), {{40.004, 20.003, 0.002, 20.005}}),
       rectangle, 1},
      {"the copy first: the later piece goes",
       Joined({Reversed(top)}, Rectangle()),
       {Closed({{0, 20, 0}, {40, 20, 0}, {40, 0, 0}, {0, 0, 0}})},
       1},
      {"an arc twice, reversed", Joined(Slot(), {Reversed(Slot()[1])}), slot, 1},
      {"the whole contour twice", Joined(Rectangle(), Rectangle()), rectangle, 1},
      {"two lines twice, apart", Joined(Rectangle(), {Rectangle()[0], Rectangle()[2]}), rectangle,
       2},
      {"a line over the two lines that make it",
       Joined({{0, 0, 20, 0}, {20, 0, 40, 0}, {40, 0, 40, 20}, top, {0, 20, 0, 0}},
              {{0, 0, 40, 0}}),
       {Closed({{0, 0, 0}, {20, 0, 0}, {40, 0, 0}, {40, 20, 0}, {0, 20, 0}})},
       1},
      {"an arc within twice the tolerance of a line",
       {{0, 0, 40, 0}, Bowed(0.019), {40, 0, 40, 10}, {-10, 0, 0, 0}},
       {Open({{-10, 0, 0}, {0, 0, 0}, {40, 0, 0}, {40, 10, 0}})},
       1},
      {"an arc beyond twice the tolerance: four branches",
       {{0, 0, 40, 0}, Bowed(0.021), {40, 0, 40, 10}, {-10, 0, 0, 0}},
       {Open({{0, 0, 0}, {40, 0, 0}}), Open({{0, 0, 0.021 / 20}, {40, 0, 0}}),
        Open({{40, 0, 0}, {40, 10, 0}}), Open({{-10, 0, 0}, {0, 0, 0}})},
       0},
      {"two halves of a circle share their ends only",
       {{0, 0, 40, 0, 1}, {40, 0, 0, 0, 1}, {0, 0, -10, 0}, {40, 0, 50, 0}},
       {Open({{0, 0, 1}, {40, 0, 0}}), Open({{40, 0, 1}, {0, 0, 0}}),
        Open({{0, 0, 0}, {-10, 0, 0}}), Open({{40, 0, 0}, {50, 0, 0}})},
       0},
  };
  for (const TwiceCase& c : cases) {
    const postproc::PieceJoin joined = JoinPieces(c.pieces, {}, TOL);
    ExpectPolylines(c.expected, joined.polylines, c.what, 1e-6);
    EXPECT_EQ(c.places, joined.duplicates) << c.what;
    // The call without open polylines must give the same result as the one with an empty list of
    // them.
    ExpectPolylines(joined.polylines, JoinPieces(c.pieces, TOL), c.what);
  }
}

// A curve drawn twice, its second copy the other way round, fits into other arcs: still one
// place, and the chain is that of the first copy alone.
TEST(PieceJoin, CurveDrawnTwiceAsOtherArcsIsTakenOnce) {
  postproc::SplineCurve s;
  s.control = {{0, 0}, {5, 25}, {32, -12}, {40, 0}};
  s.knots = {0, 0, 0, 0, 1, 1, 1, 1};
  postproc::SplineCurve back = s;
  // The knots are symmetric, so reversing the control points gives the same curve run backwards,
  // and nothing else about it changes.
  std::reverse(back.control.begin(), back.control.end());
  const std::vector<Piece> first = postproc::FitBiarcs(s, TOL);
  const std::vector<Piece> second = postproc::FitBiarcs(back, TOL);
  // With very few arcs the two fits might share their joints, and the check below would have
  // little to compare.
  ASSERT_GT(first.size(), 2u);
  // Some joint of the second copy lies away from every joint of the first.
  double apart = 0;
  for (const Piece& q : second) {
    double nearest = INFINITY;
    // Starts of the second copy against ends of the first: the second runs from (40, 0), where the
    // first ends, so this shared point counts as near and does not satisfy the check by itself.
    for (const Piece& p : first) nearest = std::min(nearest, std::hypot(q.x1 - p.x2, q.y1 - p.y2));
    apart = std::max(apart, nearest);
  }
  // A condition of the test itself: if both fits had the same joints, this would be no more than
  // the simple case of equal pieces drawn twice.
  ASSERT_GT(apart, 10 * TOL) << "the copies should fit into other arcs";
  // Leads from the curve's end at (40, 0) back to its start at (0, 0), so that curve and lines
  // make one closed contour.
  const std::vector<Piece> line = {{40, 0, 40, -10}, {40, -10, 0, -10}, {0, -10, 0, 0}};
  // The second copy is drawn last and is therefore the one to be left out.
  const postproc::PieceJoin joined = JoinPieces(Joined(Joined(first, line), second), {}, TOL);
  EXPECT_EQ(1, joined.duplicates);
  ExpectPolylines(JoinPieces(Joined(first, line), TOL), joined.polylines, "curve twice");
}

// Open polylines take up the pieces at their ends, keep their own vertices, and never join one
// another.
TEST(PieceJoin, OpenPolylinesTakeUpPiecesAtTheirEnds) {
  struct PolylineCase {
    const char* what = "";
    std::vector<JoinedPolyline> polylines;
    std::vector<Piece> pieces;
    // Lists what comes back, which is not every polyline given: one that took up no piece and did
    // not close is absent, so an empty list means that nothing changed.
    std::vector<JoinedPolyline> expected;
    // Per expected polyline, the index of the given polyline it grew from, or NO_POLYLINE for a
    // chain of pieces alone. Where two were joined through a line, it is the index of the first.
    std::vector<int> sources;
  };
  const JoinedPolyline bottom = Open({{0, 0, 0}, {40, 0, 0}, {40, 20, 0}});
  // The polyline's own sense and vertices win over the pieces: the arc from (0, 0) to (40, 0) is
  // run backwards, so 0.3 becomes -0.3. A polyline's end counts towards a node like a piece's end.
  // Polylines come out ahead of chains made of pieces alone, even when such a chain was drawn
  // first. The last case expects index 2 because unusable polylines still count in the numbering.
  const PolylineCase cases[] = {
      {"closed by two lines",
       {bottom},
       {{40, 20, 0, 20}, {0, 20, 0, 0}},
       {Closed({{0, 0, 0}, {40, 0, 0}, {40, 20, 0}, {0, 20, 0}})},
       {0}},
      {"closed by two lines in the other order and sense, with gaps",
       {bottom},
       {{0.004, 0.003, 0.002, 20}, {40.005, 20, 0, 20.001}},
       {Closed({{0, 0, 0}, {40, 0, 0}, {40, 20, 0}, {0, 20.001, 0}})},
       {0}},
      {"an arc taken against its sense, its bulge negated",
       {Open({{0, 0, 0.5}, {40, 0, 0}})},
       {{0, 0, 40, 0, 0.3}},
       {Closed({{0, 0, 0.5}, {40, 0, -0.3}})},
       {0}},
      {"pieces at the start only: the polyline stays open",
       {bottom},
       {{-10, 0, 0, 0}, {-10, 5, -10, 0}},
       {Open({{-10, 5, 0}, {-10, 0, 0}, {0, 0, 0}, {40, 0, 0}, {40, 20, 0}})},
       {0}},
      {"its ends meet directly: closed, the last vertex dropped",
       {Open({{0, 0, 0}, {40, 0, 0}, {40, 20, 0.2}, {0.005, 0, 0}})},
       {},
       {Closed({{0, 0, 0}, {40, 0, 0}, {40, 20, 0.2}})},
       {0}},
      {"two vertices meeting each other are no polyline to close",
       {Open({{0, 0, 0.5}, {0.005, 0, 0}})},
       {},
       {},
       {}},
      {"two polylines meeting at both ends stay as they are",
       {bottom, Open({{40, 20, 0}, {0, 20, 0}, {0, 0, 0}})},
       {},
       {},
       {}},
      // The outline Inkscape writes: straight runs as polylines, the rest as pieces.
      {"a line between two polylines joins them, and they close through each other",
       {bottom, Open({{0, 20, 0}, {0, 0, 0}})},
       {{40, 20, 0, 20}},
       {Closed({{0, 0, 0}, {40, 0, 0}, {40, 20, 0}, {0, 20, 0}})},
       {0}},
      {"three ends at the polyline's end: nothing joins there",
       {bottom},
       {{40, 20, 0, 20}, {40, 20, 60, 20}},
       {Open({{40, 20, 0}, {0, 20, 0}}), Open({{40, 20, 0}, {60, 20, 0}})},
       {postproc::NO_POLYLINE, postproc::NO_POLYLINE}},
      {"pieces elsewhere follow in their order",
       {bottom},
       {{100, 0, 110, 0}, {40, 20, 30, 20}, {110, 0, 110, 10}},
       {Open({{0, 0, 0}, {40, 0, 0}, {40, 20, 0}, {30, 20, 0}}),
        Open({{100, 0, 0}, {110, 0, 0}, {110, 10, 0}})},
       {0, postproc::NO_POLYLINE}},
      {"a polyline that is no polyline takes no part",
       {Open({{0, 0, 0}}), Open({{0, 0, 0}, {NAN, 0, 0}}), bottom},
       {{40, 20, 0, 20}, {0, 20, 0, 0}},
       {Closed({{0, 0, 0}, {40, 0, 0}, {40, 20, 0}, {0, 20, 0}})},
       {2}},
  };
  for (const PolylineCase& c : cases) {
    // Pieces come first and polylines second, the reverse of the order in the case table.
    const postproc::PieceJoin joined = JoinPieces(c.pieces, c.polylines, TOL);
    ExpectPolylines(c.expected, joined.polylines, c.what);
    EXPECT_EQ(c.sources, joined.polylineSource) << c.what;
  }
}

// A duplicate beside a polyline: the piece drawn twice at its end is taken once, and the
// polyline joins it.
TEST(PieceJoin, PieceDrawnTwiceAtAPolyline) {
  const JoinedPolyline bottom = Open({{0, 0, 0}, {40, 0, 0}, {40, 20, 0}});
  // The third piece is the first one reversed. If it counted, three ends would meet at (40, 20)
  // and at (0, 20), and nothing would join there.
  const postproc::PieceJoin joined =
      JoinPieces({{40, 20, 0, 20}, {0, 20, 0, 0}, {0, 20, 40, 20}}, {bottom}, TOL);
  EXPECT_EQ(1, joined.duplicates);
  ExpectPolylines({Closed({{0, 0, 0}, {40, 0, 0}, {40, 20, 0}, {0, 20, 0}})}, joined.polylines,
                  "polyline and a line twice");
  EXPECT_EQ(std::vector<int>{0}, joined.polylineSource);
}

TEST(PieceJoin, PieceFromArc) {
  struct ArcCase {
    const char* what = "";
    // In degrees, counter-clockwise from the x axis; the order of start and end together with the
    // sense decides the sweep.
    double startDeg = 0, endDeg = 0;
    bool clockwise = false;
    std::vector<Piece> expected;  // about (1, 1), radius 2
  };
  // On this circle 0 degrees is (3, 1), 90 is (1, 3), 180 is (-1, 1) and 270 is (1, -1). An end
  // below the start wraps: 350 to 80 sweeps 90 degrees, and 0 to 90 clockwise sweeps 270. Up to
  // 270 degrees one piece is expected; a full turn needs two halves, since one piece with equal
  // ends has no chord. Equal angles give nothing, unlike 0 and 360.
  const ArcCase cases[] = {
      {"90 degrees", 0, 90, false, {{3, 1, 1, 3, BulgeOf(90)}}},
      {"180 degrees", 0, 180, false, {{3, 1, -1, 1, 1}}},
      {"270 degrees", 0, 270, false, {{3, 1, 1, -1, BulgeOf(270)}}},
      {"through 0", 270, 0, false, {{1, -1, 3, 1, BulgeOf(90)}}},
      {"start above end",
       350,
       80,
       false,
       {{1 + 2 * std::cos(350 * DEG), 1 + 2 * std::sin(350 * DEG), 1 + 2 * std::cos(80 * DEG),
         1 + 2 * std::sin(80 * DEG), BulgeOf(90)}}},
      {"clockwise 90 degrees", 90, 0, true, {{1, 3, 3, 1, -BulgeOf(90)}}},
      {"clockwise 270 degrees", 0, 90, true, {{3, 1, 1, 3, -BulgeOf(270)}}},
      {"a full turn", 0, 360, false, {{3, 1, -1, 1, 1}, {-1, 1, 3, 1, 1}}},
      {"a full turn clockwise", 90, -270, true, {{1, 3, 1, -1, -1}, {1, -1, 1, 3, -1}}},
      {"zero sweep", 30, 30, false, {}},
  };
  for (const ArcCase& c : cases) {
    const std::vector<Piece> pieces =
        postproc::PieceFromArc(1, 1, 2, c.startDeg, c.endDeg, c.clockwise);
    // Stops here on a wrong count, since the loop below indexes the expected pieces with the same
    // number.
    ASSERT_EQ(c.expected.size(), pieces.size()) << c.what;
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_NEAR(c.expected[i].x1, pieces[i].x1, 1e-12) << c.what;
      EXPECT_NEAR(c.expected[i].y1, pieces[i].y1, 1e-12) << c.what;
      EXPECT_NEAR(c.expected[i].x2, pieces[i].x2, 1e-12) << c.what;
      EXPECT_NEAR(c.expected[i].y2, pieces[i].y2, 1e-12) << c.what;
      EXPECT_NEAR(c.expected[i].bulge, pieces[i].bulge, 1e-12) << c.what;
    }
  }
  // A circle of radius 0 has no arc, so there is no piece rather than one of length 0.
  EXPECT_TRUE(postproc::PieceFromArc(1, 1, 0, 0, 90, false).empty());
}

// An arc seen from below, passed as the header says, is the mirror of the one in its plane:
// x negated, the same start point first, the bulge negated.
TEST(PieceJoin, PieceFromArcSeenFromBelow) {
  // An arc within one turn, one that passes through 0, and one of more than a half turn.
  const double angles[][2] = {{10, 100}, {300, 30}, {0, 270}};
  for (const auto& a : angles) {
    const Piece own = postproc::PieceFromArc(3, 4, 2, a[0], a[1], false).at(0);
    // Mirroring in x takes the angle a to 180 - a and reverses the sense: 10 to 100
    // counter-clockwise becomes 170 to 80 clockwise, still a sweep of 90. The point at 170 has the
    // cosine negated and the same sine, as the mirror image needs.
    const Piece seen = postproc::PieceFromArc(-3, 4, 2, 180 - a[0], 180 - a[1], true).at(0);
    EXPECT_NEAR(-own.x1, seen.x1, 1e-12) << a[0];
    EXPECT_NEAR(own.y1, seen.y1, 1e-12) << a[0];
    EXPECT_NEAR(-own.x2, seen.x2, 1e-12) << a[0];
    EXPECT_NEAR(own.y2, seen.y2, 1e-12) << a[0];
    EXPECT_NEAR(-own.bulge, seen.bulge, 1e-12) << a[0];
  }
}

TEST(PieceJoin, CircleAsPolyline) {
  // Two half circles, each with bulge 1: from (7, -3) to (3, -3) and back. The closed flag
  // supplies the second half, so the first vertex is not repeated.
  ExpectPolylines({{{{7, -3, 1}, {3, -3, 1}}, true}}, {postproc::CircleAsPolyline(5, -3, 2)},
                  "circle");
  // Radius 0 gives a polyline without vertices, which callers can test for.
  EXPECT_TRUE(postproc::CircleAsPolyline(5, -3, 0).vertices.empty());
}

}  // namespace
