#include "postproc/dxf/block_placement.h"

#include "common/cp437_text.h"
#include "common/run_error.h"
#include "postproc/core/geometry.h"

namespace postproc {

namespace {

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

}  // namespace

// A placement inside an open block definition gives the block it places the name of the
// block numbered last, as the DOS reader did.
void PlaceBlock(DxfReading& r, const Placement& placement) {
  ContourStore& s = r.store;
  DrawingState& d = r.reader.drawing;
  const int block = placement.block;
  if (r.reader.block.open) {
    d.blockNumbers.Remove(d.blockName[block], block);
    d.blockName[block] = d.blockName[d.blockCount];
    d.blockNumbers.Add(d.blockName[block], block);
  }
  if (d.blockPlaced[block]) {
    throw common::RunError("Konturblock " + placement.blockName +
                           common::Cp437(" mehrfach eingefügt (nur einmal möglich): ") +
                           r.groups.Place(placement.keywordLine));
  }
  d.blockPlaced[block] = true;

  // Seen from below, the insertion point and the turned block are mirrored into the plane.
  const PlanePoint insertion{r.reader.reference.insertX, r.reader.reference.insertY};
  const float bx = d.blockBaseX[block];
  const float by = d.blockBaseY[block];
  const bool mirrored = (static_cast<double>(placement.insertScaleX) * placement.insertScaleY <
                         0) != placement.fromBelow;
  // The block's own vertices stand together.
  for (int k = FirstVertexFrom(s, d.blockFirstPolyline[block]);
       k <= s.pointCount && s.pointPolyline[k] <= d.blockEndPolyline[block]; ++k) {
    PlanePoint vertex{(s.pointX[k] - bx) * placement.insertScaleX + insertion.x,
                      (s.pointY[k] - by) * placement.insertScaleY + insertion.y};
    if (placement.insertRotation != 0) {
      const float distance = PointDistance(insertion, vertex);
      const float a = DirectionAngle(insertion, vertex);
      vertex = PointOnCircle(insertion, placement.insertRotation * PI / 180 + a, distance);
    }
    s.pointX[k] = placement.fromBelow ? Negated(vertex.x) : vertex.x;
    s.pointY[k] = vertex.y;
    if (mirrored) s.pointBulge[k] = Negated(s.pointBulge[k]);
  }
}

}  // namespace postproc
