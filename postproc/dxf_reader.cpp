/*
 * Reads one DXF entity after its keyword line and files its contour vertices, polylines, blocks
 * and saw points in the store. ReadDxfEntity classifies the keyword, then hands each pair of group
 * code and value to ActOnGroup until the entity ends or an action clears `more`. Facts about a
 * single entity live in EntityCall; what must outlast it, such as the open block, the layer name
 * and a pending saw point, lives in ReaderState, which ResetReader prepares. The store's lists
 * count from 1, and the actions rely on the layer (group 8) arriving before names, coordinates and
 * flags.
 */
#include "postproc/dxf_reader.h"

#include <algorithm>
#include <cmath>

#include "common/channels.h"
#include "common/leading_number.h"
#include "common/number_text.h"
#include "common/run_error.h"
#include "platform/console/console.h"
#include "postproc/geometry.h"

namespace postproc {

namespace {

// Placement comes from no keyword: a Reference turns into it once its name matches a numbered
// block, and from then on its groups set the insertion instead of a saw point.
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
};

constexpr std::size_t KEYWORD_COLUMNS = 9;
// Layer names are cut to this length before they are compared, so layers that differ only from the
// seventh character on count as the same one.
constexpr std::size_t LAYER_COLUMNS = 6;
constexpr int PROGRESS_ROW = 10;
constexpr int PROGRESS_COLUMN = 15;
const char* const PROGRESS_PATTERN = "...  lese Zeile #####    ... Abbruch mit <END>";

std::string Place(const Pravix& p, int line) {
  return p.channels.Name(INPUT_CHANNEL) + ", Zeile " + std::to_string(line);
}

[[noreturn]] void StopAtCapacity(const Pravix& p, const std::string& what, int capacity) {
  throw common::RunError("Zu viele " + what + " (max. " + std::to_string(capacity) +
                         "): " + Place(p, p.channels.LineNumber(INPUT_CHANNEL)));
}

// Whole numbers are 16-bit, as the DOS program kept them.
int SmallInteger(double value) {
  // Clamping instead of wrapping keeps 70000 at 32767, so an oversized group code cannot pass for
  // a small one.
  return static_cast<int>(std::clamp<long long>(common::RoundToInteger(value), -32768, 32767));
}

constexpr std::size_t SHOWN_VALUE_LENGTH = 20;

// A value the reals of the store cannot hold stops the run, as DOS stopped with an overflow
// where it stored it; the text keeps the value from turning into an infinity in the program.
float SingleValue(const Pravix& p, double value, const std::string& v) {
  if (!common::FitsSingle(value)) {
    throw common::Overflow(v.substr(0, SHOWN_VALUE_LENGTH) + " in " +
                           Place(p, p.channels.LineNumber(INPUT_CHANNEL)));
  }
  return static_cast<float>(value);
}

float Number(const Pravix& p, const std::string& v) {
  return SingleValue(p, common::LeadingNumber(v), v);
}

float Coordinate(const Pravix& p, const std::string& v) {
  // Only lengths are divided; bulges, scales and angles go through Number. The range check sees
  // the quotient, which is the value stored: with a divisor of 10, "250" becomes 25.
  return SingleValue(p, common::LeadingNumber(v) / p.reader.unitDivisor, v);
}

// Keywords are compared on their first nine characters, so a longer line never matches; the
// newer LWPOLYLINE is compared whole.
EntityKind KindOfKeyword(ReaderState& reader, const std::string& line) {
  const std::string head = line.substr(0, KEYWORD_COLUMNS);
  if (head == "BLOCK") {
    // Stays set until the first contour polyline numbers the block or ENDBLK closes it, so a block
    // without such a polyline never gets a number.
    reader.blockOpen = true;
    reader.insideNumberedBlock = false;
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

void ShowProgress(Pravix& p) {
  const double shown = p.store.pointCount + p.store.sawPointCount;
  p.console.Locate(PROGRESS_ROW, PROGRESS_COLUMN);
  p.console.Print(common::TemplateNumberText(PROGRESS_PATTERN, {shown}));
}

bool IsVertexLine(const EntityCall& call) {
  return call.kind == EntityKind::Vertex ||
         (call.kind == EntityKind::LwPolyline && call.vertexStarted);
}

// --- actions of the group table ---

void AppendVertex(Pravix& p, EntityCall& call, const std::string& v) {
  ContourStore& s = p.store;
  if (s.pointCount == MAX_POINTS) StopAtCapacity(p, "Konturpunkte", MAX_POINTS);
  ++s.pointCount;
  // The vertex joins the newest polyline. Group 10 opens the slot; Y follows with group 20, and
  // the bulge starts at 0 because a straight segment may carry no group 42.
  s.pointPolyline[s.pointCount] = s.polylineCount;
  s.pointX[s.pointCount] = Coordinate(p, v);
  s.pointBulge[s.pointCount] = 0;
  call.vertexStarted = true;
}

// A spline frame control point is no part of the contour; its slot becomes empty again.
void DiscardVertex(ContourStore& s) {
  // Expects the vertex's own group 10 to have been read already, so that the last slot is the one
  // to drop.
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
  if (s.polylineCount == MAX_POLYLINES) StopAtCapacity(p, "Polylinien", MAX_POLYLINES);
  ++s.polylineCount;
  s.polylineFlags[s.polylineCount] = 0;
  if (r.blockOpen) {
    if (r.blockCount == MAX_BLOCKS) {
      StopAtCapacity(p,
                     "Konturbl\x94"
                     "cke",
                     MAX_BLOCKS);
    }
    // The name was parked at blockCount + 1 by the BLOCK's group 2, so counting up makes it the
    // name of this block. Clearing blockOpen lets later entities of the block be read past their
    // group 20.
    ++r.blockCount;
    r.blockOpen = false;
    r.insideNumberedBlock = true;
    r.blockFirstPolyline[r.blockCount] = s.polylineCount;
    r.blockPlaced[r.blockCount] = false;
  }
  r.blockLastPolyline[r.blockCount] = s.polylineCount;
  // Unlike blockLastPolyline, this stops growing at ENDBLK. If block 1 holds polylines 1 and 2 and
  // polyline 3 follows outside it, the last is 3 but the end is 2, and placing the block leaves
  // polyline 3 alone.
  if (r.insideNumberedBlock) r.blockEndPolyline[r.blockCount] = s.polylineCount;
}

void TakeLayer(Pravix& p, EntityCall& call, const std::string& v) {
  ReaderState& r = p.reader;
  // Kept in the reader because MatchBlockName needs the layer again when the name arrives; a
  // reference cannot be judged by its layer alone.
  r.layerName = v.substr(0, LAYER_COLUMNS);
  const bool onContourLayer = r.layerName == p.config.contourLayer;
  switch (call.kind) {
    case EntityKind::Vertex:
      if (!onContourLayer) call.more = false;
      break;
    case EntityKind::Polyline:
    case EntityKind::LwPolyline:
      if (onContourLayer) {
        StorePolyline(p);
      } else {
        call.more = false;
      }
      break;
    case EntityKind::Attribute:
      if (r.layerName != p.config.sawPointLayer) call.more = false;
      break;
    default:
      break;
  }
}

void MatchBlockName(Pravix& p, EntityCall& call, const std::string& v) {
  const ReaderState& r = p.reader;
  // The search runs to the end, so of several blocks with the same name the highest number is
  // taken.
  for (int j = 1; j <= r.blockCount; ++j) {
    if (r.blockName[j] == v) {
      call.matchedBlock = j;
      call.kind = EntityKind::Placement;
      call.referencedName = v;
    }
  }
  // Still a Reference here means that no numbered block matched. A matched block is placed
  // whatever layer its reference is on.
  if (call.kind == EntityKind::Reference && r.layerName != p.config.sawPointLayer &&
      r.layerName != p.config.contourLayer) {
    call.more = false;
    ++p.reader.otherLayerReferences;
  }
}

void AddSawPoint(Pravix& p, EntityCall& call, const std::string& v) {
  ContourStore& s = p.store;
  if (s.sawPointCount == MAX_SAW_POINTS) {
    StopAtCapacity(p, "S\x84gepunkte", MAX_SAW_POINTS);
  }
  // Counting up makes valid the coordinates that the reference left in the slot behind the last
  // saw point. Clearing attribPending keeps a second attribute of the same reference from adding
  // another point.
  ++s.sawPointCount;
  s.sawPointText[s.sawPointCount] = v;
  call.more = false;
  p.reader.attribPending = false;
}

void TakeBulge(Pravix& p, const std::string& v) {
  ContourStore& s = p.store;
  if (s.pointCount < 1) return;  // element 0 is never written
  float bulge = Number(p, v);
  if (std::fabs(bulge) < p.config.minBulge) bulge = 0;
  s.pointBulge[s.pointCount] = bulge;
}

void TakeFlags(Pravix& p, EntityCall& call, const std::string& v) {
  ContourStore& s = p.store;
  if (call.kind == EntityKind::Vertex) {
    if (common::LeadingNumber(v) == 16) {
      DiscardVertex(s);
      call.more = false;
    }
    return;
  }
  const int flags = SmallInteger(common::LeadingNumber(v));
  // Group 8 has already counted this polyline, so the flags land in its own slot.
  if (s.polylineCount >= 1) s.polylineFlags[s.polylineCount] = flags;
  if (flags == 1) ++p.store.closedCount;
}

// One group code and its value, by the rows of the action table in their order.
void ActOnGroup(Pravix& p, EntityCall& call, int code, const std::string& v) {
  ContourStore& s = p.store;
  ReaderState& r = p.reader;
  const EntityKind kind = call.kind;
  switch (code) {
    case 1:
      if (kind == EntityKind::Attribute && r.attribPending) AddSawPoint(p, call, v);
      break;
    case 2:
      // Parked one past the last numbered block, where the name search does not look. The next
      // BLOCK overwrites it if this one stays without a number, so blockName needs a slot beyond
      // MAX_BLOCKS.
      if (kind == EntityKind::Block) r.blockName[r.blockCount + 1] = v;
      if (kind == EntityKind::Reference) MatchBlockName(p, call, v);
      break;
    case 8:
      TakeLayer(p, call, v);
      break;
    case 10:
      if (kind == EntityKind::Vertex || kind == EntityKind::LwPolyline) AppendVertex(p, call, v);
      if (kind == EntityKind::Reference) {
        // Written ahead of the count: without a following attribute the slot stays unused and the
        // next reference overwrites it.
        s.sawPointX[s.sawPointCount + 1] = Coordinate(p, v);
        r.attribPending = true;
      }
      if (kind == EntityKind::Placement) r.insertX = Coordinate(p, v);
      break;
    case 20:
      if (IsVertexLine(call) && s.pointCount >= 1) s.pointY[s.pointCount] = Coordinate(p, v);
      if (kind == EntityKind::Reference) s.sawPointY[s.sawPointCount + 1] = Coordinate(p, v);
      // Ends a block header after its base point, and everything inside a block before the
      // block's first contour polyline.
      if (r.blockOpen) call.more = false;
      // Clearing `more` above only prevents the next pass of the loop, so insertY is still stored.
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
    default:
      break;
  }
}

// --- after the group loop ---

// An attribute inside a block definition moves every saw point by the last insertion point.
void ShiftSawPoints(Pravix& p) {
  ContourStore& s = p.store;
  for (int i = 1; i <= s.sawPointCount; ++i) {
    s.sawPointX[i] = s.sawPointX[i] + p.reader.insertX;
    s.sawPointY[i] = s.sawPointY[i] + p.reader.insertY;
  }
}

// Scales, shifts and turns the vertices of the placed block's own polylines about the
// insertion point. The store holds one copy of a block, so it can be placed once.
void PlaceBlock(Pravix& p, const EntityCall& call) {
  ContourStore& s = p.store;
  ReaderState& r = p.reader;
  const int block = call.matchedBlock;
  if (r.blockOpen) r.blockName[block] = r.blockName[r.blockCount];
  if (r.blockPlaced[block]) {
    throw common::RunError(
        "Konturblock " + call.referencedName +
        " mehrfach eingef\x81gt (nur einmal m\x94glich): " + Place(p, call.keywordLine));
  }
  r.blockPlaced[block] = true;

  const float ix = r.insertX;
  const float iy = r.insertY;
  for (int k = 1; k <= s.pointCount; ++k) {
    const int polyline = s.pointPolyline[k];
    if (polyline < r.blockFirstPolyline[block] || polyline > r.blockEndPolyline[block]) continue;
    // Scaling acts on the block's own coordinates, before the shift. With scale 2 and the
    // insertion point at (100, 0), vertex (10, 0) moves to (120, 0); a rotation of 90 degrees then
    // takes it to (100, 20).
    float x = s.pointX[k] * call.insertScaleX + ix;
    float y = s.pointY[k] * call.insertScaleY + iy;
    // Unrotated vertices skip the detour through distance and angle, and with it the rounding.
    if (call.insertRotation != 0) {
      const float d = PointDistance(ix, iy, x, y);
      const float a = DirectionAngle(ix, iy, x, y);
      PointOnCircle(ix, iy, call.insertRotation * PI / 180 + a, d, x, y);
    }
    s.pointX[k] = x;
    s.pointY[k] = y;
  }
}

}  // namespace

// Setting blockCount to 0 is enough to hide old block names, as searches stop at the count. The
// counts of points, polylines and saw points are not touched here.
void ResetReader(Pravix& p) {
  p.reader.blockOpen = false;
  p.reader.blockCount = 0;
  p.reader.insideNumberedBlock = false;
  p.store.closedCount = 0;
  p.reader.attribPending = false;
  p.dxfLine.clear();
}

void ReadDxfEntity(Pravix& p, const std::string& line) {
  EntityCall call;
  call.kind = KindOfKeyword(p.reader, line);
  if (call.kind == EntityKind::None) return;
  call.keywordLine = p.channels.LineNumber(INPUT_CHANNEL);
  ShowProgress(p);

  while (call.more) {
    const int code = SmallInteger(common::LeadingNumber(p.channels.ReadItem(INPUT_CHANNEL)));
    // Code 0 announces the next entity. Its keyword is left unread on the channel, for the caller
    // to pass in with the next call.
    if (code <= 0) break;
    const std::string value = p.channels.ReadItem(INPUT_CHANNEL);
    ActOnGroup(p, call, code, value);
  }

  // Waits for the end of the loop because scales and rotation may follow the insertion point.
  if (call.kind == EntityKind::Attribute && p.reader.blockOpen) ShiftSawPoints(p);
  if (call.kind == EntityKind::Placement) PlaceBlock(p, call);
}

}  // namespace postproc
