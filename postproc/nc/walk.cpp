#include "postproc/nc/walk.h"

#include "postproc/nc/arc_move.h"
#include "postproc/nc/straight_move.h"

namespace postproc {

namespace {

// A stretch polls the keyboard after so many segments (a few milliseconds of writing), so that
// END breaks off within a second however long the stretch.
constexpr int SEGMENTS_BETWEEN_POLLS = 4096;

}  // namespace

WalkSegment SegmentOfWalk(const ContourStore& store, const NcWriterState& nc, int e) {
  WalkSegment segment;
  segment.startVertex = nc.direction == 1 ? PreviousVertex(store, e) : NextVertex(store, e);
  segment.startVertexPoint = VertexPoint(store, segment.startVertex);
  segment.endVertexPoint = VertexPoint(store, e);
  segment.start = segment.startVertexPoint;
  segment.end = segment.endVertexPoint;
  segment.bulge = nc.direction == 1 ? store.pointBulge[segment.startVertex] : -store.pointBulge[e];
  // A saw point inside a segment is reached at the segment's end vertex in walk order.
  const auto carries = [&](const SawPointLocation& location) {
    return location.entryVertex > 0 && ((nc.direction == -1 && e == location.entryVertex) ||
                                        (nc.direction == 1 && e == location.entryEndVertex));
  };
  if (carries(nc.current)) {
    segment.end = nc.current.entryPosition;
    segment.endsAtSawPoint = true;
  }
  if (carries(nc.previous)) {
    segment.start = nc.previous.entryPosition;
    segment.startsAtSawPoint = true;
  }
  return segment;
}

bool WalkStretch(NcWriter& w, const ContourStore& store, EndKeyWatch& keys,
                 const Stretch& stretch) {
  int e = stretch.start;
  bool leftStart = !stretch.wholeRound;
  for (int segments = 1; e != stretch.end || !leftStart; ++segments) {
    if (segments % SEGMENTS_BETWEEN_POLLS == 0 && keys.Poll(w.console)) return false;
    leftStart = true;
    e = w.nc.direction == 1 ? NextVertex(store, e) : PreviousVertex(store, e);
    const WalkSegment segment = SegmentOfWalk(store, w.nc, e);
    if (segment.bulge == 0) {
      WriteStraightMove(w, segment);
    } else {
      WriteArcMove(w, segment);
    }
  }
  WriteCarriedIncrement(w);
  return true;
}

}  // namespace postproc
