#include "postproc/dxf/reference_entities.h"

#include <string>

#include "postproc/dxf/block_placement.h"
#include "postproc/dxf/dxf_values.h"

namespace postproc {

namespace {

// The groups of an INSERT, as far as they are read.
struct ReferenceCall {
  bool placement = false;       // it names a numbered block
  bool stagedPosition = false;  // it staged a saw point position
  Placement values;
  Extrusion extrusion = DEFAULT_EXTRUSION;
};

// Of the numbered blocks bearing the name, the last; a reference to no numbered block that lies
// on neither the saw point nor the contour layer is passed over.
bool MatchBlockName(DxfReading& r, ReferenceCall& call, const std::string& name) {
  const DrawingState& d = r.reader.drawing;
  const int matched = d.blockNumbers.LastOf(name);
  if (matched > 0) {
    call.placement = true;
    call.values.block = matched;
    call.values.blockName = name;
    return true;
  }
  if (d.layerName != r.config.sawPointLayer && d.layerName != r.config.contourLayer) {
    ++r.reader.tallies.otherLayerReferences;
    return false;
  }
  return true;
}

bool TakeReferenceGroup(DxfReading& r, ReferenceCall& call, const GroupPair& g) {
  ContourStore& s = r.store;
  LatestReference& reference = r.reader.reference;
  switch (g.code) {
    case 2:
      if (!call.placement) return MatchBlockName(r, call, TextOf(r, g.value));
      break;
    case 8:
      r.reader.drawing.layerName = LayerOf(TextOf(r, g.value));
      break;
    case 10:
      if (call.placement) {
        reference.insertX = CoordinateOf(r, g.value);
      } else {
        s.sawPointX[s.sawPointCount + 1] = CoordinateOf(r, g.value);
        reference.attribPending = true;
        call.stagedPosition = true;
      }
      break;
    case 20:
      if (!call.placement) s.sawPointY[s.sawPointCount + 1] = CoordinateOf(r, g.value);
      if (call.placement) reference.insertY = CoordinateOf(r, g.value);
      return !r.reader.block.open;
    case 41:
      if (call.placement) call.values.insertScaleX = Number(r.groups, g.value);
      break;
    case 42:
      if (call.placement) call.values.insertScaleY = Number(r.groups, g.value);
      break;
    case 50:
      if (call.placement) call.values.insertRotation = Number(r.groups, g.value);
      break;
    default:
      if (IsExtrusionGroup(g.code)) TakeExtrusion(call.extrusion, g);
      break;
  }
  return true;
}

// An attribute inside a block definition moves every saw point by the latest insertion point.
void ShiftSawPoints(DxfReading& r) {
  ContourStore& s = r.store;
  for (int i = 1; i <= s.sawPointCount; ++i) {
    s.sawPointX[i] = s.sawPointX[i] + r.reader.reference.insertX;
    s.sawPointY[i] = s.sawPointY[i] + r.reader.reference.insertY;
  }
}

}  // namespace

// Once its groups are read, the extrusion direction takes the reference into the drawing
// plane, a placement moves its block, and the reference leaves its layer to the attributes
// that follow it.
void ReadInsertEntity(DxfReading& r, std::string_view keyword, int keywordLine) {
  ShowReadingProgress(r);
  ReferenceCall call;
  call.values.keywordLine = keywordLine;
  ReadGroups(r.groups, [&](const GroupPair& g) { return TakeReferenceGroup(r, call, g); });
  const bool fromBelow = SeenFromBelow(r.groups, call.extrusion, keyword, keywordLine);
  if (call.placement) {
    call.values.fromBelow = fromBelow;
    PlaceBlock(r, call.values);
  } else if (fromBelow && call.stagedPosition) {
    ContourStore& s = r.store;
    s.sawPointX[s.sawPointCount + 1] = Negated(s.sawPointX[s.sawPointCount + 1]);
  }
  r.reader.reference.layer = r.reader.drawing.layerName;
}

void ReadAttribEntity(DxfReading& r, std::string_view, int) {
  ShowReadingProgress(r);
  LatestReference& reference = r.reader.reference;
  ReadGroups(r.groups, [&](const GroupPair& g) {
    switch (g.code) {
      case 1:
        if (reference.attribPending) {
          ContourStore& s = r.store;
          ++s.sawPointCount;
          s.sawPointText[s.sawPointCount] = TextOf(r, g.value);
          reference.attribPending = false;
          return false;
        }
        break;
      case 8: {
        // An attribute on layer 0 lies on the layer of its block reference, as a block's
        // contents on layer 0 do.
        const std::string layer = TextOf(r, g.value);
        r.reader.drawing.layerName = LayerOf(layer);
        return r.reader.drawing.layerName == r.config.sawPointLayer ||
               (layer == "0" && reference.layer == r.config.sawPointLayer);
      }
      default:
        break;
    }
    return !EndsInOpenBlock(r, g.code);
  });
  if (r.reader.block.open) ShiftSawPoints(r);
}

}  // namespace postproc
