/*
 * Opens and closes block definitions, with the current one held in the reader's block state. BLOCK
 * first ends a definition still open, then adds a BlockContent and fills it from the header
 * groups. Ending a definition joins its pieces, copies its layer 0 polylines into that content and
 * resets the state.
 */
#include "postproc/dxf/block_entities.h"

#include <string>

#include "common/ascii_case.h"
#include "postproc/dxf/dxf_values.h"
#include "postproc/dxf/piece_store.h"
#include "postproc/dxf/polyline_entities.h"

namespace postproc {

namespace {

// *Paper_Space, *Paper_Space0, ... (and $PAPER_SPACE of R12): the layouts, not the model.
bool IsPaperSpaceName(const std::string& name) {
  const std::string upper = common::AsciiUpperText(name);
  return upper.rfind("*PAPER_SPACE", 0) == 0 || upper.rfind("$PAPER_SPACE", 0) == 0;
}

}  // namespace

void EndBlockDefinition(DxfReading& r) {
  StoreBlockPieces(r);
  BlockDefinition& block = r.reader.block;
  if (!InsideBlock(block)) return;
  // A layer 0 polyline still being read has to be finished before the loop below copies that
  // store.
  if (r.reader.polyline.layerZero) FinishPolyline(r);
  BlockContent& content = r.reader.drawing.blocks[block.content];
  const ContourStore& zero = block.layerZero;
  for (int n = 1; n <= zero.polylineCount; ++n) {
    StoredPolyline polyline = PolylineOf(zero, n);
    if (!polyline.vertices.empty()) content.layerZeroPolylines.push_back(std::move(polyline));
  }
  block = BlockDefinition{};
}

void ReadBlockEntity(DxfReading& r, std::string_view, int) {
  EndBlockDefinition(r);
  DrawingState& d = r.reader.drawing;
  r.reader.block.open = true;
  // An index is kept because adding further blocks may move the vector's elements.
  r.reader.block.content = static_cast<int>(d.blocks.size());
  d.blocks.emplace_back();
  // The slot after the last numbered block; blockCount is not raised here, so the base is zeroed
  // in case an earlier block left its values there.
  const int staged = d.blockCount + 1;
  d.blockBaseX[staged] = 0;
  d.blockBaseY[staged] = 0;
  ShowReadingProgress(r);
  ReadGroups(r.groups, [&](const GroupPair& g) {
    BlockContent& content = d.blocks.back();
    switch (g.code) {
      case 2:
        d.blockName[staged] = TextOf(r, g.value);
        content.name = d.blockName[staged];
        content.paperSpace = IsPaperSpaceName(content.name);
        r.reader.block.paperSpace = content.paperSpace;
        // When a name is defined twice, lookups find the later definition.
        d.blockByName[content.name] = r.reader.block.content;
        break;
      case 8:
        d.layerName = LayerOf(TextOf(r, g.value));
        break;
      case 10:
        d.blockBaseX[staged] = CoordinateOf(r, g.value);
        content.baseX = d.blockBaseX[staged];
        break;
      case 20:
        // The block header ends after its base point.
        d.blockBaseY[staged] = CoordinateOf(r, g.value);
        content.baseY = d.blockBaseY[staged];
        return false;
      default:
        break;
    }
    return true;
  });
}

void ReadEndblkEntity(DxfReading& r, std::string_view, int) { EndBlockDefinition(r); }

}  // namespace postproc
