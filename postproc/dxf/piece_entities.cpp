/*
 * Reads one entity other than a polyline, group by group, and files it as a LooseOriginal for
 * later joining. TakeGroup receives each group from ReadGroups and passes the layer to TakeLayer
 * and spline data to TakeSplineGroup; a false result ends the reading early. What happens then
 * depends on the layer: contour entities go to the block's or the model space's group, and those
 * on layer 0 of a block are kept apart until a placement decides. Kinds that cannot become pieces
 * are merely counted when they lie on the contour layer.
 */
#include "postproc/dxf/piece_entities.h"

#include <set>
#include <string>
#include <vector>

#include "common/leading_number.h"
#include "postproc/dxf/dxf_values.h"
#include "postproc/dxf/loose_original.h"

namespace postproc {

namespace {

// Entities that may lie on the contour layer without being part of any contour the reader
// takes; they are counted, so that a drawing made only of them says so.
const std::set<std::string> UNREAD_TYPES = {"TEXT",
                                            "MTEXT",
                                            "HATCH",
                                            "DIMENSION",
                                            "ARC_DIMENSION",
                                            "LEADER",
                                            "MULTILEADER",
                                            "MLEADER",
                                            "TOLERANCE",
                                            "3DFACE",
                                            "3DSOLID",
                                            "BODY",
                                            "REGION",
                                            "SURFACE",
                                            "PLANESURFACE",
                                            "EXTRUDEDSURFACE",
                                            "LOFTEDSURFACE",
                                            "REVOLVEDSURFACE",
                                            "SWEPTSURFACE",
                                            "MESH",
                                            "POINT",
                                            "SOLID",
                                            "TRACE",
                                            "XLINE",
                                            "RAY",
                                            "IMAGE",
                                            "WIPEOUT",
                                            "SHAPE",
                                            "HELIX",
                                            "MLINE",
                                            "ACAD_TABLE",
                                            "ATTDEF",
                                            "OLE2FRAME",
                                            "PDFUNDERLAY",
                                            "DWFUNDERLAY",
                                            "DGNUNDERLAY",
                                            "LARGE_RADIAL_DIMENSION"};

// Any other word gives Unread, even one that is not in UNREAD_TYPES, so the caller has to pass
// keywords from LooseKeywords.
LooseKind KindOf(std::string_view keyword) {
  if (keyword == "LINE") return LooseKind::Line;
  if (keyword == "ARC") return LooseKind::Arc;
  if (keyword == "CIRCLE") return LooseKind::Circle;
  if (keyword == "ELLIPSE") return LooseKind::Ellipse;
  if (keyword == "SPLINE") return LooseKind::Spline;
  return LooseKind::Unread;
}

// The groups of one entity as far as they are read.
struct LooseEntity {
  std::string keyword;
  // Kept for SeenFromBelow, which is called when the reader has already moved on to later lines.
  int keywordLine = 0;
  bool onContourLayer = false;
  bool onLayerZeroOfBlock = false;  // layer 0 inside a block: its placement gives its layer
  bool paperSpace = false;
  Extrusion extrusion = DEFAULT_EXTRUSION;
  LooseOriginal original;
};

// A list in the order the types were first met; a new type is appended with count 1.
void CountUnread(ReadingTallies& tallies, const std::string& type) {
  for (auto& [name, count] : tallies.unreadEntities) {
    if (name == type) {
      ++count;
      return;
    }
  }
  tallies.unreadEntities.emplace_back(type, 1);
}

// True while more of the entity is needed.
bool TakeLayer(DxfReading& r, LooseEntity& e, std::string_view v) {
  // The layer decides whether reading goes on. Groups that came before it have already been taken,
  // and for an unwanted layer they are dropped with the entity.
  const LayerValue& layer = LayerValueOf(r, v);
  e.onContourLayer = layer.contour;
  e.onLayerZeroOfBlock = layer.text == "0" && InsideBlock(r.reader.block);
  if (e.original.kind == LooseKind::Unread) {
    // Returning false right after this ends the entity, so it is counted once at most; one without
    // a layer group is not counted.
    if (e.onContourLayer) CountUnread(r.reader.tallies, e.keyword);
    return false;  // nothing more of it is needed
  }
  return e.onContourLayer || e.onLayerZeroOfBlock;
}

// A point arrives as two groups: X opens a new point with Y 0, and the Y that follows completes
// the last one. A Y before any X is passed over. Knots and weights are appended in file order.
void TakeSplineGroup(const DxfReading& r, SplineCurve& s, const GroupPair& g) {
  const double number = DxfNumber(g.value);
  const auto coordinate = [&] {
    return CoordinateValue(r.groups, r.reader.settings.unitDivisor, g.value);
  };
  switch (g.code) {
    case 10:
      s.control.push_back({coordinate(), 0});
      break;
    case 20:
      if (!s.control.empty()) s.control.back().y = coordinate();
      break;
    case 11:
      s.fit.push_back({coordinate(), 0});
      break;
    case 21:
      if (!s.fit.empty()) s.fit.back().y = coordinate();
      break;
    // Tangents are directions: no unit applies.
    case 12:
      // Either half may come first; the one already read is kept, and a missing one stays 0.
      s.startTangent = Point2{number, s.startTangent ? s.startTangent->y : 0};
      break;
    case 22:
      s.startTangent = Point2{s.startTangent ? s.startTangent->x : 0, number};
      break;
    case 13:
      s.endTangent = Point2{number, s.endTangent ? s.endTangent->y : 0};
      break;
    case 23:
      s.endTangent = Point2{s.endTangent ? s.endTangent->x : 0, number};
      break;
    case 40:
      s.knots.push_back(number);
      break;
    case 41:
      s.weights.push_back(number);
      break;
    case 70: {
      // Bit 1 means closed and bit 2 periodic; the other bits are ignored. A value of 11 (1 + 2 +
      // 8) sets both.
      const int flags = SmallInteger(number);
      s.closed = (flags & 1) != 0;
      s.periodic = (flags & 2) != 0;
      break;
    }
    case 71:
      s.degree = SmallInteger(number);
      break;
    default:
      break;
  }
}

bool TakeGroup(DxfReading& r, LooseEntity& e, const GroupPair& g) {
  if (g.code == 8) return TakeLayer(r, e, g.value);
  // Group 67 with value 1 places the entity in paper space; it ends the reading here and
  // ReadLooseEntity then drops the entity.
  if (g.code == 67 && common::LeadingNumber(g.value) == 1) {
    e.paperSpace = true;
    return false;
  }
  // Tested before the spline branch, because a spline can carry an extrusion direction too.
  if (IsExtrusionGroup(g.code)) {
    TakeExtrusion(e.extrusion, g);
    return true;
  }
  LooseOriginal& o = e.original;
  // Splines need their own reading: their points repeat, and 40 and 41 are knots and weights
  // there, not a radius or a parameter.
  if (o.kind == LooseKind::Spline) {
    TakeSplineGroup(r, o.spline, g);
    return true;
  }
  const double number = DxfNumber(g.value);
  // Called for the groups that are lengths, so that the unit is not applied to angles, ratios and
  // ellipse parameters.
  const auto coordinate = [&] {
    return CoordinateValue(r.groups, r.reader.settings.unitDivisor, g.value);
  };
  switch (g.code) {
    case 10:
      o.x10 = coordinate();
      break;
    case 20:
      o.y20 = coordinate();
      break;
    case 11:
      o.x11 = coordinate();
      break;
    case 21:
      o.y21 = coordinate();
      break;
    case 40:
      // For an ellipse 40 is the ratio of the axes and has no unit; for the other kinds it is a
      // radius in drawing units.
      if (o.kind == LooseKind::Ellipse) {
        o.ellipse.ratio = number;
      } else {
        o.radius = coordinate();
      }
      break;
    case 41:
      o.ellipse.startParam = number;
      break;
    case 42:
      o.ellipse.endParam = number;
      break;
    case 50:
      o.startAngle = number;
      break;
    case 51:
      o.endAngle = number;
      break;
    default:
      break;
  }
  return true;
}

// Where a contour-layer entity is joined: with its block's pieces, or the model space's.
void CollectPieces(DxfReading& r, const LooseOriginal& original) {
  // A block counts from its opening and also after it has been numbered; outside both states the
  // entity belongs to the model space.
  BlockDefinition& block = r.reader.block;
  const bool inBlock = block.open || block.numbered;
  PieceGroup& group = inBlock ? block.pieces : r.reader.drawing.modelPieces;
  group.originals.push_back(original);
}

}  // namespace

// The views point at string literals and at the strings of the static set, so they stay valid
// after the return.
std::vector<std::string_view> LooseKeywords() {
  std::vector<std::string_view> keywords = {"LINE", "ARC", "CIRCLE", "ELLIPSE", "SPLINE"};
  keywords.insert(keywords.end(), UNREAD_TYPES.begin(), UNREAD_TYPES.end());
  return keywords;
}

void ReadLooseEntity(DxfReading& r, std::string_view keyword, int keywordLine) {
  LooseEntity e;
  // Kind and keyword are taken before any group is read, because the view passed in may end with
  // the next item.
  e.original.kind = KindOf(keyword);
  e.keyword = keyword;
  e.keywordLine = keywordLine;
  ReadGroups(r.groups, [&](const GroupPair& g) { return TakeGroup(r, e, g); });
  if (e.paperSpace || e.original.kind == LooseKind::Unread) return;
  if (e.onContourLayer) {
    // Judged after the groups, when the extrusion is complete. A contour entity tilted out of the
    // plane stops the run here, unlike one on layer 0 below.
    e.original.fromBelow = SeenFromBelow(r.groups, e.extrusion, e.keyword, e.keywordLine);
    CollectPieces(r, e.original);
    if (InsideBlock(r.reader.block)) {
      // Kept a second time under the block's content, beside the group CollectPieces chose.
      r.reader.drawing.blocks[r.reader.block.content].pieces.push_back(e.original);
    }
  } else if (e.onLayerZeroOfBlock) {
    // A tilted entity on layer 0 is passed over: it is a contour only where a placement on the
    // contour layer makes it one.
    const std::optional<bool> fromBelow = PlaneSide(e.extrusion);
    if (!fromBelow) return;
    e.original.fromBelow = *fromBelow;
    // Kept apart from the contour pieces, since these count only when a placement supplies the
    // contour layer.
    r.reader.drawing.blocks[r.reader.block.content].layerZeroPieces.push_back(e.original);
  }
}

}  // namespace postproc
