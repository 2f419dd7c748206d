#include "postproc/dxf/block_instances.h"

#include <unistd.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "common/cp437_text.h"
#include "common/run_error.h"
#include "postproc/core/geometry.h"
#include "postproc/core/store_edits.h"
#include "postproc/dxf/dxf_values.h"
#include "postproc/dxf/placed_contours.h"
#include "postproc/dxf/placement_transform.h"

namespace postproc {

namespace {

// Each placed vertex costs the store this much, for the check that a grid of copies fits.
constexpr double BYTES_PER_VERTEX = 16;

// What the placing of one drawing's references keeps: the blocks placed already, and each
// numbered block's contours as they were before its first placement moved them.
struct Placing {
  DxfReading& r;
  bool sawPointsPass = true;          // the saw points are placed first, then the contours
  std::vector<PlanePoint> sawPoints;  // where every saw point stands once they are placed
  std::vector<bool> rangePlaced;      // by block number
  std::vector<bool> sawPointsPlaced;  // by block content
  std::vector<int> holdsAnything;     // by block content: 1 yes, 0 no, -1 not known yet
  std::map<int, std::vector<StoredPolyline>> rangeBefore;
  std::map<int, std::vector<JoinedPolyline>> layerZeroJoined;  // by block content
};

const BlockContent* ContentNamed(const DrawingState& d, const std::string& name) {
  const auto found = d.blockByName.find(name);
  return found == d.blockByName.end() ? nullptr : &d.blocks[found->second];
}

int IndexOf(const DrawingState& d, const BlockContent& content) {
  return static_cast<int>(&content - d.blocks.data());
}

bool IsRemoved(const DrawingState& d, int polyline) {
  return static_cast<std::size_t>(polyline) < d.removedPolylines.size() &&
         d.removedPolylines[static_cast<std::size_t>(polyline)];
}

// Whether placing the block can give the drawing anything: contours of its own, contours on
// layer 0, saw points, or blocks inside it that do (a block met again gives nothing more).
bool HoldsAnything(const DrawingState& d, const BlockContent& content, std::vector<bool>& seen) {
  const int index = IndexOf(d, content);
  if (seen[static_cast<std::size_t>(index)]) return false;
  seen[static_cast<std::size_t>(index)] = true;
  if (content.paperSpace) return false;
  if (content.number > 0 || !content.layerZeroPolylines.empty() ||
      !content.layerZeroPieces.empty() || !content.sawPoints.empty()) {
    return true;
  }
  for (const Reference& reference : content.references) {
    if (reference.carriedSawPoint) continue;
    const BlockContent* inner = ContentNamed(d, reference.blockName);
    if (inner != nullptr && HoldsAnything(d, *inner, seen)) return true;
  }
  return false;
}

bool HoldsAnything(const DrawingState& d, const BlockContent& content) {
  std::vector<bool> seen(d.blocks.size(), false);
  return HoldsAnything(d, content, seen);
}

// The vertices a placement of the block adds, copies of what it holds inside it counted.
double VerticesOf(const DrawingState& d, const ContourStore& s, const BlockContent& content,
                  std::vector<bool>& seen) {
  const int index = IndexOf(d, content);
  if (seen[static_cast<std::size_t>(index)]) return 0;
  seen[static_cast<std::size_t>(index)] = true;
  double vertices = 0;
  if (content.number > 0) {
    vertices += FirstVertexFrom(s, d.blockEndPolyline[content.number] + 1) -
                FirstVertexFrom(s, d.blockFirstPolyline[content.number]);
  }
  for (const StoredPolyline& polyline : content.layerZeroPolylines) {
    vertices += static_cast<double>(polyline.vertices.size());
  }
  vertices += static_cast<double>(content.layerZeroPieces.size() + content.sawPoints.size());
  for (const Reference& reference : content.references) {
    const BlockContent* inner = ContentNamed(d, reference.blockName);
    if (inner != nullptr) {
      vertices +=
          static_cast<double>(reference.columns) * reference.rows * VerticesOf(d, s, *inner, seen);
    }
  }
  seen[static_cast<std::size_t>(index)] = false;
  return vertices;
}

double AvailableBytes() {
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? static_cast<double>(pages) * static_cast<double>(size) : 1e18;
}

// A grid of copies that could not be held stops before any is made.
void CheckCopies(const Placing& p, const Reference& reference, const BlockContent& content) {
  if (reference.columns == 1 && reference.rows == 1) return;
  std::vector<bool> seen(p.r.reader.drawing.blocks.size(), false);
  const double copies = static_cast<double>(reference.columns) * reference.rows;
  const double vertices =
      copies * std::max(1.0, VerticesOf(p.r.reader.drawing, p.r.store, content, seen));
  if (vertices * BYTES_PER_VERTEX <= AvailableBytes()) return;
  throw common::RunError("Blockreferenz " + reference.blockName + " mit " +
                         std::to_string(reference.columns) + " x " +
                         std::to_string(reference.rows) +
                         common::Cp437(" Kopien braucht mehr Arbeitsspeicher, als da ist: ") +
                         p.r.groups.Place(reference.keywordLine));
}

// The level of copy (row, column) of a reference: the copies of a grid stand apart along the
// block's turned axes.
PlacementLevel LevelOf(const Reference& reference, const BlockContent& content, int row,
                       int column) {
  PlacementLevel level;
  level.baseX = content.baseX;
  level.baseY = content.baseY;
  level.insertX = reference.insertX;
  level.insertY = reference.insertY;
  if (row > 0 || column > 0) {
    const double turn = static_cast<double>(reference.rotation) * 3.14159265358979323846 / 180;
    const double dx = static_cast<double>(column) * reference.columnSpacing;
    const double dy = static_cast<double>(row) * reference.rowSpacing;
    level.insertX =
        static_cast<float>(reference.insertX + dx * std::cos(turn) - dy * std::sin(turn));
    level.insertY =
        static_cast<float>(reference.insertY + dx * std::sin(turn) + dy * std::cos(turn));
  }
  level.scaleX = reference.scaleX;
  level.scaleY = reference.scaleY;
  level.rotation = reference.rotation;
  level.fromBelow = reference.fromBelow;
  return level;
}

std::string Path(const std::vector<std::string>& names, const std::string& last) {
  std::string path;
  for (const std::string& name : names) path += name + " > ";
  return path + last;
}

// --- contours placed ---

void Append(DxfReading& r, const StoredPolyline& polyline) {
  if (!polyline.vertices.empty()) AppendPolyline(r.store, polyline);
}

void RemoveLater(DrawingState& d, int polyline) {
  if (d.removedPolylines.size() <= static_cast<std::size_t>(polyline)) {
    d.removedPolylines.resize(static_cast<std::size_t>(polyline) + 1, false);
  }
  d.removedPolylines[static_cast<std::size_t>(polyline)] = true;
}

const std::vector<StoredPolyline>& RangeBefore(Placing& p, int block) {
  auto found = p.rangeBefore.find(block);
  if (found != p.rangeBefore.end()) return found->second;
  const DrawingState& d = p.r.reader.drawing;
  std::vector<StoredPolyline>& range = p.rangeBefore[block];
  for (int n = d.blockFirstPolyline[block]; n <= d.blockEndPolyline[block]; ++n) {
    range.push_back(PolylineOf(p.r.store, n));
  }
  return range;
}

SawPointsNear Near(const Placing& p) {
  return SawPointsNear{&p.sawPoints, p.r.config.sawPointTolerance};
}

bool IsIn(const std::vector<int>& numbers, int n) {
  for (int m : numbers) {
    if (m == n) return true;
  }
  return false;
}

// The block's own contours: moved where they stand by its first placement, added anew by every
// further one. Under a scale that differs between the axes, or where a saw point lies on one of
// its curves, the polylines read as such keep their place with their arcs fitted, and the
// block's joined pieces are joined again from what was read, where the placement puts them.
void PlaceOwnContours(Placing& p, const BlockContent& content, const PlacementChain& chain) {
  DxfReading& r = p.r;
  DrawingState& d = r.reader.drawing;
  const int block = content.number;
  const std::vector<StoredPolyline>& before = RangeBefore(p, block);
  bool arcs = false;
  for (const StoredPolyline& polyline : before) arcs = arcs || HasArcs(polyline);
  const bool uniform = IsUniform(chain) || !arcs;
  const Affine map = AffineOf(chain);
  const bool rejoin = !uniform || SawPointOnCurves(content.pieces, map, Near(p));
  const double tolerance = r.reader.settings.joinTolerance;
  const bool first = !p.rangePlaced[static_cast<std::size_t>(block)];
  p.rangePlaced[static_cast<std::size_t>(block)] = true;
  std::vector<int> absorbed;
  std::vector<JoinedPolyline> chains;
  for (const auto& [polyline, read] : content.joinedPolylines) {
    absorbed.push_back(polyline);
    chains.push_back(JoinedOf(uniform
                                  ? PlacedUniformly(read, chain)
                                  : PlacedByMap(read, map, tolerance, r.config.minBulge, Near(p))));
  }
  const int firstPolyline = d.blockFirstPolyline[block];
  for (std::size_t i = 0; i < before.size(); ++i) {
    const int polyline = firstPolyline + static_cast<int>(i);
    if (IsRemoved(d, polyline)) continue;
    const bool entity = IsIn(content.entityPolylines, polyline) && !IsIn(absorbed, polyline);
    if (rejoin && !entity) {
      if (first) RemoveLater(d, polyline);
      continue;
    }
    const StoredPolyline placed =
        uniform ? PlacedUniformly(before[i], chain)
                : PlacedByMap(before[i], map, tolerance, r.config.minBulge, Near(p));
    if (first) {
      ReplaceVertices(r.store, polyline, placed.vertices);
    } else {
      Append(r, placed);
    }
  }
  if (!rejoin) return;
  for (const JoinedPolyline& joined :
       JoinedContours(content.pieces, chains, &map, tolerance, Near(p))) {
    Append(r, StoredOf(joined, r.config.minBulge));
  }
}

// Contours on layer 0 are contours where the placement lies on the contour layer.
void PlaceLayerZeroContours(Placing& p, const BlockContent& content, const PlacementChain& chain) {
  DxfReading& r = p.r;
  const double tolerance = r.reader.settings.joinTolerance;
  bool arcs = !content.layerZeroPieces.empty();
  for (const StoredPolyline& polyline : content.layerZeroPolylines)
    arcs = arcs || HasArcs(polyline);
  const Affine map = AffineOf(chain);
  std::vector<JoinedPolyline> open;
  const bool uniform = IsUniform(chain) || !arcs;
  const bool rejoin = !uniform || SawPointOnCurves(content.layerZeroPieces, map, Near(p));
  if (!rejoin) {
    // Joined where they were read, once for every placement, then placed as the DOS reader
    // placed vertices.
    const int index = IndexOf(r.reader.drawing, content);
    auto joined = p.layerZeroJoined.find(index);
    if (joined == p.layerZeroJoined.end()) {
      for (const StoredPolyline& polyline : content.layerZeroPolylines) {
        open.push_back(JoinedOf(polyline));
      }
      joined =
          p.layerZeroJoined
              .emplace(index, JoinedContours(content.layerZeroPieces, open, nullptr, tolerance, {}))
              .first;
    }
    for (const JoinedPolyline& polyline : joined->second) {
      Append(r, PlacedUniformly(StoredOf(polyline, r.config.minBulge), chain));
    }
    return;
  }
  for (const StoredPolyline& polyline : content.layerZeroPolylines) {
    open.push_back(
        JoinedOf(uniform ? PlacedUniformly(polyline, chain)
                         : PlacedByMap(polyline, map, tolerance, r.config.minBulge, Near(p))));
  }
  for (const JoinedPolyline& polyline :
       JoinedContours(content.layerZeroPieces, open, &map, tolerance, Near(p))) {
    Append(r, StoredOf(polyline, r.config.minBulge));
  }
}

// --- saw points placed ---

void AddSawPoint(DxfReading& r, PlanePoint at, const std::string& text) {
  ContourStore& s = r.store;
  ++s.sawPointCount;
  s.sawPointX[s.sawPointCount] = at.x;
  s.sawPointY[s.sawPointCount] = at.y;
  s.sawPointText[s.sawPointCount] = text;
}

// The block's saw points: those stored when read move with its first placement and are added
// anew by every further one; those on layer 0 are saw points where the placement's layer makes
// them so.
void PlaceSawPoints(Placing& p, const BlockContent& content, const PlacementChain& chain,
                    const std::string& layer) {
  DxfReading& r = p.r;
  const std::size_t index = static_cast<std::size_t>(IndexOf(r.reader.drawing, content));
  const bool first = !p.sawPointsPlaced[index];
  p.sawPointsPlaced[index] = true;
  for (const InnerSawPoint& point : content.sawPoints) {
    const PlanePoint at = PlacePoint(chain, PlanePoint{point.x, point.y});
    if (point.stored > 0) {
      if (first) {
        r.store.sawPointX[point.stored] = at.x;
        r.store.sawPointY[point.stored] = at.y;
      } else {
        AddSawPoint(r, at, point.text);
      }
      continue;
    }
    const std::string referenceLayer = point.referenceLayer == "0" ? layer : point.referenceLayer;
    const std::string attribLayer = point.attribLayer == "0" ? referenceLayer : point.attribLayer;
    if ((OnSawPointLayer(r, referenceLayer) || OnContourLayer(r, referenceLayer)) &&
        OnSawPointLayer(r, attribLayer)) {
      AddSawPoint(r, at, point.text);
    }
  }
}

// --- blocks in blocks ---

// Whether the reference places what its block holds: a reference that carried a saw point is
// a saw point reference, and a block that holds nothing places nothing.
const BlockContent* PlacedBlock(Placing& p, const Reference& reference) {
  if (reference.carriedSawPoint) return nullptr;
  const DrawingState& d = p.r.reader.drawing;
  const BlockContent* content = ContentNamed(d, reference.blockName);
  if (content == nullptr) return nullptr;
  int& holds = p.holdsAnything[static_cast<std::size_t>(IndexOf(d, *content))];
  if (holds < 0) holds = HoldsAnything(d, *content) ? 1 : 0;
  return holds == 1 ? content : nullptr;
}

void PlaceInstance(Placing& p, const BlockContent& content, const PlacementChain& chain,
                   const std::string& layer, std::vector<std::string>& path, int keywordLine);

void PlaceReference(Placing& p, const Reference& reference, const PlacementChain& outer,
                    const std::string& layer, std::vector<std::string>& path) {
  const BlockContent* content = PlacedBlock(p, reference);
  if (content == nullptr) return;
  CheckCopies(p, reference, *content);
  const std::string placedLayer = reference.layer == "0" ? layer : reference.layer;
  for (int row = 0; row < reference.rows; ++row) {
    for (int column = 0; column < reference.columns; ++column) {
      PlacementChain chain{LevelOf(reference, *content, row, column)};
      chain.insert(chain.end(), outer.begin(), outer.end());
      PlaceInstance(p, *content, chain, placedLayer, path, reference.keywordLine);
    }
  }
}

void PlaceInstance(Placing& p, const BlockContent& content, const PlacementChain& chain,
                   const std::string& layer, std::vector<std::string>& path, int keywordLine) {
  for (const std::string& name : path) {
    if (name == content.name) {
      throw common::RunError("Block " + content.name + common::Cp437(" enthält sich selbst (") +
                             Path(path, content.name) + "): " + p.r.groups.Place(keywordLine));
    }
  }
  if (static_cast<int>(path.size()) >= MAX_BLOCK_DEPTH) {
    throw common::RunError(common::Cp437("Blöcke mehr als ") + std::to_string(MAX_BLOCK_DEPTH) +
                           " Ebenen tief ineinander (" + Path(path, content.name) +
                           "): " + p.r.groups.Place(keywordLine));
  }
  if (p.sawPointsPass) {
    PlaceSawPoints(p, content, chain, layer);
  } else {
    if (content.number > 0) PlaceOwnContours(p, content, chain);
    if (OnContourLayer(p.r, layer)) PlaceLayerZeroContours(p, content, chain);
  }
  path.push_back(content.name);
  for (const Reference& reference : content.references) {
    PlaceReference(p, reference, chain, layer, path);
  }
  path.pop_back();
}

}  // namespace

void PlaceBlocks(DxfReading& r, const std::function<void(const SawPointsNear&)>& betweenPasses) {
  DrawingState& d = r.reader.drawing;
  Placing p{r,
            true,
            {},
            std::vector<bool>(static_cast<std::size_t>(d.blockCount) + 1, false),
            std::vector<bool>(d.blocks.size(), false),
            std::vector<int>(d.blocks.size(), -1),
            {},
            {}};
  std::vector<std::string> path;
  for (const bool sawPointsPass : {true, false}) {
    p.sawPointsPass = sawPointsPass;
    if (!sawPointsPass) {
      const ContourStore& s = r.store;
      for (int k = 1; k <= s.sawPointCount; ++k)
        p.sawPoints.push_back({s.sawPointX[k], s.sawPointY[k]});
      betweenPasses(Near(p));
    }
    for (const Reference& reference : d.placements) {
      PlaceReference(p, reference, {}, reference.layer, path);
    }
  }
  if (!d.removedPolylines.empty()) RemovePolylines(r.store, d.removedPolylines);
}

}  // namespace postproc
