#pragma once
// What the reader of one entity works with, and the values every entity reader takes the same
// way.
#include <string>
#include <string_view>

#include "postproc/core/contour_store.h"
#include "postproc/core/pravix_config.h"
#include "postproc/dxf/dxf_values.h"
#include "postproc/dxf/group_reader.h"
#include "postproc/dxf/reader_state.h"

namespace platform {
class Console;
}

namespace postproc {

// What the entity readers work with: the drawing's groups, the console for the progress row,
// the configuration, the store they fill and the reader's state.
struct DxfReading {
  GroupReader& groups;
  platform::Console& console;
  const PravixConfig& config;
  ContourStore& store;
  ReaderState& reader;
};

// Row 10 counts the vertices and saw points read so far.
void ShowReadingProgress(DxfReading& r);

// A text of the drawing (a layer or block name, an attribute) in CP437, by its code page.
std::string TextOf(const DxfReading& r, std::string_view v);
// A coordinate of the drawing in mm, as the store keeps it.
inline float CoordinateOf(const DxfReading& r, std::string_view v) {
  return Coordinate(r.groups, r.reader.settings.unitDivisor, v);
}

// The layer value `v` as the drawing writes it, decoded and compared (see LayerValue); valid
// until the next call.
const LayerValue& LayerValueOf(DxfReading& r, std::string_view v);

// Whether a layer as the drawing writes it is the contour or the saw point layer of PRAVIX.CFG.
bool OnContourLayer(const DxfReading& r, const std::string& layer);
bool OnSawPointLayer(const DxfReading& r, const std::string& layer);

// Group 20 ends a block header after its base point, and every entity inside a block before
// the block's first contour polyline.
bool EndsInOpenBlock(const DxfReading& r, int code);

}  // namespace postproc
