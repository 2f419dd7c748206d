/*
 * Steps between neighbouring vertices by comparing their polyline numbers, and wraps round at an
 * end only for closed polylines.
 */
#include "postproc/contour_store.h"

namespace postproc {

bool IsClosedPolyline(const ContourStore& store, int polyline) {
  return polyline >= 1 && polyline <= MAX_POLYLINES && (store.polylineFlags[polyline] & 1) != 0;
}

PlanePoint VertexPoint(const ContourStore& store, int v) {
  return PlanePoint{store.pointX[v], store.pointY[v]};
}

int NextVertex(const ContourStore& store, int v) {
  const int polyline = store.pointPolyline[v];
  // Past the last stored vertex this entry reads 0, so the last polyline ends there too.
  if (store.pointPolyline[v + 1] == polyline) return v + 1;
  if (!IsClosedPolyline(store, polyline)) return v;
  for (int k = 1; k <= store.pointCount; ++k) {
    if (store.pointPolyline[k] == polyline) return k;
  }
  return v;
}

int PreviousVertex(const ContourStore& store, int v) {
  const int polyline = store.pointPolyline[v];
  if (v > 0 && store.pointPolyline[v - 1] == polyline) return v - 1;
  if (!IsClosedPolyline(store, polyline)) return v;
  // Starting from the first vertex, this climbs to the last: with vertices 4 to 7, 4 gives 7.
  int k = v;
  while (k + 1 <= store.pointCount && store.pointPolyline[k + 1] == polyline) ++k;
  return k;
}

}  // namespace postproc
