#include "postproc/dxf/polyline_entities.h"

#include "common/leading_number.h"
#include "postproc/core/geometry.h"
#include "postproc/dxf/block_table.h"
#include "postproc/dxf/dxf_values.h"

namespace postproc {

namespace {

// A polyline whose last vertex lies this close to its first is closed (mm).
constexpr float CLOSING_DISTANCE = 0.001f;
constexpr int SPLINE_FRAME_POINT = 16;

// The groups of a POLYLINE or LWPOLYLINE, as far as they are read.
struct PolylineCall {
  bool stored = false;  // on the contour layer
  // A LWPOLYLINE's 20 and 42 belong to the vertex its last 10 started.
  bool vertexStarted = false;
  Extrusion extrusion = DEFAULT_EXTRUSION;
};

// The layer of a vertex or polyline; true when it is the contour layer.
bool TakeLayer(DxfReading& r, std::string_view v) {
  std::string& layer = r.reader.drawing.layerName;
  layer = LayerOf(TextOf(r, v));
  return layer == r.config.contourLayer;
}

void StorePolyline(DxfReading& r) {
  ContourStore& s = r.store;
  ++s.polylineCount;
  s.polylineFlags[s.polylineCount] = 0;
  AddToLatestBlock(r, s.polylineCount);
  r.reader.polyline = PolylineInProgress{s.polylineCount, false};
}

void AppendVertex(DxfReading& r, std::string_view v) {
  ContourStore& s = r.store;
  ++s.pointCount;
  s.pointPolyline[s.pointCount] = s.polylineCount;
  s.pointX[s.pointCount] = CoordinateOf(r, v);
  s.pointBulge[s.pointCount] = 0;
}

void TakeVertexY(DxfReading& r, std::string_view v) {
  ContourStore& s = r.store;
  if (s.pointCount >= 1) s.pointY[s.pointCount] = CoordinateOf(r, v);
}

void TakeBulge(DxfReading& r, std::string_view v) {
  ContourStore& s = r.store;
  if (s.pointCount < 1) return;  // element 0 is never written
  s.pointBulge[s.pointCount] = CutBulge(Number(r.groups, v), r.config.minBulge);
}

// A spline frame control point is no part of the contour; its slot becomes empty again.
void DiscardVertex(ContourStore& s) {
  if (s.pointCount < 1) return;
  s.pointX[s.pointCount] = 0;
  s.pointY[s.pointCount] = 0;
  s.pointBulge[s.pointCount] = 0;
  s.pointPolyline[s.pointCount] = 0;
  --s.pointCount;
}

void TakePolylineFlags(ContourStore& s, std::string_view v) {
  const int flags = SmallInteger(common::LeadingNumber(v));
  if (s.polylineCount >= 1) s.polylineFlags[s.polylineCount] = flags;
  if ((flags & 1) != 0) ++s.closedCount;
}

// The polyline's vertices are the last ones stored, from the returned index to pointCount;
// none when the returned index is above pointCount.
int FirstVertexOfLast(const ContourStore& s, int polyline) {
  int first = s.pointCount + 1;
  while (first > 1 && s.pointPolyline[first - 1] == polyline) --first;
  return first;
}

// POLYLINE and LWPOLYLINE alike; only the newer one carries its vertices (10, 20, 42).
void ReadPolylineGroups(DxfReading& r, std::string_view keyword, int keywordLine,
                        bool withVertices) {
  ShowReadingProgress(r);
  PolylineCall call;
  ReadGroups(r.groups, [&](const GroupPair& g) {
    switch (g.code) {
      case 8:
        if (!TakeLayer(r, g.value)) return false;
        StorePolyline(r);
        call.stored = true;
        break;
      case 10:
        if (withVertices) {
          AppendVertex(r, g.value);
          call.vertexStarted = true;
        }
        break;
      case 20:
        if (call.vertexStarted) TakeVertexY(r, g.value);
        break;
      case 42:
        if (call.vertexStarted) TakeBulge(r, g.value);
        break;
      case 70:
        TakePolylineFlags(r.store, g.value);
        break;
      default:
        if (IsExtrusionGroup(g.code)) TakeExtrusion(call.extrusion, g);
        break;
    }
    return !EndsInOpenBlock(r, g.code);
  });
  if (call.stored) {
    r.reader.polyline.fromBelow = SeenFromBelow(r.groups, call.extrusion, keyword, keywordLine);
    // A LWPOLYLINE holds all its vertices; a POLYLINE's come after it.
    if (withVertices) FinishPolyline(r);
  }
}

}  // namespace

void ReadPolylineEntity(DxfReading& r, std::string_view keyword, int keywordLine) {
  ReadPolylineGroups(r, keyword, keywordLine, false);
}

void ReadLwPolylineEntity(DxfReading& r, std::string_view keyword, int keywordLine) {
  ReadPolylineGroups(r, keyword, keywordLine, true);
}

void ReadVertexEntity(DxfReading& r, std::string_view, int) {
  ShowReadingProgress(r);
  ReadGroups(r.groups, [&](const GroupPair& g) {
    switch (g.code) {
      case 8:
        return TakeLayer(r, g.value);
      case 10:
        AppendVertex(r, g.value);
        break;
      case 20:
        TakeVertexY(r, g.value);
        break;
      case 42:
        TakeBulge(r, g.value);
        break;
      case 70:
        if (common::LeadingNumber(g.value) == SPLINE_FRAME_POINT) {
          DiscardVertex(r.store);
          return false;
        }
        break;
      default:
        break;
    }
    return !EndsInOpenBlock(r, g.code);
  });
}

bool EndsVertexSequence(std::string_view item) {
  for (const char* keyword : {"SEQEND", "ENDSEC", "EOF", "BLOCK", "ENDBLK", "POLYLINE", "INSERT",
                              "ATTRIB", "LWPOLYLINE"}) {
    if (item == keyword) return true;
  }
  return false;
}

// The segment into the repeated vertex keeps its bulge on the vertex before it, where it now
// describes the closing segment.
void FinishPolyline(DxfReading& r) {
  ContourStore& s = r.store;
  const PolylineInProgress finished = r.reader.polyline;
  r.reader.polyline = PolylineInProgress{};
  if (finished.polyline == 0) return;
  const int first = FirstVertexOfLast(s, finished.polyline);
  const int last = s.pointCount;
  if (finished.fromBelow) {
    for (int k = first; k <= last; ++k) {
      s.pointX[k] = Negated(s.pointX[k]);
      s.pointBulge[k] = Negated(s.pointBulge[k]);
    }
  }
  if (last - first < 2 || IsClosedPolyline(s, finished.polyline)) return;
  if (PointDistance(VertexPoint(s, first), VertexPoint(s, last)) > CLOSING_DISTANCE) return;
  DiscardVertex(s);
  s.polylineFlags[finished.polyline] = s.polylineFlags[finished.polyline] | 1;
  ++s.closedCount;
}

}  // namespace postproc
