#include "postproc/dxf/piece_store.h"

#include <cmath>
#include <utility>

#include "postproc/curves/piece_join.h"
#include "postproc/dxf/block_table.h"
#include "postproc/dxf/dxf_values.h"

namespace postproc {

namespace {

// Appended to the store like a polyline read with its vertices: closed with flags 1.
void StoreJoinedPolyline(DxfReading& r, const JoinedPolyline& polyline) {
  ContourStore& s = r.store;
  ++s.polylineCount;
  s.polylineFlags[s.polylineCount] = polyline.closed ? 1 : 0;
  if (polyline.closed) ++s.closedCount;
  for (const JoinedVertex& v : polyline.vertices) {
    ++s.pointCount;
    s.pointPolyline[s.pointCount] = s.polylineCount;
    s.pointX[s.pointCount] = static_cast<float>(v.x);
    s.pointY[s.pointCount] = static_cast<float>(v.y);
    s.pointBulge[s.pointCount] = CutBulge(static_cast<float>(v.bulge), r.config.minBulge);
  }
}

// The chains in the order of their first piece, then the circles in the order read.
std::vector<JoinedPolyline> JoinGroup(ReaderState& reader, PieceGroup& group) {
  const double joinTolerance = reader.settings.joinTolerance;
  PieceJoin joined = JoinPieces(group.pieces, {}, joinTolerance);
  std::vector<JoinedPolyline> polylines = std::move(joined.polylines);
  const double tolerance = std::isfinite(joinTolerance) && joinTolerance > 0 ? joinTolerance : 0;
  const std::optional<JoinGap> gap = NarrowestGap(polylines, tolerance, GAP_REACH);
  ReadingTallies& tallies = reader.tallies;
  if (gap && (!tallies.narrowestGap || gap->distance < tallies.narrowestGap->distance)) {
    tallies.narrowestGap = gap;
  }
  for (const Circle& c : group.circles) polylines.push_back(CircleAsPolyline(c.cx, c.cy, c.r));
  tallies.joinedEntities += group.entities;
  tallies.duplicatePlaces += joined.duplicates;
  group = PieceGroup{};
  return polylines;
}

bool IsEmpty(const PieceGroup& group) { return group.pieces.empty() && group.circles.empty(); }

}  // namespace

bool PiecesWaiting(const ReaderState& reader) {
  return !IsEmpty(reader.block.pieces) || !IsEmpty(reader.drawing.modelPieces);
}

void StoreBlockPieces(DxfReading& r) {
  if (IsEmpty(r.reader.block.pieces)) return;
  const std::vector<JoinedPolyline> polylines = JoinGroup(r.reader, r.reader.block.pieces);
  for (const JoinedPolyline& polyline : polylines) {
    if (polyline.vertices.empty()) continue;
    AddToLatestBlock(r, r.store.polylineCount + 1);
    StoreJoinedPolyline(r, polyline);
    ++r.reader.tallies.joinedPolylines;
  }
}

void StoreModelPieces(DxfReading& r) {
  if (IsEmpty(r.reader.drawing.modelPieces)) return;
  for (const JoinedPolyline& polyline : JoinGroup(r.reader, r.reader.drawing.modelPieces)) {
    if (polyline.vertices.empty()) continue;
    StoreJoinedPolyline(r, polyline);
    ++r.reader.tallies.joinedPolylines;
    DrawingState& d = r.reader.drawing;
    d.blockLastPolyline[d.blockCount] = r.store.polylineCount;
  }
}

}  // namespace postproc
