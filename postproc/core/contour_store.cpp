#include "postproc/core/contour_store.h"

namespace postproc {

bool IsClosedPolyline(const ContourStore& store, int polyline) {
  return polyline >= 1 && (store.polylineFlags[polyline] & 1) != 0;
}

namespace {

bool IsKeptPolyline(int polyline) { return polyline >= 1; }

// A kept end is checked against the vertex table, where the entry beside the end belongs to
// another polyline: a store filled by hand, or changed since, is still navigated correctly.
bool IsFirstVertex(const ContourStore& store, int polyline, int k) {
  return k >= 1 && k <= store.pointCount && store.pointPolyline[k] == polyline &&
         store.pointPolyline[k - 1] != polyline;
}

bool IsLastVertex(const ContourStore& store, int polyline, int k) {
  return k >= 1 && k <= store.pointCount && store.pointPolyline[k] == polyline &&
         (k == store.pointCount || store.pointPolyline[k + 1] != polyline);
}

}  // namespace

void KeepPolylineEnds(ContourStore& store) {
  store.polylineFirstVertex.Clear();
  store.polylineLastVertex.Clear();
  for (int k = 1; k <= store.pointCount; ++k) {
    const int polyline = store.pointPolyline[k];
    if (!IsKeptPolyline(polyline)) continue;
    if (store.polylineFirstVertex[polyline] == 0) store.polylineFirstVertex[polyline] = k;
    store.polylineLastVertex[polyline] = k;
  }
}

int FirstVertexOfPolyline(const ContourStore& store, int v) {
  const int polyline = store.pointPolyline[v];
  if (IsKeptPolyline(polyline) &&
      IsFirstVertex(store, polyline, store.polylineFirstVertex[polyline])) {
    return store.polylineFirstVertex[polyline];
  }
  int first = v;
  while (first > 1 && store.pointPolyline[first - 1] == polyline) --first;
  return first;
}

int LastVertexOfPolyline(const ContourStore& store, int v) {
  const int polyline = store.pointPolyline[v];
  if (IsKeptPolyline(polyline) &&
      IsLastVertex(store, polyline, store.polylineLastVertex[polyline])) {
    return store.polylineLastVertex[polyline];
  }
  int last = v;
  while (last < store.pointCount && store.pointPolyline[last + 1] == polyline) ++last;
  return last;
}

// v is the last vertex of its polyline.
int NextVertexAcrossEnd(const ContourStore& store, int v) {
  if (!IsClosedPolyline(store, store.pointPolyline[v])) return v;
  return FirstVertexOfPolyline(store, v);
}

// v is the first vertex of its polyline.
int PreviousVertexAcrossEnd(const ContourStore& store, int v) {
  if (!IsClosedPolyline(store, store.pointPolyline[v])) return v;
  return LastVertexOfPolyline(store, v);
}

}  // namespace postproc
