#pragma once
// State of the DXF reader that lasts from call to call.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "postproc/core/block_name_index.h"
#include "postproc/dxf/drawing_header.h"
#include "postproc/core/growing_table.h"
#include "postproc/core/join_gaps.h"
#include "postproc/core/piece.h"
#include "postproc/core/progress_row.h"

namespace postproc {

// Ends of loose pieces this close meet (mm), unless the command line gives another tolerance.
constexpr double DEFAULT_JOIN_TOLERANCE = 0.01;

struct Circle {
  double cx = 0, cy = 0, r = 0;
};

// Loose pieces on the contour layer (LINE, ARC, ELLIPSE, SPLINE, and CIRCLE apart), in mm, waiting
// to be joined into polylines: a block's when its definition ends, the model space's when
// reading ends.
struct PieceGroup {
  std::vector<Piece> pieces;
  std::vector<Circle> circles;
  int entities = 0;  // the entities they came from
};

struct ReaderState {
  bool blockOpen = false;
  int blockCount = 0;
  bool attribPending = false;
  // The name of the block being defined waits at blockCount + 1 before it is numbered.
  GrowingTable<std::string> blockName;
  GrowingTable<int> blockLastPolyline;
  // The names of blocks 1 .. blockCount, kept with the table.
  BlockNameIndex blockNumbers;
  std::string layerName;
  float insertX = 0;
  float insertY = 0;
  float unitDivisor = 1;  // dxfUnitsPerMetre * 0.001

  // The polylines each numbered block really holds (those read between its BLOCK and ENDBLK),
  // so that placing it moves no other contour; and whether it has been placed already.
  GrowingTable<int> blockFirstPolyline;
  GrowingTable<int> blockEndPolyline;
  GrowingTable<bool> blockPlaced;
  bool insideNumberedBlock = false;

  // Drawings as today's CAD writes them: the base point of each block (slot blockCount + 1
  // belongs to the block being defined), the layer of the latest block reference (its
  // attributes on layer 0 take it), and the polyline whose vertices may still come, with
  // whether it is seen from below; it is finished when its vertex sequence ends.
  GrowingTable<float> blockBaseX;
  GrowingTable<float> blockBaseY;
  std::string referenceLayer;
  int unfinishedPolyline = 0;
  bool unfinishedFromBelow = false;
  // Block references passed over for lying on neither the saw point nor the contour layer, so
  // that a drawing without saw points can say what it holds instead.
  int otherLayerReferences = 0;

  // The vertices and saw points read so far, on row 10.
  ProgressRow progress{10, 15, "...  lese Zeile #####    ... Abbruch mit <END>"};
  // What the header says about the drawing's texts and units.
  DrawingHeader header;
  // Loose pieces and what became of them; entities on the contour layer the reader does not
  // take, by type in the order first met; the narrowest gap left open between joined pieces.
  double joinTolerance = DEFAULT_JOIN_TOLERANCE;
  PieceGroup blockPieces;
  PieceGroup modelPieces;
  int joinedEntities = 0;
  int joinedPolylines = 0;
  std::vector<std::pair<std::string, int>> unreadEntities;
  std::optional<JoinGap> narrowestGap;
  bool readingFinished = false;
};

}  // namespace postproc
