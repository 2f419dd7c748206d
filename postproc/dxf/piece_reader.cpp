/*
 * Reads loose entities straight from the input channel, turns them into pieces at once and later
 * joins the pieces into polylines in the contour store. ReadLooseEntity collects the groups of one
 * entity, and CollectPieces converts it and adds it to the waiting pieces of the open block or of
 * the model space. StoreBlockPieces and StoreModelPieces then join what is waiting, append the
 * polylines and update the block's polyline range. Both groups live in the reader state, and
 * joining empties them, so nothing is stored twice.
 */
#include "postproc/dxf/piece_reader.h"

#include <cmath>
#include <set>

#include "common/channels.h"
#include "common/cp437_text.h"
#include "common/leading_number.h"
#include "postproc/curves/curve_fit.h"
#include "postproc/dxf/drawing_text.h"
#include "postproc/dxf/dxf_number.h"
#include "postproc/curves/piece_join.h"
#include "postproc/dxf/reader_values.h"

namespace postproc {

namespace {

// Unread stands for known entities that are counted but give no pieces.
enum class LooseKind { Line, Arc, Circle, Ellipse, Spline, Unread };

// Layer names are compared by their first six characters: KONTUR_2 is cut to KONTUR and matches a
// contour layer of that name. A longer configured name can match nothing.
constexpr std::size_t LAYER_COLUMNS = 6;
// Gaps between open ends up to this wide (mm) are reported as the likely reason of a stop.
constexpr double GAP_REACH = 1.0;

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

// False means the line is no entity handled here, and `kind` is then left as it was.
bool KindOf(const std::string& line, LooseKind& kind) {
  if (line == "LINE") {
    kind = LooseKind::Line;
  } else if (line == "ARC") {
    kind = LooseKind::Arc;
  } else if (line == "CIRCLE") {
    kind = LooseKind::Circle;
  } else if (line == "ELLIPSE") {
    kind = LooseKind::Ellipse;
  } else if (line == "SPLINE") {
    kind = LooseKind::Spline;
  } else if (UNREAD_TYPES.count(line) != 0) {
    kind = LooseKind::Unread;
  } else {
    return false;
  }
  return true;
}

// The groups of one entity as far as they are read.
struct LooseEntity {
  LooseKind kind = LooseKind::Line;
  std::string keyword;
  int keywordLine = 0;
  // Cleared by TakeLayer as soon as the rest of the entity is of no use; ReadLooseEntity stops on
  // it.
  bool more = true;
  bool onContourLayer = false;
  // The three components as text, with the default direction standing for any that are not given.
  Extrusion extrusion = DEFAULT_EXTRUSION;
  // Named after their group codes, as the meaning depends on the kind: the two ends of a line, the
  // centre of an arc or circle in the first pair, the centre and major axis of an ellipse.
  double x10 = 0, y20 = 0, x11 = 0, y21 = 0;
  double radius = 0;  // 40 of ARC and CIRCLE
  double startAngle = 0, endAngle = 0;
  EllipseCurve ellipse;
  SplineCurve spline;
};

// The types stay in the order they were first met, each with its count.
void CountUnread(ReaderState& r, const std::string& type) {
  for (auto& [name, count] : r.unreadEntities) {
    if (name == type) {
      ++count;
      return;
    }
  }
  r.unreadEntities.emplace_back(type, 1);
}

void TakeLayer(Pravix& p, LooseEntity& e, const std::string& v) {
  // Converted before it is cut, so that a character of several UTF-8 bytes takes one column and is
  // not split.
  const std::string layer = DrawingTextToCp437(p.reader.header, v).substr(0, LAYER_COLUMNS);
  e.onContourLayer = layer == p.config.contourLayer;
  if (e.kind == LooseKind::Unread) {
    if (e.onContourLayer) CountUnread(p.reader, e.keyword);
    // Cleared on any layer, so an unread entity is counted once at most and its geometry is not
    // looked at.
    e.more = false;  // nothing more of it is needed
  } else if (!e.onContourLayer) {
    e.more = false;
  }
}

// Points come as an X group followed by a Y group: X appends a point with Y 0, and Y completes the
// last one. A Y with no point before it is ignored.
void ActOnSplineGroup(const Pravix& p, SplineCurve& s, int code, const std::string& v) {
  const double number = DxfNumber(v);
  switch (code) {
    case 10:
      s.control.push_back({CoordinateValue(p, v), 0});
      break;
    case 20:
      if (!s.control.empty()) s.control.back().y = CoordinateValue(p, v);
      break;
    case 11:
      s.fit.push_back({CoordinateValue(p, v), 0});
      break;
    case 21:
      if (!s.fit.empty()) s.fit.back().y = CoordinateValue(p, v);
      break;
    // Tangents are directions: no unit applies.
    case 12:
      // The half not given yet is 0, and one already read is kept, so the two may come in either
      // order.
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
      // The group repeats, once for each knot, so the order in the file becomes the order of the
      // vector.
      s.knots.push_back(number);
      break;
    case 41:
      s.weights.push_back(number);
      break;
    case 70: {
      // Only bits 1 and 2 are looked at: 11 (1 + 2 + 8) gives closed and periodic, 8 gives
      // neither.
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

// Layer and extrusion are handled first because they apply to splines as well; after that a spline
// takes its own meaning of the codes.
void ActOnGroup(Pravix& p, LooseEntity& e, int code, const std::string& v) {
  if (code == 8) {
    TakeLayer(p, e, v);
    return;
  }
  if (code == 210 || code == 220 || code == 230) {
    // The code gives the index: 210 / 10 - 21 = 0 for X, 220 gives 1 for Y and 230 gives 2 for Z.
    e.extrusion[static_cast<std::size_t>(code / 10 - 21)] = v;
    return;
  }
  if (e.kind == LooseKind::Spline) {
    ActOnSplineGroup(p, e.spline, code, v);
    return;
  }
  const double number = DxfNumber(v);
  switch (code) {
    case 10:
      e.x10 = CoordinateValue(p, v);
      break;
    case 20:
      e.y20 = CoordinateValue(p, v);
      break;
    case 11:
      e.x11 = CoordinateValue(p, v);
      break;
    case 21:
      e.y21 = CoordinateValue(p, v);
      break;
    case 40:
      // The axis ratio of an ellipse must stay free of the unit, whereas a radius is a length and
      // is converted.
      if (e.kind == LooseKind::Ellipse) {
        e.ellipse.ratio = number;
      } else {
        e.radius = CoordinateValue(p, v);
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
}

// The ends keep their order, so the arc turns the other way after mirroring and the bulge changes
// sign.
Piece Mirrored(const Piece& piece) {
  return Piece{-piece.x1, piece.y1, -piece.x2, piece.y2, -piece.bulge};
}

// The pieces of the entity in the drawing plane. LINE, ELLIPSE and SPLINE are written in world
// coordinates; ARC and CIRCLE in the coordinates of their plane, which for the direction -Z
// have X mirrored.
void CollectPieces(Pravix& p, const LooseEntity& e, PieceGroup& group) {
  // Asked before the kind is looked at, so the plane of each entity arriving here is checked,
  // including those whose coordinates need no mirroring.
  const bool fromBelow = SeenFromBelow(p, e.extrusion, e.keyword, e.keywordLine);
  const double tolerance = p.reader.joinTolerance;
  std::vector<Piece> pieces;
  switch (e.kind) {
    case LooseKind::Line:
      pieces.push_back(Piece{e.x10, e.y20, e.x11, e.y21, 0});
      break;
    case LooseKind::Arc:
      // From below an angle a becomes 180 - a and the turn is reversed: 30 to 120 degrees turns
      // into 150 to 60.
      pieces = fromBelow ? PieceFromArc(-e.x10, e.y20, e.radius, 180 - e.startAngle,
                                        180 - e.endAngle, true)
                         : PieceFromArc(e.x10, e.y20, e.radius, e.startAngle, e.endAngle, false);
      break;
    case LooseKind::Circle:
      if (e.radius > 0) {
        // A circle is closed already and has no ends to join, so it waits beside the pieces and
        // returns early, counting itself as an entity.
        group.circles.push_back(Circle{fromBelow ? -e.x10 : e.x10, e.y20, e.radius});
        ++group.entities;
      }
      return;
    case LooseKind::Ellipse: {
      // Fitted in the plane of the ellipse, where it runs counter-clockwise.
      EllipseCurve curve = e.ellipse;
      // Negating X of both centre and major axis moves the ellipse into the plane seen from below;
      // the fitted pieces are mirrored back afterwards.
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
      // Spline points are world coordinates, so the direction makes no difference to them.
      pieces = FitBiarcs(e.spline, tolerance);
      break;
    case LooseKind::Unread:
      return;
  }
  // An entity that gives no piece, such as one whose fit comes back empty, is not counted as
  // joined.
  if (pieces.empty()) return;
  group.pieces.insert(group.pieces.end(), pieces.begin(), pieces.end());
  ++group.entities;
}

// Bulges smaller in amount than the configured minimum become straight lines. The test uses the
// single-precision value that is stored, and one equal to the minimum is kept.
float BulgeOf(const Pravix& p, double bulge) {
  const float b = static_cast<float>(bulge);
  return std::fabs(b) < p.config.minBulge ? 0.0f : b;
}

// Appended to the store like a polyline read with its vertices: closed with flags 1.
void StoreJoinedPolyline(Pravix& p, const JoinedPolyline& polyline) {
  ContourStore& s = p.store;
  // Counters are raised before they are used as an index, so the current count is the index of the
  // newest entry. The points of a polyline lie in one run, each pointing back to it.
  ++s.polylineCount;
  s.polylineFlags[s.polylineCount] = polyline.closed ? 1 : 0;
  if (polyline.closed) ++s.closedCount;
  for (const JoinedVertex& v : polyline.vertices) {
    ++s.pointCount;
    s.pointPolyline[s.pointCount] = s.polylineCount;
    s.pointX[s.pointCount] = static_cast<float>(v.x);
    s.pointY[s.pointCount] = static_cast<float>(v.y);
    s.pointBulge[s.pointCount] = BulgeOf(p, v.bulge);
  }
}

// The chains in the order of their first piece, then the circles in the order read.
std::vector<JoinedPolyline> JoinGroup(ReaderState& r, PieceGroup& group) {
  std::vector<JoinedPolyline> polylines = JoinPieces(group.pieces, r.joinTolerance);
  // The gap search gets 0 in place of a tolerance that is infinite, not a number or not positive;
  // JoinPieces above receives the value as it is.
  const double tolerance =
      std::isfinite(r.joinTolerance) && r.joinTolerance > 0 ? r.joinTolerance : 0;
  const std::optional<JoinGap> gap = NarrowestGap(polylines, tolerance, GAP_REACH);
  // The narrowest gap over all groups joined so far; on a tie the earlier one stays. Circles are
  // added after this and take no part in it.
  if (gap && (!r.narrowestGap || gap->distance < r.narrowestGap->distance)) r.narrowestGap = gap;
  for (const Circle& c : group.circles) polylines.push_back(CircleAsPolyline(c.cx, c.cy, c.r));
  r.joinedEntities += group.entities;
  // Emptied once joined, so that PiecesWaiting no longer reports the group and a second call
  // stores nothing.
  group = PieceGroup{};
  return polylines;
}

bool IsEmpty(const PieceGroup& group) { return group.pieces.empty() && group.circles.empty(); }

}  // namespace

// True while pieces or circles have been read but not yet joined and stored.
bool PiecesWaiting(const ReaderState& reader) {
  return !IsEmpty(reader.blockPieces) || !IsEmpty(reader.modelPieces);
}

// False leaves the channel untouched, so the caller can try the line as something else. True means
// the entity was dealt with, even if it was dropped for its layer.
bool ReadLooseEntity(Pravix& p, const std::string& line) {
  LooseEntity e;
  if (!KindOf(line, e.kind)) return false;
  e.keyword = line;
  // Taken before any group is read, while the channel still stands at the keyword.
  e.keywordLine = p.channels.LineNumber(INPUT_CHANNEL);
  while (e.more) {
    const int code = SmallInteger(DxfNumber(p.channels.ReadItem(INPUT_CHANNEL)));
    // The code has been consumed but its value has not: after a 0 the next item is the keyword of
    // the following entity. An item that is no number is expected to end the entity the same way.
    if (code <= 0) break;
    ActOnGroup(p, e, code, p.channels.ReadItem(INPUT_CHANNEL));
  }
  // `onContourLayer` starts false, so an entity without a layer group is dropped too.
  if (!e.onContourLayer || e.kind == LooseKind::Unread) return true;
  ReaderState& r = p.reader;
  // The block's pieces are kept from those of the model space, since contours are joined within
  // one group.
  const bool inBlock = r.blockOpen || r.insideNumberedBlock;
  CollectPieces(p, e, inBlock ? r.blockPieces : r.modelPieces);
  return true;
}

void StoreBlockPieces(Pravix& p) {
  ReaderState& r = p.reader;
  // A block without pieces must not be numbered here, so it is left as it stands.
  if (IsEmpty(r.blockPieces)) return;
  const std::vector<JoinedPolyline> polylines = JoinGroup(r, r.blockPieces);
  for (const JoinedPolyline& polyline : polylines) {
    // Skipped before the numbering, so an empty chain cannot number a block.
    if (polyline.vertices.empty()) continue;
    // The block's first contour numbers it, as its first contour polyline would.
    if (r.blockOpen) {
      // Runs for the first polyline alone, as `blockOpen` is cleared here. The name must already
      // stand in the slot after the last numbered block.
      ++r.blockCount;
      r.blockNumbers.Add(r.blockName[r.blockCount], r.blockCount);
      r.blockOpen = false;
      r.insideNumberedBlock = true;
      // Set before the polyline is stored, hence the + 1. With 4 polylines in the store and 2
      // joined ones, the block starts at 5 and its last and end entries finish at 6.
      r.blockFirstPolyline[r.blockCount] = p.store.polylineCount + 1;
      r.blockPlaced[r.blockCount] = false;
    }
    StoreJoinedPolyline(p, polyline);
    ++r.joinedPolylines;
    r.blockLastPolyline[r.blockCount] = p.store.polylineCount;
    r.blockEndPolyline[r.blockCount] = p.store.polylineCount;
  }
}

// Works like StoreBlockPieces but numbers no block. The last polyline of the current block entry
// moves up with each one stored, while its end entry stays, which keeps the block's own polylines
// apart from those added here.
void StoreModelPieces(Pravix& p) {
  ReaderState& r = p.reader;
  if (IsEmpty(r.modelPieces)) return;
  for (const JoinedPolyline& polyline : JoinGroup(r, r.modelPieces)) {
    if (polyline.vertices.empty()) continue;
    StoreJoinedPolyline(p, polyline);
    ++r.joinedPolylines;
    r.blockLastPolyline[r.blockCount] = p.store.polylineCount;
  }
}

}  // namespace postproc
