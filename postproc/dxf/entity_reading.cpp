/*
 * Gives the entity readers decoded texts, layer comparisons and the progress count from the state
 * they share in DxfReading. A layer value is decoded to CP437 before it is cut, so its six
 * characters are counted in CP437.
 */
#include "postproc/dxf/entity_reading.h"

#include "postproc/dxf/drawing_text.h"
#include "postproc/dxf/dxf_values.h"

namespace postproc {

void ShowReadingProgress(DxfReading& r) {
  r.reader.progress.Show(r.console, r.store.pointCount + r.store.sawPointCount);
}

std::string TextOf(const DxfReading& r, std::string_view v) {
  return DrawingTextToCp437(r.reader.settings.header, std::string(v));
}

const LayerValue& LayerValueOf(DxfReading& r, std::string_view v) {
  LayerValue& layer = r.reader.drawing.lastLayerValue;
  // Only the written form is compared, so a kept result holds only while the header and the
  // configured layers stay the same.
  if (layer.known && layer.written == v) return layer;
  layer.known = true;
  layer.written = v;
  layer.text = TextOf(r, v);
  layer.name = LayerOf(layer.text);
  layer.contour = OnContourLayer(r, layer.text);
  layer.sawPoint = OnSawPointLayer(r, layer.text);
  return layer;
}

bool OnContourLayer(const DxfReading& r, const std::string& layer) {
  return SameLayer(LayerOf(layer), r.config.contourLayer);
}

bool OnSawPointLayer(const DxfReading& r, const std::string& layer) {
  return SameLayer(LayerOf(layer), r.config.sawPointLayer);
}

bool EndsInOpenBlock(const DxfReading& r, int code) { return code == 20 && r.reader.block.open; }

}  // namespace postproc
