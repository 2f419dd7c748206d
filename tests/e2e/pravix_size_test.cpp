// pravix end to end on drawings past the capacities the DOS program had (2000 vertices, 200
// polylines, 200 saw points, 50 contour blocks, 20 vertices in reach of a saw point), up to
// 20 000 polylines with 20 000 saw points: each converts, and the machine ends exactly on the
// last saw point.
//
// Every coordinate lies on the 0.01 mm grid, well inside the range where a single-precision
// real is finer than 0.001 mm, and every saw point lies on a vertex. Each block's increment is
// then the difference of two vertices (or a sum of such differences, where short segments are
// carried) within 0.002 of a multiple of 0.01, and is written exactly; so the increments as
// printed add up exactly to the distance between the first and the last saw point, with no
// rounding to accumulate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

// Coordinates in hundredths of a millimetre.
struct Vertex {
  long long x = 0, y = 0;
  double bulge = 0;
};
using Polyline = std::vector<Vertex>;
struct Point {
  long long x = 0, y = 0;
};

std::string Group(int code, const std::string& value) {
  return std::to_string(code) + "\r\n" + value + "\r\n";
}

std::string Millimetres(long long hundredths) {
  const long long whole = std::llabs(hundredths) / 100;
  const long long rest = std::llabs(hundredths) % 100;
  return std::string(hundredths < 0 ? "-" : "") + std::to_string(whole) + "." +
         (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string PolylineText(const Polyline& polyline, Point origin) {
  std::string text = Group(0, "POLYLINE") + Group(8, "KONTUR") + Group(66, "1") + Group(70, "0");
  for (const Vertex& v : polyline) {
    text += Group(0, "VERTEX") + Group(8, "KONTUR") + Group(10, Millimetres(v.x - origin.x)) +
            Group(20, Millimetres(v.y - origin.y));
    if (v.bulge != 0) text += Group(42, Number(v.bulge));
  }
  return text + Group(0, "SEQEND") + Group(8, "KONTUR");
}

// The polylines in the ENTITIES section, or each in a block of its own (drawn from its first
// vertex) placed there; the saw points with the texts 1, 2, ... in the order given, written in
// a shuffled order for the sort to put right.
std::string DrawingText(const std::vector<Polyline>& polylines, const std::vector<Point>& sawPoints,
                        bool inBlocks) {
  std::string blocks;
  std::string entities;
  for (std::size_t n = 0; n < polylines.size(); ++n) {
    const Vertex& first = polylines[n].front();
    if (!inBlocks) {
      entities += PolylineText(polylines[n], Point{});
      continue;
    }
    const std::string name = "P" + std::to_string(n + 1);
    blocks += Group(0, "BLOCK") + Group(8, "0") + Group(2, name) + Group(70, "0") +
              Group(10, "0.0") + Group(20, "0.0") + PolylineText(polylines[n], {first.x, first.y}) +
              Group(0, "ENDBLK") + Group(8, "0");
    entities += Group(0, "INSERT") + Group(8, "0") + Group(2, name) +
                Group(10, Millimetres(first.x)) + Group(20, Millimetres(first.y));
  }
  std::vector<std::size_t> order(sawPoints.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::shuffle(order.begin(), order.end(), std::mt19937(15));
  for (const std::size_t k : order) {
    entities += Group(0, "INSERT") + Group(8, "SAEGE") + Group(66, "1") + Group(2, "SP") +
                Group(10, Millimetres(sawPoints[k].x)) + Group(20, Millimetres(sawPoints[k].y)) +
                Group(0, "ATTRIB") + Group(8, "SAEGE") + Group(1, std::to_string(k + 1)) +
                Group(2, "NR") + Group(0, "SEQEND") + Group(8, "SAEGE");
  }
  return Group(0, "SECTION") + Group(2, "BLOCKS") + blocks + Group(0, "ENDSEC") +
         Group(0, "SECTION") + Group(2, "ENTITIES") + entities + Group(0, "ENDSEC") +
         Group(0, "EOF");
}

// Open polylines of five vertices chained end to start in rows that run back and forth, the
// last polyline of a row climbing to the next; one of the four segments is an arc, one is too
// short to be written on its own. Saw points on the joints, from the chain's first vertex on,
// and with `toTheEnd` on its last vertex too.
struct Chain {
  std::vector<Polyline> polylines;
  std::vector<Point> sawPoints;
};

Chain ChainOf(int polylines, bool toTheEnd) {
  // (along, across, bulge of the segment that starts there); along adds up to 326, across to 0.
  struct Step {
    long long along, across;
    double bulge;
  };
  const Step steps[] = {{123, 37, 0}, {5, 2, 0}, {111, -41, 0.3}, {87, 2, 0}};
  constexpr int PER_ROW = 200;
  Chain chain;
  Point at{1000, 2000};
  for (int n = 0; n < polylines; ++n) {
    const int row = n / PER_ROW;
    const bool climbs = n % PER_ROW == PER_ROW - 1;
    // The direction of travel: +X on even rows, -X on odd ones, +Y to climb.
    const long long ax = climbs ? 0 : (row % 2 == 0 ? 1 : -1);
    const long long ay = climbs ? 1 : 0;
    chain.sawPoints.push_back(at);
    Polyline polyline;
    for (const Step& s : steps) {
      polyline.push_back({at.x, at.y, s.bulge});
      at.x += s.along * ax - s.across * ay;
      at.y += s.along * ay + s.across * ax;
    }
    polyline.push_back({at.x, at.y, 0});
    chain.polylines.push_back(polyline);
  }
  if (toTheEnd) chain.sawPoints.push_back(at);
  return chain;
}

// "-12.34" in hundredths.
long long Hundredths(const std::string& text) {
  const bool negative = text.front() == '-';
  const std::string digits = text.substr(negative ? 1 : 0);
  const std::size_t point = digits.find('.');
  EXPECT_EQ(digits.size(), point + 3) << text;
  const long long value =
      std::stoll(digits.substr(0, point)) * 100 + std::stoll(digits.substr(point + 1));
  return negative ? -value : value;
}

// The X and Y words of the move blocks, added up as printed.
Point SumOfIncrements(const std::string& program) {
  Point sum;
  std::istringstream lines(program);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t g = line.find(" G");
    if (g == std::string::npos || line.find(" X", g) == std::string::npos) continue;
    const std::size_t x = line.find(" X", g) + 2;
    const std::size_t y = line.find(" Y", x) + 2;
    sum.x += Hundredths(line.substr(x, line.find(' ', x) - x));
    sum.y += Hundredths(line.substr(y, line.find(' ', y) - y));
  }
  return sum;
}

struct Folder : e2e::TempFolder {
  Folder() : TempFolder("pravix-size-e2e") { Write("PRAVIX.CFG", e2e::ExampleText("PRAVIX.CFG")); }
};

struct SizeCase {
  const char* what = "";
  std::vector<Polyline> polylines;
  std::vector<Point> sawPoints;
  bool inBlocks = false;
};

// Converts the drawing as 100.DXF; the program must end on the last saw point.
void ExpectConvertsToTheLastSawPoint(const SizeCase& c) {
  Folder folder;
  folder.Write("100.DXF", DrawingText(c.polylines, c.sawPoints, c.inBlocks));
  const e2e::RunResult run = e2e::Run(folder.path(), SAW_PRAVIX_BIN, {"100 "}, "", 120);
  ASSERT_EQ(0, run.status) << c.what << ": " << run.err;
  const std::string program = folder.Read("100.CNC");
  const Point sum = SumOfIncrements(program);
  EXPECT_EQ(c.sawPoints.back().x - c.sawPoints.front().x, sum.x) << c.what;
  EXPECT_EQ(c.sawPoints.back().y - c.sawPoints.front().y, sum.y) << c.what;
  EXPECT_EQ(0u, program.find("%100\r\n")) << c.what;
  EXPECT_NE(std::string::npos, program.find(" END-1\r\n")) << c.what;
}

TEST(PravixSize, TwentyThousandPolylinesWithTwentyThousandSawPoints) {
  const Chain chain = ChainOf(20000, false);
  ASSERT_EQ(20000u, chain.sawPoints.size());
  ExpectConvertsToTheLastSawPoint({"20 000 polylines", chain.polylines, chain.sawPoints, false});
}

TEST(PravixSize, OnePastEachOldCapacityConverts) {
  std::vector<SizeCase> cases;
  {
    // One open zigzag of 2001 vertices, cut from end to end.
    Polyline zigzag;
    for (int k = 0; k < 2001; ++k) zigzag.push_back({k * 37, (k % 2) * 53, k % 3 == 1 ? 0.2 : 0});
    const Point first{zigzag.front().x, zigzag.front().y};
    const Point last{zigzag.back().x, zigzag.back().y};
    cases.push_back({"2001 vertices", {zigzag}, {first, last}, false});
  }
  {
    const Chain chain = ChainOf(201, true);
    cases.push_back({"201 polylines", chain.polylines, chain.sawPoints, false});
  }
  {
    const Chain chain = ChainOf(200, true);
    cases.push_back({"201 saw points", chain.polylines, chain.sawPoints, false});
  }
  {
    const Chain chain = ChainOf(51, true);
    cases.push_back({"51 contour blocks", chain.polylines, chain.sawPoints, true});
  }
  {
    // 21 contours from one point: all 21 first vertices in reach of saw point 1.
    std::vector<Polyline> star;
    for (int i = 0; i < 21; ++i) star.push_back({{i, 0, 0}, {10000, 1000 * i, 0}});
    cases.push_back({"21 vertices in reach of a saw point", star, {{0, 0}, {10000, 0}}, false});
  }
  for (const SizeCase& c : cases) ExpectConvertsToTheLastSawPoint(c);
}

}  // namespace
