/*
 * Edits the vertex and polyline tables in place while keeping polyline numbers rising along the
 * vertex indices, which the halving in FirstVertexFrom needs. Copying and replacing start from
 * that search; removal packs the tables downwards. The counts change with the tables, and freed
 * slots are zeroed so that the navigation finds no vertex past the end. The kept first and last
 * vertices are not updated here; the navigation checks them and searches when they no longer fit.
 */
#include "postproc/core/store_edits.h"

#include <cstddef>

namespace postproc {

namespace {

void SetVertex(ContourStore& s, int k, int polyline, const StoreVertex& v) {
  s.pointPolyline[k] = polyline;
  s.pointX[k] = v.x;
  s.pointY[k] = v.y;
  s.pointBulge[k] = v.bulge;
  s.pointFitted[k] = v.fitted;
}

StoreVertex VertexAt(const ContourStore& s, int k) {
  return StoreVertex{s.pointX[k], s.pointY[k], s.pointBulge[k], s.pointFitted[k]};
}

// The slot after the last vertex reads 0 again, as the navigation expects.
void ClearVertex(ContourStore& s, int k) { SetVertex(s, k, 0, StoreVertex{}); }

}  // namespace

int FirstVertexFrom(const ContourStore& s, int polyline) {
  int low = 1;
  int high = s.pointCount + 1;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (s.pointPolyline[middle] < polyline) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

StoredPolyline PolylineOf(const ContourStore& s, int polyline) {
  StoredPolyline stored;
  stored.flags = s.polylineFlags[polyline];
  // For a polyline without vertices this is where a later one starts, so end stays at first and
  // the copy has no vertices.
  const int first = FirstVertexFrom(s, polyline);
  int end = first;
  while (end <= s.pointCount && s.pointPolyline[end] == polyline) ++end;
  stored.vertices.reserve(static_cast<std::size_t>(end - first));
  for (int k = first; k < end; ++k) stored.vertices.push_back(VertexAt(s, k));
  return stored;
}

void AppendPolyline(ContourStore& s, const StoredPolyline& polyline) {
  ++s.polylineCount;
  s.polylineFlags[s.polylineCount] = polyline.flags;
  if ((polyline.flags & 1) != 0) ++s.closedCount;
  for (const StoreVertex& v : polyline.vertices) SetVertex(s, ++s.pointCount, s.polylineCount, v);
}

void ReplaceVertices(ContourStore& s, int polyline, const std::vector<StoreVertex>& vertices) {
  const int first = FirstVertexFrom(s, polyline);
  int end = first;
  while (end <= s.pointCount && s.pointPolyline[end] == polyline) ++end;
  const int oldCount = end - first;
  const int newCount = static_cast<int>(vertices.size());
  const int shift = newCount - oldCount;
  if (shift > 0) {
    // Goes from the top down so that no vertex is overwritten before it has moved; shrinking,
    // below, goes upwards for the same reason.
    for (int k = s.pointCount; k >= end; --k)
      SetVertex(s, k + shift, s.pointPolyline[k], VertexAt(s, k));
  } else if (shift < 0) {
    for (int k = end; k <= s.pointCount; ++k)
      SetVertex(s, k + shift, s.pointPolyline[k], VertexAt(s, k));
    for (int k = s.pointCount + shift + 1; k <= s.pointCount; ++k) ClearVertex(s, k);
  }
  s.pointCount += shift;
  for (int i = 0; i < newCount; ++i)
    SetVertex(s, first + i, polyline, vertices[static_cast<std::size_t>(i)]);
}

void RemovePolylines(ContourStore& s, const std::vector<bool>& removed) {
  const auto isRemoved = [&](int polyline) {
    // Numbers beyond the end of the list count as not removed, so the list may be shorter than the
    // table.
    return static_cast<std::size_t>(polyline) < removed.size() &&
           removed[static_cast<std::size_t>(polyline)];
  };
  std::vector<int> renumbered(static_cast<std::size_t>(s.polylineCount) + 1, 0);
  int kept = 0;
  for (int n = 1; n <= s.polylineCount; ++n) {
    if (isRemoved(n)) {
      if ((s.polylineFlags[n] & 1) != 0) --s.closedCount;
      continue;
    }
    // With polyline 2 of 3 removed, 3 becomes 2. kept never passes n, so the flags move down
    // without overwriting an entry still to be read.
    renumbered[static_cast<std::size_t>(n)] = ++kept;
    s.polylineFlags[kept] = s.polylineFlags[n];
  }
  for (int n = kept + 1; n <= s.polylineCount; ++n) s.polylineFlags[n] = 0;
  int to = 0;
  for (int k = 1; k <= s.pointCount; ++k) {
    const int polyline = s.pointPolyline[k];
    if (isRemoved(polyline)) continue;
    SetVertex(s, ++to, renumbered[static_cast<std::size_t>(polyline)], VertexAt(s, k));
  }
  for (int k = to + 1; k <= s.pointCount; ++k) ClearVertex(s, k);
  s.pointCount = to;
  s.polylineCount = kept;
}

}  // namespace postproc
