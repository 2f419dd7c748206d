#pragma once
// The DXF reader's state, by how long each part lives: the settings it reads with, the drawing
// read so far, the block being defined, the latest block reference, the polyline whose
// vertices may still come, and the tallies of the report. Each part starts in one place.
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "postproc/core/block_name_index.h"
#include "postproc/core/contour_store.h"
#include "postproc/core/growing_table.h"
#include "postproc/core/join_gaps.h"
#include "postproc/core/piece.h"
#include "postproc/core/progress_row.h"
#include "postproc/dxf/block_content.h"
#include "postproc/dxf/drawing_header.h"

namespace postproc {

// Ends of loose pieces this close meet (mm), unless the command line gives another tolerance.
constexpr double DEFAULT_JOIN_TOLERANCE = 0.01;

// Loose entities on the contour layer (LINE, ARC, CIRCLE, ELLIPSE, SPLINE), in mm, waiting to
// be joined into polylines: a block's when its definition ends, the model space's when reading
// ends, when the saw points are known too (a curve gets a vertex at each saw point on it).
struct PieceGroup {
  std::vector<LooseOriginal> originals;
};

// How the drawing is read, settled before reading starts: the unit of PRAVIX.CFG line 15, the
// join tolerance of the command line, and what the drawing's header says.
// A polyline whose last vertex lies this close to its first is closed (mm), unless the
// command line gives a wider join tolerance.
constexpr float CLOSING_DISTANCE = 0.001f;

struct ReadingSettings {
  float unitDivisor = 1;  // dxfUnitsPerMetre * 0.001
  double joinTolerance = DEFAULT_JOIN_TOLERANCE;
  float closingDistance = CLOSING_DISTANCE;
  DrawingHeader header;
};

// A layer value as the drawing writes it and what it is: its text in CP437, the first six
// characters of that (what the reader compares, and keeps as the latest layer), and whether it
// is the contour or the saw point layer of PRAVIX.CFG. The last one met is kept, so that the
// many entities of one layer are decoded and compared once.
struct LayerValue {
  bool known = false;
  std::string written;
  std::string text;
  std::string name;
  bool contour = false;
  bool sawPoint = false;
};

// The drawing read so far, from the start of reading to its end: the numbered blocks, what
// every block holds, the references of the model space, the latest layer value and the loose
// pieces of the model space.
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
  // so that placing it moves no other contour.
  GrowingTable<int> blockFirstPolyline;
  GrowingTable<int> blockEndPolyline;
  // Every block definition in file order, and the last one of each name.
  std::vector<BlockContent> blocks;
  std::unordered_map<std::string, int> blockByName;
  // The block references of the model space, in file order, placed once the drawing is read.
  std::vector<Reference> placements;
  // Polylines stored while reading that the drawing turned out not to hold (indexed by polyline
  // number): taken out of the store once it is read.
  std::vector<bool> removedPolylines;
  // The polylines read in the model space (not in a block definition), by number.
  std::vector<int> modelPolylines;
  // The first six characters of the most recent layer value of a polyline, vertex, block,
  // reference or attribute; kept across entities.
  std::string layerName;
  LayerValue lastLayerValue;
  PieceGroup modelPieces;
};

// The block being defined: from its BLOCK keyword (or the ENDBLK that closes it) to the next.
struct BlockDefinition {
  bool open = false;      // a BLOCK that no contour has numbered yet
  bool numbered = false;  // a contour numbered it; more of its contours may come
  PieceGroup pieces;
  int content = -1;         // its entry in DrawingState::blocks; -1 outside a block definition
  bool paperSpace = false;  // a layout: nothing in it is read
  // Its polylines on layer 0, read apart from the store.
  ContourStore layerZero;
};

inline bool InsideBlock(const BlockDefinition& block) { return block.content >= 0; }

// The latest block reference. Its values outlive it, as the DOS reader kept them: the layer of
// the latest reference (its attributes on layer 0 take it) and whether a reference staged a
// saw point position that the next attribute text completes. Inside a block definition a saw
// point reference waits with its own position, which the next attribute of the block completes;
// `block` and `index` name the reference the attributes belong to (block -1: the model space).
struct LatestReference {
  std::string layer;
  bool attribPending = false;
  std::string innerLayer;  // as written
  float innerX = 0, innerY = 0;
  bool innerPending = false;
  int block = -1;
  int index = -1;
};

// The polyline whose vertices may still come: finished, and closed or mirrored as its
// vertices say, when its vertex sequence ends.
struct PolylineInProgress {
  int polyline = 0;  // none
  bool fromBelow = false;
  bool layerZero = false;  // in the block's layer-0 store, not in the contour store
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
