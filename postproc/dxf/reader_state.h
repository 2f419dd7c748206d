#pragma once
// The DXF reader's state, by how long each part lives: the settings it reads with, the drawing
// read so far, the block being defined, the latest block reference, the polyline whose
// vertices may still come, and the tallies of the report. Each part starts in one place.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "postproc/core/block_name_index.h"
#include "postproc/core/contour_store.h"
#include "postproc/core/growing_table.h"
#include "postproc/core/join_gaps.h"
#include "postproc/core/piece.h"
#include "postproc/core/progress_row.h"
#include "postproc/dxf/drawing_header.h"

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

// How the drawing is read, settled before reading starts: the unit of PRAVIX.CFG line 15, the
// join tolerance of the command line, and what the drawing's header says.
struct ReadingSettings {
  float unitDivisor = 1;  // dxfUnitsPerMetre * 0.001
  double joinTolerance = DEFAULT_JOIN_TOLERANCE;
  DrawingHeader header;
};

// The drawing read so far, from the start of reading to its end: the numbered blocks, the
// latest layer value and the loose pieces of the model space.
struct DrawingState {
  int blockCount = 0;
  // The name and base point of the block being defined wait at blockCount + 1 until a
  // contour numbers it.
  GrowingTable<std::string> blockName;
  GrowingTable<float> blockBaseX;
  GrowingTable<float> blockBaseY;
  // The names of blocks 1 .. blockCount, kept with the table.
  BlockNameIndex blockNumbers;
  // For each block number, the last contour polyline read while it was the most recently
  // numbered block (entry 0: before any).
  GrowingTable<int> blockLastPolyline;
  // The polylines each numbered block really holds (those read between its BLOCK and ENDBLK),
  // so that placing it moves no other contour; and whether it has been placed already.
  GrowingTable<int> blockFirstPolyline;
  GrowingTable<int> blockEndPolyline;
  GrowingTable<bool> blockPlaced;
  // The first six characters of the most recent layer value of a polyline, vertex, block,
  // reference or attribute; kept across entities.
  std::string layerName;
  PieceGroup modelPieces;
};

// The block being defined: from its BLOCK keyword (or the ENDBLK that closes it) to the next.
struct BlockDefinition {
  bool open = false;      // a BLOCK that no contour has numbered yet
  bool numbered = false;  // a contour numbered it; more of its contours may come
  PieceGroup pieces;
};

// The latest block reference. Its values outlive it, as the DOS reader kept them: the
// insertion point of the latest placement (an attribute inside a block definition moves the
// saw points by it), the layer of the latest reference (its attributes on layer 0 take it),
// and whether a reference staged a saw point position that the next attribute text completes.
struct LatestReference {
  float insertX = 0;
  float insertY = 0;
  std::string layer;
  bool attribPending = false;
};

// The polyline whose vertices may still come: finished, and closed or mirrored as its
// vertices say, when its vertex sequence ends.
struct PolylineInProgress {
  int polyline = 0;  // none
  bool fromBelow = false;
};

// What the reading found beside the store: loose pieces and what became of them; entities on
// the contour layer the reader does not take, by type in the order first met; the narrowest gap
// left open between joined pieces; block references passed over for lying on neither the saw
// point nor the contour layer, so that a drawing without saw points can say what it holds.
struct ReadingTallies {
  int joinedEntities = 0;
  int joinedPolylines = 0;
  int duplicatePlaces = 0;  // where pieces drawn twice were taken once
  std::vector<std::pair<std::string, int>> unreadEntities;
  std::optional<JoinGap> narrowestGap;
  int otherLayerReferences = 0;
  bool finished = false;  // the drawing has been read to its end
};

struct ReaderState {
  ReadingSettings settings;
  DrawingState drawing;
  BlockDefinition block;
  LatestReference reference;
  PolylineInProgress polyline;
  ReadingTallies tallies;
  // The vertices and saw points read so far, on row 10.
  ProgressRow progress{10, 15, "...  lese Zeile #####    ... Abbruch mit <END>"};
};

}  // namespace postproc
