#pragma once
// The postprocessor's whole model of the drawing: fixed tables of vertices, polylines and saw
// points with 1-based indices. Element 0 of every table is never written and reads as zero;
// the vertex entry after the last stored vertex reads 0 too, which the navigation relies on.
#include <array>
#include <string>

#include "postproc/geometry.h"

namespace postproc {

constexpr int MAX_POINTS = 2000;
constexpr int MAX_POLYLINES = 200;
constexpr int MAX_SAW_POINTS = 200;

struct ContourStore {
  int pointCount = 0;
  int polylineCount = 0;
  int closedCount = 0;
  int sawPointCount = 0;

  // +2: element 0 and the empty entry after a full table.
  std::array<float, MAX_POINTS + 2> pointX{};
  std::array<float, MAX_POINTS + 2> pointY{};
  std::array<float, MAX_POINTS + 2> pointBulge{};
  std::array<int, MAX_POINTS + 2> pointPolyline{};

  std::array<int, MAX_POLYLINES + 1> polylineFlags{};
  // The first and last vertex of each polyline, kept once the drawing is read
  // (KeepPolylineEnds) so that the navigation need not search for them; 0 where not kept.
  std::array<int, MAX_POLYLINES + 1> polylineFirstVertex{};
  std::array<int, MAX_POLYLINES + 1> polylineLastVertex{};

  // +2: element 0 and the staging slot at sawPointCount + 1.
  std::array<float, MAX_SAW_POINTS + 2> sawPointX{};
  std::array<float, MAX_SAW_POINTS + 2> sawPointY{};
  std::array<std::string, MAX_SAW_POINTS + 2> sawPointText{};
};

// A polyline is closed when bit 0 of its flags value is set, as DXF defines it (1, 9, 129).
bool IsClosedPolyline(const ContourStore& store, int polyline);

// The position of vertex v.
PlanePoint VertexPoint(const ContourStore& store, int v);

// Keeps the first and last vertex of every polyline; its vertices stand at consecutive
// indices.
void KeepPolylineEnds(ContourStore& store);
// The lowest and the highest index of the vertices of v's polyline.
int FirstVertexOfPolyline(const ContourStore& store, int v);
int LastVertexOfPolyline(const ContourStore& store, int v);

// The vertex at which the segment starting at v ends: v + 1 within the polyline, the first
// vertex after the last of a closed polyline, v itself after the last of an open one.
int NextVertex(const ContourStore& store, int v);
// The vertex at which the segment ending at v starts, by the same rule backwards.
int PreviousVertex(const ContourStore& store, int v);

}  // namespace postproc
