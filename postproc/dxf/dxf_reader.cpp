#include "postproc/dxf/dxf_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "common/channels.h"
#include "common/cp437_text.h"
#include "common/leading_number.h"
#include "common/number_text.h"
#include "common/run_error.h"
#include "platform/console/console.h"
#include "postproc/dxf/drawing_text.h"
#include "postproc/dxf/dxf_number.h"
#include "postproc/core/geometry.h"
#include "postproc/dxf/piece_reader.h"
#include "postproc/dxf/reader_values.h"

namespace postproc {

namespace {

enum class EntityKind {
  None,
  Vertex,
  Reference,
  Polyline,
  LwPolyline,
  Attribute,
  Block,
  Placement
};

// Values of one call, set at its start.
struct EntityCall {
  EntityKind kind = EntityKind::None;
  float insertScaleX = 1;
  float insertScaleY = 1;
  float insertRotation = 0;
  bool more = true;
  int matchedBlock = 0;
  std::string referencedName;
  int keywordLine = 0;
  // A LWPOLYLINE's 20 and 42 belong to the vertex its last 10 started.
  bool vertexStarted = false;
  bool storedPolyline = false;  // this POLYLINE or LWPOLYLINE is on the contour layer
  bool stagedPosition = false;  // this reference staged a saw point position
  Extrusion extrusion = DEFAULT_EXTRUSION;
};

constexpr std::size_t KEYWORD_COLUMNS = 9;
// A polyline whose last vertex lies this close to its first is closed (mm).
constexpr float CLOSING_DISTANCE = 0.001f;
constexpr std::size_t LAYER_COLUMNS = 6;

std::string Place(const Pravix& p, int line) { return ReaderPlace(p, line); }

// The value as a single; the text is copied only for the message of one it cannot hold.
float Single(const Pravix& p, double value, std::string_view v) {
  if (common::FitsSingle(value)) return static_cast<float>(value);
  return SingleValue(p, value, std::string(v));
}

float Number(const Pravix& p, std::string_view v) { return Single(p, DxfNumber(v), v); }

float Coordinate(const Pravix& p, std::string_view v) {
  return Single(p, DxfNumber(v) / p.reader.unitDivisor, v);
}

// Keywords are compared on their first nine characters, so a longer line never matches; the
// newer LWPOLYLINE is compared whole.
// A block's loose pieces are joined where its definition ends: at its ENDBLK, or at the
// next BLOCK when the ENDBLK is missing.
EntityKind KindOfKeyword(Pravix& p, const std::string& line) {
  ReaderState& reader = p.reader;
  const std::string_view head = std::string_view(line).substr(0, KEYWORD_COLUMNS);
  if (head == "BLOCK" || head == "ENDBLK") StoreBlockPieces(p);
  if (head == "BLOCK") {
    reader.blockOpen = true;
    reader.insideNumberedBlock = false;
    reader.blockBaseX[reader.blockCount + 1] = 0;
    reader.blockBaseY[reader.blockCount + 1] = 0;
    return EntityKind::Block;
  }
  if (head == "ENDBLK") {
    reader.blockOpen = false;
    reader.insideNumberedBlock = false;
    return EntityKind::None;
  }
  if (head == "POLYLINE") return EntityKind::Polyline;
  if (head == "VERTEX") return EntityKind::Vertex;
  if (head == "INSERT") return EntityKind::Reference;
  if (head == "ATTRIB") return EntityKind::Attribute;
  if (line == "LWPOLYLINE") return EntityKind::LwPolyline;
  return EntityKind::None;
}

// Every keyword but VERTEX, and the SEQEND, ENDSEC or EOF that follow the last vertex, end
// the vertex sequence of a POLYLINE.
bool EndsVertexSequence(const std::string& line) {
  const std::string_view head = std::string_view(line).substr(0, KEYWORD_COLUMNS);
  for (const char* keyword :
       {"SEQEND", "ENDSEC", "EOF", "BLOCK", "ENDBLK", "POLYLINE", "INSERT", "ATTRIB"}) {
    if (head == keyword) return true;
  }
  return line == "LWPOLYLINE";
}

void ShowProgress(Pravix& p) {
  p.reader.progress.Show(p.console, p.store.pointCount + p.store.sawPointCount);
}

bool IsVertexLine(const EntityCall& call) {
  return call.kind == EntityKind::Vertex ||
         (call.kind == EntityKind::LwPolyline && call.vertexStarted);
}

// --- actions of the group table ---

void AppendVertex(Pravix& p, EntityCall& call, std::string_view v) {
  ContourStore& s = p.store;
  ++s.pointCount;
  s.pointPolyline[s.pointCount] = s.polylineCount;
  s.pointX[s.pointCount] = Coordinate(p, v);
  s.pointBulge[s.pointCount] = 0;
  call.vertexStarted = true;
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

void StorePolyline(Pravix& p) {
  ContourStore& s = p.store;
  ReaderState& r = p.reader;
  ++s.polylineCount;
  s.polylineFlags[s.polylineCount] = 0;
  if (r.blockOpen) {
    ++r.blockCount;
    r.blockNumbers.Add(r.blockName[r.blockCount], r.blockCount);
    r.blockOpen = false;
    r.insideNumberedBlock = true;
    r.blockFirstPolyline[r.blockCount] = s.polylineCount;
    r.blockPlaced[r.blockCount] = false;
  }
  r.blockLastPolyline[r.blockCount] = s.polylineCount;
  if (r.insideNumberedBlock) r.blockEndPolyline[r.blockCount] = s.polylineCount;
  r.unfinishedPolyline = s.polylineCount;
  r.unfinishedFromBelow = false;
}

void TakeLayer(Pravix& p, EntityCall& call, const std::string& v) {
  ReaderState& r = p.reader;
  r.layerName.assign(v, 0, LAYER_COLUMNS);
  const bool onContourLayer = r.layerName == p.config.contourLayer;
  switch (call.kind) {
    case EntityKind::Vertex:
      if (!onContourLayer) call.more = false;
      break;
    case EntityKind::Polyline:
    case EntityKind::LwPolyline:
      if (onContourLayer) {
        StorePolyline(p);
        call.storedPolyline = true;
      } else {
        call.more = false;
      }
      break;
    case EntityKind::Attribute:
      // An attribute on layer 0 lies on the layer of its block reference, as a block's
      // contents on layer 0 do.
      if (r.layerName != p.config.sawPointLayer &&
          !(v == "0" && r.referenceLayer == p.config.sawPointLayer)) {
        call.more = false;
      }
      break;
    default:
      break;
  }
}

void MatchBlockName(Pravix& p, EntityCall& call, const std::string& v) {
  const ReaderState& r = p.reader;
  const int matched = r.blockNumbers.LastOf(v);
  if (matched > 0) {
    call.matchedBlock = matched;
    call.kind = EntityKind::Placement;
    call.referencedName = v;
  }
  if (call.kind == EntityKind::Reference && r.layerName != p.config.sawPointLayer &&
      r.layerName != p.config.contourLayer) {
    call.more = false;
    ++p.reader.otherLayerReferences;
  }
}

void AddSawPoint(Pravix& p, EntityCall& call, const std::string& v) {
  ContourStore& s = p.store;
  ++s.sawPointCount;
  s.sawPointText[s.sawPointCount] = v;
  call.more = false;
  p.reader.attribPending = false;
}

void TakeBulge(Pravix& p, std::string_view v) {
  ContourStore& s = p.store;
  if (s.pointCount < 1) return;  // element 0 is never written
  float bulge = Number(p, v);
  if (std::fabs(bulge) < p.config.minBulge) bulge = 0;
  s.pointBulge[s.pointCount] = bulge;
}

void TakeFlags(Pravix& p, EntityCall& call, std::string_view v) {
  ContourStore& s = p.store;
  if (call.kind == EntityKind::Vertex) {
    if (common::LeadingNumber(v) == 16) {
      DiscardVertex(s);
      call.more = false;
    }
    return;
  }
  const int flags = SmallInteger(common::LeadingNumber(v));
  if (s.polylineCount >= 1) s.polylineFlags[s.polylineCount] = flags;
  if ((flags & 1) != 0) ++p.store.closedCount;
}

// One group code and its value, by the rows of the action table in their order.
void ActOnGroup(Pravix& p, EntityCall& call, int code, std::string_view v) {
  ContourStore& s = p.store;
  ReaderState& r = p.reader;
  const EntityKind kind = call.kind;
  switch (code) {
    case 1:
      if (kind == EntityKind::Attribute && r.attribPending) {
        AddSawPoint(p, call, DrawingTextToCp437(r.header, std::string(v)));
      }
      break;
    case 2:
      if (kind == EntityKind::Block) {
        r.blockName[r.blockCount + 1] = DrawingTextToCp437(r.header, std::string(v));
      }
      if (kind == EntityKind::Reference) {
        MatchBlockName(p, call, DrawingTextToCp437(r.header, std::string(v)));
      }
      break;
    case 8:
      TakeLayer(p, call, DrawingTextToCp437(r.header, std::string(v)));
      break;
    case 10:
      if (kind == EntityKind::Vertex || kind == EntityKind::LwPolyline) AppendVertex(p, call, v);
      if (kind == EntityKind::Reference) {
        s.sawPointX[s.sawPointCount + 1] = Coordinate(p, v);
        r.attribPending = true;
        call.stagedPosition = true;
      }
      if (kind == EntityKind::Placement) r.insertX = Coordinate(p, v);
      if (kind == EntityKind::Block) r.blockBaseX[r.blockCount + 1] = Coordinate(p, v);
      break;
    case 20:
      if (IsVertexLine(call) && s.pointCount >= 1) s.pointY[s.pointCount] = Coordinate(p, v);
      if (kind == EntityKind::Reference) s.sawPointY[s.sawPointCount + 1] = Coordinate(p, v);
      if (kind == EntityKind::Block) r.blockBaseY[r.blockCount + 1] = Coordinate(p, v);
      // Ends a block header after its base point, and everything inside a block before the
      // block's first contour polyline.
      if (r.blockOpen) call.more = false;
      if (kind == EntityKind::Placement) r.insertY = Coordinate(p, v);
      break;
    case 41:
      if (kind == EntityKind::Placement) call.insertScaleX = Number(p, v);
      break;
    case 42:
      if (IsVertexLine(call)) TakeBulge(p, v);
      if (kind == EntityKind::Placement) call.insertScaleY = Number(p, v);
      break;
    case 50:
      if (kind == EntityKind::Placement) call.insertRotation = Number(p, v);
      break;
    case 70:
      if (kind == EntityKind::Vertex || kind == EntityKind::Polyline ||
          kind == EntityKind::LwPolyline) {
        TakeFlags(p, call, v);
      }
      break;
    case 210:
    case 220:
    case 230:
      call.extrusion[static_cast<std::size_t>(code / 10 - 21)] = v;
      break;
    default:
      break;
  }
}

// --- after the group loop ---

// Negation without a negative zero, which would show as "-0.00" in the program.
float Negated(float value) { return 0.0f - value; }

bool SeenFromBelow(const Pravix& p, const EntityCall& call, const std::string& keyword) {
  return SeenFromBelow(p, call.extrusion, keyword, call.keywordLine);
}

// The polyline's vertices are the last ones stored, from the returned index to pointCount;
// none when the returned index is above pointCount.
int FirstVertexOfLast(const ContourStore& s, int polyline) {
  int first = s.pointCount + 1;
  while (first > 1 && s.pointPolyline[first - 1] == polyline) --first;
  return first;
}

// Once all its vertices are in: a polyline seen from below is mirrored into the plane, and an
// open one whose last vertex repeats its first (in mm, before any block placement) is closed
// without that vertex. The segment into the repeated vertex keeps its bulge on the vertex
// before it, where it now describes the closing segment.
void FinishPolyline(Pravix& p) {
  ReaderState& r = p.reader;
  ContourStore& s = p.store;
  const int polyline = r.unfinishedPolyline;
  r.unfinishedPolyline = 0;
  if (polyline == 0) return;
  const int first = FirstVertexOfLast(s, polyline);
  const int last = s.pointCount;
  if (r.unfinishedFromBelow) {
    for (int k = first; k <= last; ++k) {
      s.pointX[k] = Negated(s.pointX[k]);
      s.pointBulge[k] = Negated(s.pointBulge[k]);
    }
  }
  if (last - first < 2 || IsClosedPolyline(s, polyline)) return;
  if (PointDistance(VertexPoint(s, first), VertexPoint(s, last)) > CLOSING_DISTANCE) return;
  DiscardVertex(s);
  s.polylineFlags[polyline] = s.polylineFlags[polyline] | 1;
  ++s.closedCount;
}

// The lowest index of a vertex of polyline `first` or a later one (pointCount + 1 for none):
// polyline numbers never fall from one vertex to the next, so halving finds it.
int FirstVertexFrom(const ContourStore& s, int first) {
  int low = 1;
  int high = s.pointCount + 1;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (s.pointPolyline[middle] < first) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

// An attribute inside a block definition moves every saw point by the last insertion point.
void ShiftSawPoints(Pravix& p) {
  ContourStore& s = p.store;
  for (int i = 1; i <= s.sawPointCount; ++i) {
    s.sawPointX[i] = s.sawPointX[i] + p.reader.insertX;
    s.sawPointY[i] = s.sawPointY[i] + p.reader.insertY;
  }
}

// Puts the block's base point on the insertion point, scales the vertices of the placed
// block's own polylines and turns them about it; a mirrored placement turns their arcs the
// other way. The store holds one copy of a block, so it can be placed once.
void PlaceBlock(Pravix& p, const EntityCall& call, bool fromBelow) {
  ContourStore& s = p.store;
  ReaderState& r = p.reader;
  const int block = call.matchedBlock;
  if (r.blockOpen) {
    r.blockNumbers.Remove(r.blockName[block], block);
    r.blockName[block] = r.blockName[r.blockCount];
    r.blockNumbers.Add(r.blockName[block], block);
  }
  if (r.blockPlaced[block]) {
    throw common::RunError("Konturblock " + call.referencedName +
                           common::Cp437(" mehrfach eingefügt (nur einmal möglich): ") +
                           Place(p, call.keywordLine));
  }
  r.blockPlaced[block] = true;

  // Seen from below, the insertion point and the turned block are mirrored into the plane.
  const PlanePoint insertion{r.insertX, r.insertY};
  const float bx = r.blockBaseX[block];
  const float by = r.blockBaseY[block];
  const bool mirrored =
      (static_cast<double>(call.insertScaleX) * call.insertScaleY < 0) != fromBelow;
  // The block's own vertices stand together.
  for (int k = FirstVertexFrom(s, r.blockFirstPolyline[block]);
       k <= s.pointCount && s.pointPolyline[k] <= r.blockEndPolyline[block]; ++k) {
    PlanePoint vertex{(s.pointX[k] - bx) * call.insertScaleX + insertion.x,
                      (s.pointY[k] - by) * call.insertScaleY + insertion.y};
    if (call.insertRotation != 0) {
      const float d = PointDistance(insertion, vertex);
      const float a = DirectionAngle(insertion, vertex);
      vertex = PointOnCircle(insertion, call.insertRotation * PI / 180 + a, d);
    }
    s.pointX[k] = fromBelow ? Negated(vertex.x) : vertex.x;
    s.pointY[k] = vertex.y;
    if (mirrored) s.pointBulge[k] = Negated(s.pointBulge[k]);
  }
}

// What an entity does once its groups are read: its extrusion direction takes it into the
// drawing plane, a LWPOLYLINE is complete, a placement moves its block, and a reference leaves
// its layer to the attributes that follow it.
void FinishEntity(Pravix& p, const EntityCall& call, const std::string& keyword) {
  ContourStore& s = p.store;
  ReaderState& r = p.reader;
  switch (call.kind) {
    case EntityKind::Polyline:
      if (call.storedPolyline) r.unfinishedFromBelow = SeenFromBelow(p, call, keyword);
      break;
    case EntityKind::LwPolyline:
      if (call.storedPolyline) {
        r.unfinishedFromBelow = SeenFromBelow(p, call, keyword);
        FinishPolyline(p);
      }
      break;
    case EntityKind::Reference:
      if (SeenFromBelow(p, call, keyword) && call.stagedPosition) {
        s.sawPointX[s.sawPointCount + 1] = Negated(s.sawPointX[s.sawPointCount + 1]);
      }
      r.referenceLayer = r.layerName;
      break;
    case EntityKind::Placement:
      PlaceBlock(p, call, SeenFromBelow(p, call, keyword));
      r.referenceLayer = r.layerName;
      break;
    default:
      break;
  }
}

}  // namespace

void ResetReader(Pravix& p) {
  p.reader.blockOpen = false;
  p.reader.blockCount = 0;
  p.reader.blockNumbers.Clear();
  p.reader.insideNumberedBlock = false;
  p.store.closedCount = 0;
  p.reader.attribPending = false;
  p.reader.unfinishedPolyline = 0;
  p.reader.progress.Reset();
  p.dxfLine.clear();
}

void FinishReading(Pravix& p) {
  if (PiecesWaiting(p.reader)) {
    // The joined polylines come after the last one read, which must be complete first.
    if (p.reader.unfinishedPolyline != 0) FinishPolyline(p);
    StoreBlockPieces(p);
    StoreModelPieces(p);
  }
  p.reader.readingFinished = true;
}

void ReadDxfEntity(Pravix& p, const std::string& line) {
  if (p.reader.unfinishedPolyline != 0 && EndsVertexSequence(line)) FinishPolyline(p);
  EntityCall call;
  call.kind = KindOfKeyword(p, line);
  if (call.kind == EntityKind::None) {
    ReadLooseEntity(p, line);
    return;
  }
  call.keywordLine = p.channels.LineNumber(INPUT_CHANNEL);
  ShowProgress(p);

  while (call.more) {
    const int code = SmallInteger(DxfNumber(p.channels.ReadItemView(INPUT_CHANNEL)));
    if (code <= 0) break;
    ActOnGroup(p, call, code, p.channels.ReadItemView(INPUT_CHANNEL));
  }

  if (call.kind == EntityKind::Attribute && p.reader.blockOpen) ShiftSawPoints(p);
  FinishEntity(p, call, line);
}

}  // namespace postproc
