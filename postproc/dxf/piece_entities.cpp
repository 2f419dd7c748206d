#include "postproc/dxf/piece_entities.h"

#include <set>
#include <string>
#include <vector>

#include "postproc/curves/curve_fit.h"
#include "postproc/curves/piece_join.h"
#include "postproc/dxf/dxf_values.h"

namespace postproc {

namespace {

enum class LooseKind { Line, Arc, Circle, Ellipse, Spline, Unread };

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
  LooseKind kind = LooseKind::Line;
  std::string keyword;
  int keywordLine = 0;
  bool onContourLayer = false;
  Extrusion extrusion = DEFAULT_EXTRUSION;
  double x10 = 0, y20 = 0, x11 = 0, y21 = 0;
  double radius = 0;  // 40 of ARC and CIRCLE
  double startAngle = 0, endAngle = 0;
  EllipseCurve ellipse;
  SplineCurve spline;
};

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
  const std::string layer = LayerOf(TextOf(r, v));
  e.onContourLayer = layer == r.config.contourLayer;
  if (e.kind == LooseKind::Unread) {
    if (e.onContourLayer) CountUnread(r.reader.tallies, e.keyword);
    return false;  // nothing more of it is needed
  }
  return e.onContourLayer;
}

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
  if (IsExtrusionGroup(g.code)) {
    TakeExtrusion(e.extrusion, g);
    return true;
  }
  if (e.kind == LooseKind::Spline) {
    TakeSplineGroup(r, e.spline, g);
    return true;
  }
  const double number = DxfNumber(g.value);
  const auto coordinate = [&] {
    return CoordinateValue(r.groups, r.reader.settings.unitDivisor, g.value);
  };
  switch (g.code) {
    case 10:
      e.x10 = coordinate();
      break;
    case 20:
      e.y20 = coordinate();
      break;
    case 11:
      e.x11 = coordinate();
      break;
    case 21:
      e.y21 = coordinate();
      break;
    case 40:
      if (e.kind == LooseKind::Ellipse) {
        e.ellipse.ratio = number;
      } else {
        e.radius = coordinate();
      }
      break;
    case 41:
      e.ellipse.startParam = number;
      break;
    case 42:
      e.ellipse.endParam = number;
      break;
    case 50:
      e.startAngle = number;
      break;
    case 51:
      e.endAngle = number;
      break;
    default:
      break;
  }
  return true;
}

Piece Mirrored(const Piece& piece) {
  return Piece{-piece.x1, piece.y1, -piece.x2, piece.y2, -piece.bulge};
}

// The pieces of the entity in the drawing plane. LINE, ELLIPSE and SPLINE are written in world
// coordinates; ARC and CIRCLE in the coordinates of their plane, which for the direction -Z
// have X mirrored.
void CollectPieces(const DxfReading& r, const LooseEntity& e, PieceGroup& group) {
  const bool fromBelow = SeenFromBelow(r.groups, e.extrusion, e.keyword, e.keywordLine);
  const double tolerance = r.reader.settings.joinTolerance;
  std::vector<Piece> pieces;
  switch (e.kind) {
    case LooseKind::Line:
      pieces.push_back(Piece{e.x10, e.y20, e.x11, e.y21, 0});
      break;
    case LooseKind::Arc:
      pieces = fromBelow ? PieceFromArc(-e.x10, e.y20, e.radius, 180 - e.startAngle,
                                        180 - e.endAngle, true)
                         : PieceFromArc(e.x10, e.y20, e.radius, e.startAngle, e.endAngle, false);
      break;
    case LooseKind::Circle:
      if (e.radius > 0) {
        group.circles.push_back(Circle{fromBelow ? -e.x10 : e.x10, e.y20, e.radius});
        ++group.entities;
      }
      return;
    case LooseKind::Ellipse: {
      // Fitted in the plane of the ellipse, where it runs counter-clockwise.
      EllipseCurve curve = e.ellipse;
      const double sign = fromBelow ? -1 : 1;
      curve.cx = sign * e.x10;
      curve.cy = e.y20;
      curve.majorX = sign * e.x11;
      curve.majorY = e.y21;
      pieces = FitBiarcs(curve, tolerance);
      if (fromBelow) {
        for (Piece& piece : pieces) piece = Mirrored(piece);
      }
      break;
    }
    case LooseKind::Spline:
      pieces = FitBiarcs(e.spline, tolerance);
      break;
    case LooseKind::Unread:
      return;
  }
  if (pieces.empty()) return;
  group.pieces.insert(group.pieces.end(), pieces.begin(), pieces.end());
  ++group.entities;
}

}  // namespace

std::vector<std::string_view> LooseKeywords() {
  std::vector<std::string_view> keywords = {"LINE", "ARC", "CIRCLE", "ELLIPSE", "SPLINE"};
  keywords.insert(keywords.end(), UNREAD_TYPES.begin(), UNREAD_TYPES.end());
  return keywords;
}

void ReadLooseEntity(DxfReading& r, std::string_view keyword, int keywordLine) {
  LooseEntity e;
  e.kind = KindOf(keyword);
  e.keyword = keyword;
  e.keywordLine = keywordLine;
  ReadGroups(r.groups, [&](const GroupPair& g) { return TakeGroup(r, e, g); });
  if (!e.onContourLayer || e.kind == LooseKind::Unread) return;
  BlockDefinition& block = r.reader.block;
  const bool inBlock = block.open || block.numbered;
  CollectPieces(r, e, inBlock ? block.pieces : r.reader.drawing.modelPieces);
}

}  // namespace postproc
