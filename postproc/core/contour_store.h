#pragma once
// The postprocessor's whole model of the drawing: tables of vertices, polylines and saw points
// with 1-based indices, as large as the drawing needs. Element 0 of every table is never
// written and reads as zero; the vertex entry after the last stored vertex reads 0 too, which
// the navigation relies on.
#include <string>

#include "postproc/core/geometry.h"
#include "postproc/core/growing_table.h"

namespace postproc {

struct ContourStore {
  int pointCount = 0;
  int polylineCount = 0;
  int closedCount = 0;
  int sawPointCount = 0;

  GrowingTable<float> pointX;
  GrowingTable<float> pointY;
  GrowingTable<float> pointBulge;
  GrowingTable<int> pointPolyline;
  // A vertex where the approximation of a curve by arcs put it (no corner of the drawing).
  GrowingTable<bool> pointFitted;

  GrowingTable<int> polylineFlags;
  // The first and last vertex of each polyline, kept once the drawing is read
  // (KeepPolylineEnds) so that the navigation need not search for them; 0 where not kept.
  GrowingTable<int> polylineFirstVertex;
  GrowingTable<int> polylineLastVertex;

  // Slot sawPointCount + 1 stages the position of a saw point whose text has not come yet.
  GrowingTable<float> sawPointX;
  GrowingTable<float> sawPointY;
  GrowingTable<std::string> sawPointText;
};

// A polyline is closed when bit 0 of its flags value is set, as DXF defines it (1, 9, 129).
bool IsClosedPolyline(const ContourStore& store, int polyline);

// The position of vertex v.
inline PlanePoint VertexPoint(const ContourStore& store, int v) {
  return PlanePoint{store.pointX[v], store.pointY[v]};
}

// Keeps the first and last vertex of every polyline; its vertices stand at consecutive
// indices.
void KeepPolylineEnds(ContourStore& store);
// The lowest and the highest index of the vertices of v's polyline.
int FirstVertexOfPolyline(const ContourStore& store, int v);
int LastVertexOfPolyline(const ContourStore& store, int v);

// The vertex at which the segment starting at v ends: v + 1 within the polyline, the first
// vertex after the last of a closed polyline, v itself after the last of an open one.
int NextVertexAcrossEnd(const ContourStore& store, int v);
inline int NextVertex(const ContourStore& store, int v) {
  return store.pointPolyline[v + 1] == store.pointPolyline[v] ? v + 1
                                                              : NextVertexAcrossEnd(store, v);
}
// The vertex at which the segment ending at v starts, by the same rule backwards.
int PreviousVertexAcrossEnd(const ContourStore& store, int v);
inline int PreviousVertex(const ContourStore& store, int v) {
  return v > 0 && store.pointPolyline[v - 1] == store.pointPolyline[v]
             ? v - 1
             : PreviousVertexAcrossEnd(store, v);
}

}  // namespace postproc
