#include "postproc/dxf/block_entities.h"

#include <string>

#include "postproc/dxf/dxf_values.h"
#include "postproc/dxf/piece_store.h"

namespace postproc {

void ReadBlockEntity(DxfReading& r, std::string_view, int) {
  StoreBlockPieces(r);
  r.reader.block = BlockDefinition{true, false, {}};
  DrawingState& d = r.reader.drawing;
  const int staged = d.blockCount + 1;
  d.blockBaseX[staged] = 0;
  d.blockBaseY[staged] = 0;
  ShowReadingProgress(r);
  ReadGroups(r.groups, [&](const GroupPair& g) {
    switch (g.code) {
      case 2:
        d.blockName[staged] = TextOf(r, g.value);
        break;
      case 8:
        d.layerName = LayerOf(TextOf(r, g.value));
        break;
      case 10:
        d.blockBaseX[staged] = CoordinateOf(r, g.value);
        break;
      case 20:
        // The block header ends after its base point.
        d.blockBaseY[staged] = CoordinateOf(r, g.value);
        return false;
      default:
        break;
    }
    return true;
  });
}

void ReadEndblkEntity(DxfReading& r, std::string_view, int) {
  StoreBlockPieces(r);
  r.reader.block = BlockDefinition{};
}

}  // namespace postproc
