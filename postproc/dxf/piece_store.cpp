/*
 * Turns the loose pieces gathered for a block or for the model space into contour polylines of the
 * store. Both entry points go through JoinGroup, which makes pieces of the entities, picks the
 * open polylines they reach, joins the two, and sorts the outcome into chains of pieces alone,
 * polylines that grew, and polylines swallowed by another. Grown polylines are rewritten under
 * their own number, swallowed ones are marked as removed, and chains and circles are appended.
 * JoinGroup empties the group it reads, so a second call with nothing new returns at once.
 */
#include "postproc/dxf/piece_store.h"

#include <cmath>
#include <unordered_map>
#include <utility>

#include "postproc/curves/piece_join.h"
#include "postproc/dxf/block_table.h"
#include "postproc/dxf/dxf_values.h"

namespace postproc {

namespace {

// Appended to the store like a polyline read with its vertices: closed with flags 1.
void StoreJoinedPolyline(DxfReading& r, const JoinedPolyline& polyline) {
  // Polylines and points are numbered from 1: each count is raised first and then used as the
  // index. With 4 polylines and 20 points stored, a chain of three vertices becomes polyline 5
  // with points 21 to 23.
  ContourStore& s = r.store;
  ++s.polylineCount;
  s.polylineFlags[s.polylineCount] = polyline.closed ? 1 : 0;
  if (polyline.closed) ++s.closedCount;
  for (const JoinedVertex& v : polyline.vertices) {
    ++s.pointCount;
    s.pointPolyline[s.pointCount] = s.polylineCount;
    s.pointX[s.pointCount] = static_cast<float>(v.x);
    s.pointY[s.pointCount] = static_cast<float>(v.y);
    s.pointBulge[s.pointCount] = CutBulge(static_cast<float>(v.bulge), r.config.minBulge);
    s.pointFitted[s.pointCount] = v.fitted;
  }
}

// The pieces of a group's entities in file order, and its circles apart, in the order read.
struct GroupPieces {
  std::vector<Piece> pieces;
  std::vector<JoinedPolyline> circles;
  int entities = 0;  // those that gave any
};

// Circles are whole contours already and are kept out of the pieces to be joined. An entity that
// gives neither a circle nor pieces is passed over before the count, so it does not show in the
// tally of joined entities.
GroupPieces PiecesOfGroup(const PieceGroup& group, double tolerance,
                          const SawPointsNear& sawPoints) {
  GroupPieces result;
  for (const LooseOriginal& original : group.originals) {
    const LoosePieces loose = PiecesOf(original, tolerance, sawPoints);
    if (loose.circle) {
      result.circles.push_back(CircleAsPolyline(loose.cx, loose.cy, loose.r));
    } else if (loose.pieces.empty()) {
      continue;
    }
    result.pieces.insert(result.pieces.end(), loose.pieces.begin(), loose.pieces.end());
    ++result.entities;
  }
  return result;
}

JoinedPolyline JoinedOf(const ContourStore& s, int polyline) {
  JoinedPolyline joined;
  joined.closed = IsClosedPolyline(s, polyline);
  for (const StoreVertex& v : PolylineOf(s, polyline).vertices) {
    joined.vertices.push_back({v.x, v.y, v.bulge, v.fitted});
  }
  return joined;
}

// Cells of the tolerance, for finding the pieces' ends near a polyline's ends.
class EndCells {
 public:
  // Cell divides by the size, so a tolerance of zero still needs a positive cell width. Near
  // called with tolerance 0 then accepts identical points alone.
  EndCells(const std::vector<Piece>& pieces, double tolerance)
      : size_(tolerance > 0 ? tolerance : 1e-9) {
    for (const Piece& p : pieces) {
      Add(p.x1, p.y1);
      Add(p.x2, p.y2);
    }
  }

  // Looking at the 3 by 3 cells around the point is enough because a cell is as wide as the
  // tolerance: with 0.1, ends at 0.19 and 0.21 lie in the neighbouring cells 1 and 2. The
  // tolerance given here must therefore not exceed the one the cells were built with.
  bool Near(double x, double y, double tolerance) const {
    const long long cx = Cell(x), cy = Cell(y);
    for (long long dx = -1; dx <= 1; ++dx) {
      for (long long dy = -1; dy <= 1; ++dy) {
        const auto found = cells_.find(Key(cx + dx, cy + dy));
        if (found == cells_.end()) continue;
        for (const auto& [px, py] : found->second) {
          if (std::hypot(px - x, py - y) <= tolerance) return true;
        }
      }
    }
    return false;
  }

 private:
  // Far out the cells stop: such ends are never near anything of a saw's size.
  long long Cell(double v) const {
    const double c = std::floor(v / size_);
    // The comparison of c with itself fails for NaN, which goes to cell 0; the clamp keeps huge or
    // infinite values within what a long long can hold, as the cast would otherwise be undefined.
    return c == c ? static_cast<long long>(std::fmax(-4e15, std::fmin(4e15, c))) : 0;
  }
  static unsigned long long Key(long long cx, long long cy) {
    // Different cells may share a key. That costs some extra distance checks in Near but gives no
    // false match, since the real coordinates are compared there.
    return static_cast<unsigned long long>(cx) * 73856093u ^
           static_cast<unsigned long long>(cy) * 19349663u;
  }
  void Add(double x, double y) {
    if (std::isfinite(x) && std::isfinite(y)) cells_[Key(Cell(x), Cell(y))].emplace_back(x, y);
  }

  double size_;
  std::unordered_map<unsigned long long, std::vector<std::pair<double, double>>> cells_;
};

// The open polylines among `polylines` one of whose ends a piece reaches, and those that touch
// them in turn: they may be joined with the pieces; the others stay as they are.
std::vector<int> ReachedPolylines(const DxfReading& r, const std::vector<int>& polylines,
                                  const std::vector<Piece>& pieces, double tolerance) {
  std::vector<int> reached;
  if (pieces.empty()) return reached;
  const ContourStore& s = r.store;
  const DrawingState& d = r.reader.drawing;
  struct Ends {
    int polyline;
    double x1, y1, x2, y2;
  };
  std::vector<Ends> open;
  for (int n : polylines) {
    // The list of removed polylines grows on demand in RemoveLater, so a number beyond its end
    // means not removed.
    if (static_cast<std::size_t>(n) < d.removedPolylines.size() &&
        d.removedPolylines[static_cast<std::size_t>(n)]) {
      continue;
    }
    if (IsClosedPolyline(s, n)) continue;
    const int first = FirstVertexFrom(s, n);
    int last = first;
    while (last < s.pointCount && s.pointPolyline[last + 1] == n) ++last;
    // Leaves out polylines without vertices, where the position found lies past the points or
    // belongs to another polyline, and those with a single vertex, which have no two ends to join.
    if (first > s.pointCount || s.pointPolyline[first] != n || last == first) continue;
    open.push_back({n, s.pointX[first], s.pointY[first], s.pointX[last], s.pointY[last]});
  }
  std::vector<Piece> ends = pieces;  // the ends reached so far
  std::vector<bool> taken(open.size(), false);
  // Each round searches the ends known when it began, and the polylines it takes offer their own
  // ends to the next. With a piece ending at x = 10, A from 10 to 20 and B from 20 to 30, the
  // first round takes A, the second B, and the third finds nothing and stops.
  for (bool grown = true; grown;) {
    grown = false;
    const EndCells cells(ends, tolerance);
    for (std::size_t i = 0; i < open.size(); ++i) {
      if (taken[i]) continue;
      const Ends& e = open[i];
      if (cells.Near(e.x1, e.y1, tolerance) || cells.Near(e.x2, e.y2, tolerance)) {
        taken[i] = true;
        grown = true;
        ends.push_back(Piece{e.x1, e.y1, e.x2, e.y2, 0});
      }
    }
  }
  // Collected in the order given, not in the order reached, so the result does not depend on how
  // many rounds a polyline took.
  for (std::size_t i = 0; i < open.size(); ++i) {
    if (taken[i]) reached.push_back(open[i].polyline);
  }
  return reached;
}

// What joining a group gives: chains of pieces alone (and its circles), and polylines of the
// store that took pieces at their ends.
struct GroupJoin {
  std::vector<JoinedPolyline> chains;
  std::vector<std::pair<int, JoinedPolyline>> polylines;
  std::vector<int> heldToo;  // polylines a chain took beside the one in whose place it stands
};

// The chains in the order of their first piece, then the circles in the order read.
GroupJoin JoinGroup(DxfReading& r, PieceGroup& group, const std::vector<int>& openPolylines,
                    const SawPointsNear& sawPoints) {
  ReaderState& reader = r.reader;
  const double joinTolerance = reader.settings.joinTolerance;
  const GroupPieces pieces = PiecesOfGroup(group, joinTolerance, sawPoints);
  // The pieces are copied out by now; emptying the group here makes PiecesWaiting stop reporting
  // it.
  group = PieceGroup{};
  // A setting that is NaN, infinite or negative counts as 0 in the searches for reached polylines
  // and for gaps.
  const double tolerance = std::isfinite(joinTolerance) && joinTolerance > 0 ? joinTolerance : 0;
  const std::vector<int> reached = ReachedPolylines(r, openPolylines, pieces.pieces, tolerance);
  std::vector<JoinedPolyline> open;
  // `open` runs parallel to `reached`: the indexes JoinPieces returns in polylineSource and
  // alsoHolds are positions in it and are turned back into store numbers through `reached`.
  // Filtering one of the two lists alone would rewrite the wrong polylines.
  for (int n : reached) open.push_back(JoinedOf(r.store, n));
  PieceJoin joined = JoinPieces(pieces.pieces, open, joinTolerance);

  GroupJoin result;
  for (std::size_t i = 0; i < joined.polylines.size(); ++i) {
    const int source = joined.polylineSource[i];
    if (source == NO_POLYLINE) {
      result.chains.push_back(std::move(joined.polylines[i]));
      continue;
    }
    result.polylines.emplace_back(reached[static_cast<std::size_t>(source)],
                                  std::move(joined.polylines[i]));
    for (int other : joined.alsoHolds[i]) {
      result.heldToo.push_back(reached[static_cast<std::size_t>(other)]);
    }
  }
  // The gap search runs before the circles are added, so it sees just the chains and the grown
  // polylines. The tally keeps the narrowest gap over all groups joined so far.
  std::vector<JoinedPolyline> all = result.chains;
  for (const auto& polyline : result.polylines) all.push_back(polyline.second);
  const std::optional<JoinGap> gap = NarrowestGap(all, tolerance, GAP_REACH);
  ReadingTallies& tallies = reader.tallies;
  if (gap && (!tallies.narrowestGap || gap->distance < tallies.narrowestGap->distance)) {
    tallies.narrowestGap = gap;
  }
  result.chains.insert(result.chains.end(), pieces.circles.begin(), pieces.circles.end());
  tallies.joinedEntities += pieces.entities;
  tallies.duplicatePlaces += joined.duplicates;
  // Counts the grown polylines; the chains are counted by the callers as they store them, because
  // empty ones are skipped there.
  tallies.joinedPolylines += static_cast<int>(result.polylines.size());
  return result;
}

// The polyline keeps its place and number, with the pieces that reached it; closed when they
// close it.
void ReplaceWithJoined(DxfReading& r, int polyline, const JoinedPolyline& joined) {
  ContourStore& s = r.store;
  std::vector<StoreVertex> vertices;
  for (const JoinedVertex& v : joined.vertices) {
    vertices.push_back(StoreVertex{static_cast<float>(v.x), static_cast<float>(v.y),
                                   CutBulge(static_cast<float>(v.bulge), r.config.minBulge),
                                   v.fitted});
  }
  ReplaceVertices(s, polyline, vertices);
  // The count of closed polylines goes up just when an open one becomes closed, and the other flag
  // bits stay as they were.
  if (joined.closed && !IsClosedPolyline(s, polyline)) {
    s.polylineFlags[polyline] = s.polylineFlags[polyline] | 1;
    ++s.closedCount;
  }
}

bool IsEmpty(const PieceGroup& group) { return group.originals.empty(); }

// Marks the polyline and leaves its vertices in the store, so the numbers of the others do not
// shift. Marking number 7 in a list of 3 entries first lengthens it to 8.
void RemoveLater(DrawingState& d, int polyline) {
  if (d.removedPolylines.size() <= static_cast<std::size_t>(polyline)) {
    d.removedPolylines.resize(static_cast<std::size_t>(polyline) + 1, false);
  }
  d.removedPolylines[static_cast<std::size_t>(polyline)] = true;
}

}  // namespace

bool PiecesWaiting(const ReaderState& reader) {
  return !IsEmpty(reader.block.pieces) || !IsEmpty(reader.drawing.modelPieces);
}

void StoreBlockPieces(DxfReading& r) {
  if (IsEmpty(r.reader.block.pieces)) return;
  std::vector<int> own;
  BlockContent* content = nullptr;
  // Outside a block `content` stays null and `own` empty: the pieces then join with each other
  // alone, and no earlier shape is recorded.
  if (InsideBlock(r.reader.block)) {
    content = &r.reader.drawing.blocks[r.reader.block.content];
    own = content->entityPolylines;
  }
  GroupJoin joined = JoinGroup(r, r.reader.block.pieces, own, {});
  for (int polyline : joined.heldToo) {
    if (content != nullptr)
      content->joinedPolylines.emplace_back(polyline, PolylineOf(r.store, polyline));
    RemoveLater(r.reader.drawing, polyline);
  }
  for (const auto& [polyline, chain] : joined.polylines) {
    // The shape before joining has to be saved first, since ReplaceWithJoined overwrites it in the
    // store.
    if (content != nullptr)
      content->joinedPolylines.emplace_back(polyline, PolylineOf(r.store, polyline));
    ReplaceWithJoined(r, polyline, chain);
  }
  for (const JoinedPolyline& polyline : joined.chains) {
    if (polyline.vertices.empty()) continue;
    // The number passed is the one StoreJoinedPolyline is about to give, so nothing may be stored
    // between these two calls.
    AddToLatestBlock(r, r.store.polylineCount + 1);
    StoreJoinedPolyline(r, polyline);
    ++r.reader.tallies.joinedPolylines;
  }
}

void StoreModelPieces(DxfReading& r, const SawPointsNear& sawPoints) {
  if (IsEmpty(r.reader.drawing.modelPieces)) return;
  GroupJoin joined =
      JoinGroup(r, r.reader.drawing.modelPieces, r.reader.drawing.modelPolylines, sawPoints);
  for (int polyline : joined.heldToo) RemoveLater(r.reader.drawing, polyline);
  for (const auto& [polyline, chain] : joined.polylines) ReplaceWithJoined(r, polyline, chain);
  for (const JoinedPolyline& polyline : joined.chains) {
    if (polyline.vertices.empty()) continue;
    StoreJoinedPolyline(r, polyline);
    ++r.reader.tallies.joinedPolylines;
    DrawingState& d = r.reader.drawing;
    // Moves the last polyline of the current block number forward with each chain stored; no new
    // block number is opened here.
    d.blockLastPolyline[d.blockCount] = r.store.polylineCount;
  }
}

}  // namespace postproc
