#include "postproc/dxf/reference_entities.h"

#include <cmath>
#include <string>

#include "common/cp437_text.h"
#include "common/leading_number.h"
#include "common/run_error.h"
#include "postproc/core/geometry.h"
#include "postproc/dxf/dxf_values.h"

namespace postproc {

namespace {

// The groups of an INSERT or MINSERT, as far as they are read.
struct ReferenceCall {
  bool multiple = false;        // the keyword MINSERT (rows and columns come with INSERT too)
  bool placement = false;       // it names a numbered block
  bool passedOver = false;      // a reference to no numbered block on a layer of neither kind
  bool stagedPosition = false;  // it staged a saw point position
  bool paperSpace = false;
  Reference values;
  float stagedX = 0, stagedY = 0;
  bool stagedY20 = false;  // a 20 came with the staged position
  std::string columnsText = "1", rowsText = "1";
  Extrusion extrusion = DEFAULT_EXTRUSION;
};

// Of the numbered blocks bearing the name, the last. A reference to no numbered block that
// lies on neither the saw point nor the contour layer stages no saw point.
void MatchBlockName(DxfReading& r, ReferenceCall& call, const std::string& name) {
  call.values.blockName = name;
  const DrawingState& d = r.reader.drawing;
  if (d.blockNumbers.LastOf(name) > 0) {
    call.placement = true;
    return;
  }
  if (!OnSawPointLayer(r, d.layerName) && !OnContourLayer(r, d.layerName)) {
    ++r.reader.tallies.otherLayerReferences;
    call.passedOver = true;
  }
}

bool Stages(const ReferenceCall& call) { return !call.placement && !call.passedOver; }

bool TakeReferenceGroup(DxfReading& r, ReferenceCall& call, const GroupPair& g) {
  Reference& v = call.values;
  switch (g.code) {
    case 2:
      if (!call.placement) MatchBlockName(r, call, TextOf(r, g.value));
      break;
    case 8: {
      const LayerValue& layer = LayerValueOf(r, g.value);
      v.layer = layer.text;
      r.reader.drawing.layerName = layer.name;
      break;
    }
    case 10:
      v.insertX = CoordinateOf(r, g.value);
      if (Stages(call)) {
        call.stagedX = v.insertX;
        call.stagedPosition = true;
      }
      break;
    case 20:
      v.insertY = CoordinateOf(r, g.value);
      if (Stages(call)) {
        call.stagedY = v.insertY;
        call.stagedY20 = true;
      }
      break;
    case 41:
      v.scaleX = Number(r.groups, g.value);
      break;
    case 42:
      v.scaleY = Number(r.groups, g.value);
      break;
    case 50:
      v.rotation = Number(r.groups, g.value);
      break;
    case 44:
      v.columnSpacing = CoordinateOf(r, g.value);
      break;
    case 45:
      v.rowSpacing = CoordinateOf(r, g.value);
      break;
    case 67:
      if (common::LeadingNumber(g.value) == 1) {
        call.paperSpace = true;
        return false;
      }
      break;
    case 70:
      call.columnsText = g.value;
      break;
    case 71:
      call.rowsText = g.value;
      break;
    default:
      if (IsExtrusionGroup(g.code)) TakeExtrusion(call.extrusion, g);
      break;
  }
  return true;
}

// A count of copies (groups 70 and 71 of a multiple placement): a whole number from 1 on.
int CopyCount(const DxfReading& r, const ReferenceCall& call, const std::string& text,
              const char* what, int keywordLine) {
  const double count = common::LeadingNumber(text);
  if (!(count >= 1 && count <= 2147483647.0 && count == std::floor(count))) {
    throw common::RunError("Blockreferenz " + call.values.blockName + " mit " + what + " " +
                           text.substr(0, 20) +
                           ": keine ganze Zahl ab 1: " + r.groups.Place(keywordLine));
  }
  return static_cast<int>(count);
}

// The staged position goes where the next attribute finds it: the store's staging slot in the
// model space, the reference's own inside a block definition.
void Stage(DxfReading& r, const ReferenceCall& call) {
  LatestReference& latest = r.reader.reference;
  const float x = call.values.fromBelow ? Negated(call.stagedX) : call.stagedX;
  if (InsideBlock(r.reader.block)) {
    latest.innerX = x;
    latest.innerY = call.stagedY;
    latest.innerLayer = call.values.layer;
    latest.innerPending = true;
    return;
  }
  ContourStore& s = r.store;
  s.sawPointX[s.sawPointCount + 1] = x;
  if (call.stagedY20) s.sawPointY[s.sawPointCount + 1] = call.stagedY;
  r.reader.reference.attribPending = true;
}

// Saw point blocks hold no contour of the drawing, however the reference is placed.
void Keep(DxfReading& r, ReferenceCall& call) {
  LatestReference& latest = r.reader.reference;
  DrawingState& d = r.reader.drawing;
  if (InsideBlock(r.reader.block)) {
    std::vector<Reference>& references = d.blocks[r.reader.block.content].references;
    latest.block = r.reader.block.content;
    latest.index = static_cast<int>(references.size());
    references.push_back(call.values);
  } else {
    latest.block = -1;
    latest.index = static_cast<int>(d.placements.size());
    d.placements.push_back(call.values);
  }
}

// The reference the attributes that follow belong to carried a saw point.
void MarkCarrier(DxfReading& r) {
  const LatestReference& latest = r.reader.reference;
  DrawingState& d = r.reader.drawing;
  if (latest.index < 0) return;
  std::vector<Reference>& list =
      latest.block < 0 ? d.placements : d.blocks[latest.block].references;
  if (latest.index >= static_cast<int>(list.size())) return;
  list[latest.index].carriedSawPoint = true;
  // A saw point reference of the model places nothing: it need not be kept (a drawing holds
  // one for every saw point).
  if (latest.block < 0 && latest.index + 1 == static_cast<int>(list.size())) list.pop_back();
}

bool IsLayerZero(const std::string& layer) { return layer == "0"; }

// A saw point of the block being defined whose reference's layer is known now is stored at
// once, as a saw point of the model space is; one on layer 0 waits for the placement.
void AddInnerSawPoint(DxfReading& r, const std::string& text, const std::string& attribLayer) {
  LatestReference& latest = r.reader.reference;
  InnerSawPoint point{latest.innerX, latest.innerY, text, latest.innerLayer, attribLayer, 0};
  if (!IsLayerZero(point.referenceLayer)) {
    const bool referenceOk =
        OnSawPointLayer(r, point.referenceLayer) || OnContourLayer(r, point.referenceLayer);
    const bool attribOk = IsLayerZero(attribLayer) ? OnSawPointLayer(r, point.referenceLayer)
                                                   : OnSawPointLayer(r, attribLayer);
    if (!referenceOk || !attribOk) return;
    ContourStore& s = r.store;
    ++s.sawPointCount;
    s.sawPointX[s.sawPointCount] = point.x;
    s.sawPointY[s.sawPointCount] = point.y;
    s.sawPointText[s.sawPointCount] = text;
    point.stored = s.sawPointCount;
  }
  r.reader.drawing.blocks[r.reader.block.content].sawPoints.push_back(point);
}

}  // namespace

void ReadInsertEntity(DxfReading& r, std::string_view keyword, int keywordLine) {
  ShowReadingProgress(r);
  ReferenceCall call;
  call.multiple = keyword == "MINSERT";
  call.values.keywordLine = keywordLine;
  ReadGroups(r.groups, [&](const GroupPair& g) { return TakeReferenceGroup(r, call, g); });
  if (call.paperSpace) return;
  // A reference passed over for its layer was never read further: out of the plane it stops
  // nothing, and it places nothing.
  if (call.passedOver && !PlaneSide(call.extrusion)) return;
  call.values.fromBelow = SeenFromBelow(r.groups, call.extrusion, keyword, keywordLine);
  call.values.columns = CopyCount(r, call, call.columnsText, "Spaltenzahl", keywordLine);
  call.values.rows = CopyCount(r, call, call.rowsText, "Zeilenzahl", keywordLine);
  // A MINSERT of a block that holds nothing to place stages no saw point either, as it was
  // never read.
  if (call.stagedPosition && !call.multiple) Stage(r, call);
  Keep(r, call);
  r.reader.reference.layer = r.reader.drawing.layerName;
}

void ReadAttribEntity(DxfReading& r, std::string_view, int) {
  ShowReadingProgress(r);
  LatestReference& reference = r.reader.reference;
  const bool inside = InsideBlock(r.reader.block);
  std::string layer;
  ReadGroups(r.groups, [&](const GroupPair& g) {
    switch (g.code) {
      case 1:
        if (inside && reference.innerPending) {
          reference.innerPending = false;
          MarkCarrier(r);
          AddInnerSawPoint(r, TextOf(r, g.value), layer);
          return false;
        }
        if (!inside && reference.attribPending) {
          ContourStore& s = r.store;
          ++s.sawPointCount;
          s.sawPointText[s.sawPointCount] = TextOf(r, g.value);
          reference.attribPending = false;
          MarkCarrier(r);
          return false;
        }
        break;
      case 8: {
        const LayerValue& value = LayerValueOf(r, g.value);
        layer = value.text;
        r.reader.drawing.layerName = value.name;
        // Inside a block an attribute on layer 0 waits for its reference's layer; in the model
        // space an attribute on layer 0 lies on the layer of its block reference.
        if (inside) return IsLayerZero(layer) || value.sawPoint;
        return value.sawPoint || (IsLayerZero(layer) && OnSawPointLayer(r, reference.layer));
      }
      case 67:
        return common::LeadingNumber(g.value) != 1;
      default:
        break;
    }
    return true;
  });
}

}  // namespace postproc
