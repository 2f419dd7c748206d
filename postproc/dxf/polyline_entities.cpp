#include "postproc/dxf/polyline_entities.h"

#include "common/leading_number.h"
#include "postproc/core/geometry.h"
#include "postproc/dxf/block_table.h"
#include "postproc/dxf/dxf_values.h"

namespace postproc {

namespace {

constexpr int SPLINE_FRAME_POINT = 16;

enum class Target { None, Contour, LayerZero };

// The groups of a POLYLINE or LWPOLYLINE, as far as they are read.
struct PolylineCall {
  Target stored = Target::None;  // on the contour layer, or on layer 0 inside a block
  // A LWPOLYLINE's 20 and 42 belong to the vertex its last 10 started.
  bool vertexStarted = false;
  Extrusion extrusion = DEFAULT_EXTRUSION;
};

// Where a polyline or vertex of this layer goes: the contour store for the contour layer; the
// block's own store for layer 0 inside a block definition, whose placement gives it its layer.
Target TakeLayer(DxfReading& r, std::string_view v) {
  const LayerValue& layer = LayerValueOf(r, v);
  r.reader.drawing.layerName = layer.name;
  if (layer.contour) return Target::Contour;
  if (layer.text == "0" && InsideBlock(r.reader.block)) return Target::LayerZero;
  return Target::None;
}

ContourStore& StoreOf(DxfReading& r, Target target) {
  return target == Target::LayerZero ? r.reader.block.layerZero : r.store;
}

void StorePolyline(DxfReading& r, Target target) {
  ContourStore& s = StoreOf(r, target);
  ++s.polylineCount;
  s.polylineFlags[s.polylineCount] = 0;
  if (target == Target::Contour) {
    AddToLatestBlock(r, s.polylineCount);
    if (InsideBlock(r.reader.block)) {
      r.reader.drawing.blocks[r.reader.block.content].entityPolylines.push_back(s.polylineCount);
    } else {
      r.reader.drawing.modelPolylines.push_back(s.polylineCount);
    }
  }
  r.reader.polyline = PolylineInProgress{s.polylineCount, false, target == Target::LayerZero};
}

void AppendVertex(DxfReading& r, ContourStore& s, std::string_view v) {
  ++s.pointCount;
  s.pointPolyline[s.pointCount] = s.polylineCount;
  s.pointX[s.pointCount] = CoordinateOf(r, v);
  s.pointBulge[s.pointCount] = 0;
}

void TakeVertexY(DxfReading& r, ContourStore& s, std::string_view v) {
  if (s.pointCount >= 1) s.pointY[s.pointCount] = CoordinateOf(r, v);
}

void TakeBulge(DxfReading& r, ContourStore& s, std::string_view v) {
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
  s.pointFitted[s.pointCount] = false;
  --s.pointCount;
}

void TakePolylineFlags(ContourStore& s, std::string_view v) {
  const int flags = SmallInteger(common::LeadingNumber(v));
  if (s.polylineCount >= 1) s.polylineFlags[s.polylineCount] = flags;
  if ((flags & 1) != 0) ++s.closedCount;
}

// The DOS reader's end of an entity in an open block (see EndsInOpenBlock); a polyline on
// layer 0 is read whole.
bool GoesOn(const DxfReading& r, Target target, int code) {
  return target == Target::LayerZero || !EndsInOpenBlock(r, code);
}

bool IsPaperSpace(const GroupPair& g) {
  return g.code == 67 && common::LeadingNumber(g.value) == 1;
}

void RemoveLater(DxfReading& r, int polyline) {
  std::vector<bool>& removed = r.reader.drawing.removedPolylines;
  if (removed.size() <= static_cast<std::size_t>(polyline)) removed.resize(polyline + 1, false);
  removed[static_cast<std::size_t>(polyline)] = true;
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
    if (IsPaperSpace(g)) {
      // Written after the layer: the polyline stored is none of the model's.
      if (call.stored == Target::Contour) RemoveLater(r, r.store.polylineCount);
      call.stored = Target::None;
      return false;
    }
    switch (g.code) {
      case 8:
        call.stored = TakeLayer(r, g.value);
        if (call.stored == Target::None) return false;
        StorePolyline(r, call.stored);
        break;
      case 10:
        if (withVertices) {
          AppendVertex(r, StoreOf(r, call.stored), g.value);
          call.vertexStarted = true;
        }
        break;
      case 20:
        if (call.vertexStarted) TakeVertexY(r, StoreOf(r, call.stored), g.value);
        break;
      case 42:
        if (call.vertexStarted) TakeBulge(r, StoreOf(r, call.stored), g.value);
        break;
      case 70:
        TakePolylineFlags(StoreOf(r, call.stored), g.value);
        break;
      default:
        if (IsExtrusionGroup(g.code)) TakeExtrusion(call.extrusion, g);
        break;
    }
    return GoesOn(r, call.stored, g.code);
  });
  if (call.stored != Target::None) {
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

// A vertex on the contour layer belongs to the polyline stored last; one on layer 0 inside a
// block to the block's layer-0 polyline being read.
void ReadVertexEntity(DxfReading& r, std::string_view, int) {
  ShowReadingProgress(r);
  Target target = Target::None;
  ReadGroups(r.groups, [&](const GroupPair& g) {
    if (IsPaperSpace(g) && target == Target::None) return false;
    ContourStore& s = StoreOf(r, target);
    switch (g.code) {
      case 8:
        target = TakeLayer(r, g.value);
        if (target == Target::LayerZero && !r.reader.polyline.layerZero) target = Target::None;
        return target != Target::None;
      case 10:
        AppendVertex(r, s, g.value);
        break;
      case 20:
        TakeVertexY(r, s, g.value);
        break;
      case 42:
        TakeBulge(r, s, g.value);
        break;
      case 70:
        if (common::LeadingNumber(g.value) == SPLINE_FRAME_POINT) {
          DiscardVertex(s);
          return false;
        }
        break;
      default:
        break;
    }
    return GoesOn(r, target, g.code);
  });
}

bool EndsVertexSequence(std::string_view item) {
  // By length first: most items here are VERTEX, which no keyword of its length begins with.
  switch (item.size()) {
    case 3:
      return item == "EOF";
    case 5:
      return item == "BLOCK";
    case 6:
      return item[0] != 'V' && (item == "SEQEND" || item == "ENDSEC" || item == "ENDBLK" ||
                                item == "INSERT" || item == "ATTRIB");
    case 8:
      return item == "POLYLINE";
    case 10:
      return item == "LWPOLYLINE";
    default:
      return false;
  }
}

// The segment into the repeated vertex keeps its bulge on the vertex before it, where it now
// describes the closing segment.
void FinishPolyline(DxfReading& r) {
  const PolylineInProgress finished = r.reader.polyline;
  r.reader.polyline = PolylineInProgress{};
  if (finished.polyline == 0) return;
  ContourStore& s = StoreOf(r, finished.layerZero ? Target::LayerZero : Target::Contour);
  const int first = FirstVertexOfLast(s, finished.polyline);
  const int last = s.pointCount;
  if (finished.fromBelow) {
    for (int k = first; k <= last; ++k) {
      s.pointX[k] = Negated(s.pointX[k]);
      s.pointBulge[k] = Negated(s.pointBulge[k]);
    }
  }
  if (last - first < 2 || IsClosedPolyline(s, finished.polyline)) return;
  if (PointDistance(VertexPoint(s, first), VertexPoint(s, last)) >
      r.reader.settings.closingDistance) {
    return;
  }
  DiscardVertex(s);
  s.polylineFlags[finished.polyline] = s.polylineFlags[finished.polyline] | 1;
  ++s.closedCount;
}

}  // namespace postproc
