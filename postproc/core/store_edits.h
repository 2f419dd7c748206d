#pragma once
// Polylines taken out of the contour store and put back: a copy of one, one appended, the
// vertices of one replaced, and polylines removed with the others renumbered. The reader uses
// them once the drawing is read, when block placements and joins are settled.
#include <vector>

#include "postproc/core/contour_store.h"

namespace postproc {

struct StoreVertex {
  float x = 0;
  float y = 0;
  float bulge = 0;
  bool fitted = false;
};

// A polyline as the store holds it: its vertices in order and its flags value.
struct StoredPolyline {
  std::vector<StoreVertex> vertices;
  int flags = 0;
};

// The lowest index of a vertex of polyline `polyline` or a later one (pointCount + 1 for
// none): polyline numbers never fall from one vertex to the next, so halving finds it.
int FirstVertexFrom(const ContourStore& store, int polyline);

StoredPolyline PolylineOf(const ContourStore& store, int polyline);

// Appended as polyline polylineCount + 1, counted as closed when bit 0 of its flags is set.
void AppendPolyline(ContourStore& store, const StoredPolyline& polyline);

// The polyline keeps its number and flags and gets these vertices; the vertices after it move.
void ReplaceVertices(ContourStore& store, int polyline, const std::vector<StoreVertex>& vertices);

// Removes the polylines whose entry in `removed` (indexed by polyline number) is true, with
// their vertices; the others keep their order and are numbered 1.. again.
void RemovePolylines(ContourStore& store, const std::vector<bool>& removed);

}  // namespace postproc
