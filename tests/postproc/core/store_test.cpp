// The contour store's navigation: neighbours within a polyline, the closing segment of a
// closed one, and the empty entries around the stored vertices.
#include <gtest/gtest.h>

#include <vector>

#include "postproc/core/contour_store.h"

namespace {

using postproc::ContourStore;

void AddPolyline(ContourStore& s, int vertices, int flags) {
  ++s.polylineCount;
  s.polylineFlags[s.polylineCount] = flags;
  for (int k = 0; k < vertices; ++k) {
    ++s.pointCount;
    s.pointPolyline[s.pointCount] = s.polylineCount;
  }
}

struct NeighbourCase {
  int v = 0;
  int next = 0;
  int previous = 0;
};

TEST(StoreTest, NeighboursWithinEachPolyline) {
  ContourStore s;
  AddPolyline(s, 4, 1);    // closed: 1..4
  AddPolyline(s, 3, 0);    // open: 5..7
  AddPolyline(s, 3, 129);  // bit 0 set (with linetype generation): closed, 8..10
  AddPolyline(s, 1, 1);    // a closed polyline of one vertex: 11
  const NeighbourCase cases[] = {
      {1, 2, 4}, {2, 3, 1},  {4, 1, 3},  {5, 6, 5},    {6, 7, 5},
      {7, 7, 6}, {8, 9, 10}, {10, 8, 9}, {11, 11, 11},
  };
  for (const NeighbourCase& c : cases) {
    EXPECT_EQ(c.next, postproc::NextVertex(s, c.v)) << "next of " << c.v;
    EXPECT_EQ(c.previous, postproc::PreviousVertex(s, c.v)) << "previous of " << c.v;
  }
  EXPECT_EQ(0, s.pointPolyline[0]);
  EXPECT_EQ(0, s.pointPolyline[s.pointCount + 1]);
}

// The tables grow with the drawing; past the old capacity of 2000 vertices too, the entry
// after the last vertex stays empty, and a const store reads it without growing.
TEST(StoreTest, GrownTableKeepsItsEmptyEntryAfterTheLastVertex) {
  for (const int vertices : {2000, 2001, 100000}) {
    ContourStore s;
    AddPolyline(s, vertices, 1);
    const ContourStore& read = s;
    EXPECT_EQ(0, read.pointPolyline[vertices + 1]) << vertices;
    EXPECT_EQ(0, read.pointPolyline[vertices + 1000]) << vertices;
    EXPECT_EQ(1, postproc::NextVertex(read, vertices)) << vertices;
    EXPECT_EQ(vertices, postproc::PreviousVertex(read, 1)) << vertices;
    EXPECT_EQ(0, read.sawPointX[1]) << vertices;
    EXPECT_EQ("", read.sawPointText[1]) << vertices;
  }
}

}  // namespace
