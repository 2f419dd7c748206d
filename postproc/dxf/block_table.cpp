#include "postproc/dxf/block_table.h"

namespace postproc {

namespace {

// The block being defined gets the next number, with its staged name and base point.
void NumberOpenBlock(DxfReading& r, int firstPolyline) {
  DrawingState& d = r.reader.drawing;
  ++d.blockCount;
  d.blockNumbers.Add(d.blockName[d.blockCount], d.blockCount);
  r.reader.block.open = false;
  r.reader.block.numbered = true;
  d.blockFirstPolyline[d.blockCount] = firstPolyline;
  if (InsideBlock(r.reader.block)) d.blocks[r.reader.block.content].number = d.blockCount;
}

}  // namespace

void AddToLatestBlock(DxfReading& r, int polyline) {
  DrawingState& d = r.reader.drawing;
  if (r.reader.block.open) NumberOpenBlock(r, polyline);
  d.blockLastPolyline[d.blockCount] = polyline;
  if (r.reader.block.numbered) d.blockEndPolyline[d.blockCount] = polyline;
}

}  // namespace postproc
