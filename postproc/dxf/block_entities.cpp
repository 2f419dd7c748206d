#include "postproc/dxf/block_entities.h"

#include <string>

#include "postproc/dxf/drawing_text.h"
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
  const float unitDivisor = r.reader.settings.unitDivisor;
  ReadGroups(r.groups, [&](const GroupPair& g) {
    switch (g.code) {
      case 2:
        d.blockName[staged] = DrawingTextToCp437(r.reader.settings.header, std::string(g.value));
        break;
      case 8:
        d.layerName = LayerOf(DrawingTextToCp437(r.reader.settings.header, std::string(g.value)));
        break;
      case 10:
        d.blockBaseX[staged] = Coordinate(r.groups, unitDivisor, g.value);
        break;
      case 20:
        // The block header ends after its base point.
        d.blockBaseY[staged] = Coordinate(r.groups, unitDivisor, g.value);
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
