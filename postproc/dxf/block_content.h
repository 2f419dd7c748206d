#pragma once
// What the reader keeps of a block definition beside the contour store, so that the block can
// be placed anywhere, any number of times, and inside other blocks: its base point, the loose
// entities and polylines it holds (those on layer 0 take the layer of the reference that
// places them), the block references inside it, and the saw points it carries.
#include <string>
#include <utility>
#include <vector>

#include "postproc/core/store_edits.h"
#include "postproc/dxf/loose_original.h"

namespace postproc {

// A block reference (INSERT, or MINSERT with its rows and columns) as read.
struct Reference {
  std::string blockName;
  std::string layer;  // as written (in CP437): "0" takes the layer of the placing reference
  int keywordLine = 0;
  float insertX = 0, insertY = 0;  // mm
  float scaleX = 1, scaleY = 1;
  float rotation = 0;  // degrees
  bool fromBelow = false;
  // MINSERT: columns x rows copies, `columnSpacing` apart along the block's turned x axis and
  // `rowSpacing` apart along its y axis.
  int columns = 1, rows = 1;
  float columnSpacing = 0, rowSpacing = 0;
  // One of its attributes completed a saw point: it is a saw point reference, and what its
  // block holds is no contour of the drawing.
  bool carriedSawPoint = false;
};

// A saw point of a block definition: a reference to a saw point block inside it and the
// attribute that gives the text, at their place in the block (mm).
struct InnerSawPoint {
  float x = 0, y = 0;
  std::string text;
  std::string referenceLayer;  // as written; "0" takes the layer of the placing reference
  std::string attribLayer;     // as written; "0" takes the layer of the saw point reference
  int stored = 0;              // the store's saw point index where the layers settled it when read
};

struct BlockContent {
  std::string name;
  float baseX = 0, baseY = 0;  // mm
  bool paperSpace = false;     // *Paper_Space...: its contents are no part of the model
  int number = 0;              // its block number once a contour numbered it
  // Polylines read from POLYLINE and LWPOLYLINE entities on the contour layer: their numbers in
  // the store (the block's range holds them and the polylines joined from its pieces).
  std::vector<int> entityPolylines;
  std::vector<LooseOriginal> pieces;  // on the contour layer
  // Open polylines of the block that its pieces reached, joined with them in their place: as
  // they were read, for a placement that joins them anew.
  std::vector<std::pair<int, StoredPolyline>> joinedPolylines;
  // On layer 0: not stored, since only a placement on the contour layer makes them contours.
  std::vector<StoredPolyline> layerZeroPolylines;
  std::vector<LooseOriginal> layerZeroPieces;
  std::vector<Reference> references;
  std::vector<InnerSawPoint> sawPoints;
};

}  // namespace postproc
