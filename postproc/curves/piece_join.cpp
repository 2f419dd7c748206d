#include "postproc/curves/piece_join.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "postproc/curves/biarc_fit.h"

namespace postproc {

namespace {

constexpr double DEG = 3.14159265358979323846 / 180;
constexpr double FULL_TURN_DEG = 360;
// Angles closer than this count as equal: a file's 0 and 360 must give a full circle.
constexpr double ANGLE_EPSILON_DEG = 1e-9;
// Cell size when the tolerance is 0, so that coinciding ends still share a cell.
constexpr double SMALLEST_CELL = 1e-9;
// Cells a hair wider than the tolerance keep two ends at exactly the tolerance in
// neighbouring cells despite the rounding of the division.
constexpr double CELL_MARGIN = 1 + 1e-6;
// Cell numbers stay far from the ends of int64_t, so a neighbour's number never overflows.
constexpr double LARGEST_CELL_NUMBER = 4e18;
constexpr int NO_END = -1;
// Pieces on top of each other within twice the tolerance (two fits of one curve each stray by
// it) and this much for the rounding of exact copies.
constexpr double SAME_PLACE = 1e-9;

bool IsFinite(const Piece& p) {
  return std::isfinite(p.x1) && std::isfinite(p.y1) && std::isfinite(p.x2) && std::isfinite(p.y2) &&
         std::isfinite(p.bulge);
}

// A polyline of two vertices or more, all finite.
bool IsUsable(const JoinedPolyline& polyline) {
  if (polyline.vertices.size() < 2) return false;
  return std::all_of(polyline.vertices.begin(), polyline.vertices.end(), [](const JoinedVertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.bulge);
  });
}

double ChordSquared(const Piece& p) {
  const double dx = p.x2 - p.x1, dy = p.y2 - p.y1;
  return dx * dx + dy * dy;
}

// Halves of an arc at its middle point: the point lies b * chord / 2 to the right of the
// chord's middle, and each half has tan(sweep / 8) = b / (1 + sqrt(1 + b^2)).
void SplitArc(const Piece& p, Piece& first, Piece& second) {
  const double mx = (p.x1 + p.x2) / 2 + p.bulge / 2 * (p.y2 - p.y1);
  const double my = (p.y1 + p.y2) / 2 - p.bulge / 2 * (p.x2 - p.x1);
  const double half = p.bulge / (1 + std::sqrt(1 + p.bulge * p.bulge));
  first = {p.x1, p.y1, mx, my, half, p.fittedStart, false};
  second = {mx, my, p.x2, p.y2, half, false, p.fittedEnd};
}

// The pieces that can take part in a chain, in their order; see JoinPieces.
std::vector<Piece> UsablePieces(const std::vector<Piece>& pieces, double toleranceSquared) {
  std::vector<Piece> usable;
  usable.reserve(pieces.size());
  for (const Piece& p : pieces) {
    if (!IsFinite(p)) continue;
    if (ChordSquared(p) > toleranceSquared) {
      usable.push_back(p);
    } else if (std::fabs(p.bulge) > 1 && ChordSquared(p) > 0) {
      Piece first{}, second{};
      SplitArc(p, first, second);
      if (ChordSquared(first) > toleranceSquared && ChordSquared(second) > toleranceSquared) {
        usable.push_back(first);
        usable.push_back(second);
      }
    }
  }
  return usable;
}

// End e of the pieces: 2i is the start of piece i, 2i + 1 its end.
double EndX(const std::vector<Piece>& pieces, int e) {
  return e % 2 == 0 ? pieces[e / 2].x1 : pieces[e / 2].x2;
}
double EndY(const std::vector<Piece>& pieces, int e) {
  return e % 2 == 0 ? pieces[e / 2].y1 : pieces[e / 2].y2;
}

struct EndPoint {
  double x = 0;
  double y = 0;
};

// The ends of the pieces, then 2k and 2k + 1 after them the first and last vertex of polyline k.
std::vector<EndPoint> EndsOf(const std::vector<Piece>& pieces,
                             const std::vector<const JoinedPolyline*>& polylines) {
  std::vector<EndPoint> ends;
  ends.reserve(2 * (pieces.size() + polylines.size()));
  for (const Piece& p : pieces) {
    ends.push_back({p.x1, p.y1});
    ends.push_back({p.x2, p.y2});
  }
  for (const JoinedPolyline* polyline : polylines) {
    ends.push_back({polyline->vertices.front().x, polyline->vertices.front().y});
    ends.push_back({polyline->vertices.back().x, polyline->vertices.back().y});
  }
  return ends;
}

struct GridEnd {
  double x = 0;
  double y = 0;
  int e = 0;
};

int64_t CellNumber(double v, double cellSize) {
  const double q = std::floor(v / cellSize);
  return static_cast<int64_t>(std::clamp(q, -LARGEST_CELL_NUMBER, LARGEST_CELL_NUMBER));
}

// The ends grouped by tolerance cell: an open-addressing table from cell numbers to cells,
// and each cell's ends as one run of `ends`.
class CellGrid {
 public:
  CellGrid(const std::vector<EndPoint>& points, double cellSize) {
    const int endCount = static_cast<int>(points.size());
    size_t slotCount = 16;
    while (slotCount < static_cast<size_t>(endCount) * 2) slotCount *= 2;
    slots_.assign(slotCount, Slot{});
    std::vector<int> cellOfEnd(endCount);
    for (int e = 0; e < endCount; ++e) {
      const int64_t ix = CellNumber(points[e].x, cellSize);
      const int64_t iy = CellNumber(points[e].y, cellSize);
      cellOfEnd[e] = FindOrAdd(ix, iy);
      ++cells_[cellOfEnd[e]].count;
    }
    int first = 0;
    for (Cell& cell : cells_) {
      cell.first = first;
      first += cell.count;
      cell.count = 0;
    }
    ends_.resize(endCount);
    for (int e = 0; e < endCount; ++e) {
      Cell& cell = cells_[cellOfEnd[e]];
      ends_[cell.first + cell.count++] = {points[e].x, points[e].y, e};
    }
  }

  int CellCount() const { return static_cast<int>(cells_.size()); }

  // The cell `dx`, `dy` cells away from cell c, or NO_CELL.
  int Neighbour(int c, int64_t dx, int64_t dy) const {
    return Find(cells_[c].ix + dx, cells_[c].iy + dy);
  }

  const GridEnd* EndsBegin(int c) const { return ends_.data() + cells_[c].first; }
  const GridEnd* EndsEnd(int c) const { return EndsBegin(c) + cells_[c].count; }

  static constexpr int NO_CELL = -1;

 private:
  struct Cell {
    int64_t ix = 0;
    int64_t iy = 0;
    int first = 0;
    int count = 0;
  };
  // A probe compares the tag, the hash's high bits, first: one that misses does not reach
  // into the cells.
  struct Slot {
    uint32_t tag = 0;
    int cell = NO_CELL;
  };

  // The mix of splitmix64 over both numbers: every bit of them reaches every bit of the hash.
  static uint64_t Hash(int64_t ix, int64_t iy) {
    uint64_t h = static_cast<uint64_t>(ix) * 0x9E3779B97F4A7C15u + static_cast<uint64_t>(iy);
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9u;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBu;
    return h ^ (h >> 31);
  }

  bool Holds(const Slot& slot, uint32_t tag, int64_t ix, int64_t iy) const {
    return slot.tag == tag && cells_[slot.cell].ix == ix && cells_[slot.cell].iy == iy;
  }

  // The slot of cell (ix, iy), or the empty slot where it belongs.
  size_t SlotFor(int64_t ix, int64_t iy) const {
    const uint64_t h = Hash(ix, iy);
    const uint32_t tag = static_cast<uint32_t>(h >> 32);
    size_t s = static_cast<size_t>(h) & (slots_.size() - 1);
    while (slots_[s].cell != NO_CELL && !Holds(slots_[s], tag, ix, iy)) {
      s = (s + 1) & (slots_.size() - 1);
    }
    return s;
  }

  int Find(int64_t ix, int64_t iy) const { return slots_[SlotFor(ix, iy)].cell; }

  int FindOrAdd(int64_t ix, int64_t iy) {
    Slot& slot = slots_[SlotFor(ix, iy)];
    if (slot.cell == NO_CELL) {
      slot = {static_cast<uint32_t>(Hash(ix, iy) >> 32), static_cast<int>(cells_.size())};
      cells_.push_back({ix, iy, 0, 0});
    }
    return slot.cell;
  }

  std::vector<Slot> slots_;
  std::vector<Cell> cells_;
  std::vector<GridEnd> ends_;
};

// Ends in one node, as disjoint sets.
class Nodes {
 public:
  explicit Nodes(int endCount) : parent_(endCount), size_(endCount, 1) {
    for (int e = 0; e < endCount; ++e) parent_[e] = e;
  }

  int Root(int e) {
    while (parent_[e] != e) {
      parent_[e] = parent_[parent_[e]];
      e = parent_[e];
    }
    return e;
  }

  void Link(int a, int b) {
    a = Root(a);
    b = Root(b);
    if (a == b) return;
    if (size_[a] < size_[b]) std::swap(a, b);
    parent_[b] = a;
    size_[a] += size_[b];
  }

  int Size(int e) { return size_[Root(e)]; }

  std::size_t Count() const { return parent_.size(); }

 private:
  std::vector<int> parent_;
  std::vector<int> size_;
};

void LinkNearEnds(const GridEnd* aBegin, const GridEnd* aEnd, const GridEnd* bBegin,
                  const GridEnd* bEnd, bool sameCell, double toleranceSquared, Nodes& nodes) {
  for (const GridEnd* a = aBegin; a != aEnd; ++a) {
    for (const GridEnd* b = sameCell ? a + 1 : bBegin; b != bEnd; ++b) {
      const double dx = b->x - a->x, dy = b->y - a->y;
      if (dx * dx + dy * dy <= toleranceSquared) nodes.Link(a->e, b->e);
    }
  }
}

// The ends in nodes. Each cell is compared with itself and with four of its neighbours, so
// every pair of neighbouring cells is looked at once.
Nodes LinkedEnds(const std::vector<EndPoint>& ends, double tolerance) {
  const double toleranceSquared = tolerance * tolerance;
  const CellGrid grid(ends, std::max(tolerance, SMALLEST_CELL) * CELL_MARGIN);
  Nodes nodes(static_cast<int>(ends.size()));
  const int64_t forward[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (int c = 0; c < grid.CellCount(); ++c) {
    LinkNearEnds(grid.EndsBegin(c), grid.EndsEnd(c), grid.EndsBegin(c), grid.EndsEnd(c), true,
                 toleranceSquared, nodes);
    for (const auto& step : forward) {
      const int d = grid.Neighbour(c, step[0], step[1]);
      if (d == CellGrid::NO_CELL) continue;
      LinkNearEnds(grid.EndsBegin(c), grid.EndsEnd(c), grid.EndsBegin(d), grid.EndsEnd(d), false,
                   toleranceSquared, nodes);
    }
  }
  return nodes;
}

// For each end, the one other end of its node, or NO_END when the node has one end or more
// than two; `joins(a, b)` may refuse a pair.
template <class Joins>
std::vector<int> Partners(Nodes& nodes, int endCount, Joins joins) {
  std::vector<int> partner(endCount, NO_END);
  std::vector<int> seen(endCount, NO_END);  // by node root: its first end met
  for (int e = 0; e < endCount; ++e) {
    if (nodes.Size(e) != 2) continue;
    const int root = nodes.Root(e);
    if (seen[root] == NO_END) {
      seen[root] = e;
    } else if (joins(seen[root], e)) {
      partner[e] = seen[root];
      partner[seen[root]] = e;
    }
  }
  return partner;
}

int OtherEnd(int e) { return e ^ 1; }

// Whether end e of the pieces is where a curve's fit put it.
bool Fitted(const std::vector<Piece>& pieces, int e) {
  const Piece& p = pieces[static_cast<std::size_t>(e / 2)];
  return e % 2 == 0 ? p.fittedStart : p.fittedEnd;
}

// What a chain has taken: its pieces, and the polylines it holds (the first one it started
// from, if any, then each reached through pieces, in the order reached).
struct Taken {
  std::vector<bool> pieces;
  std::vector<bool> polylines;
  std::vector<int> held;
};

// Growing a chain from one of its ends: each piece whose end is the partner of the chain's end
// and not yet taken, up to a node of another count or the chain's own other end (`closing`,
// then `closed` is set). A polyline reached through pieces is taken whole and the chain grows
// on from its other end. `vertex(piece, reached, far)` is called with each piece reached,
// `polyline(k, reached)` with each polyline reached.
template <class Reach, class ReachPolyline>
int GrowChain(const std::vector<Piece>& pieces, const std::vector<int>& partner, int end,
              int closing, Taken& taken, bool& closed, Reach vertex, ReachPolyline polyline) {
  const int pieceEnds = static_cast<int>(pieces.size() * 2);
  for (;;) {
    const int next = partner[end];
    if (next == closing) {
      closed = true;
      return end;
    }
    if (next == NO_END) return end;
    if (next >= pieceEnds) {
      const std::size_t k = static_cast<std::size_t>((next - pieceEnds) / 2);
      if (taken.polylines[k]) return end;
      taken.polylines[k] = true;
      taken.held.push_back(static_cast<int>(k));
      polyline(k, next);
      end = OtherEnd(next);
      continue;
    }
    if (taken.pieces[next / 2]) return end;
    taken.pieces[next / 2] = true;
    end = OtherEnd(next);
    vertex(pieces[next / 2], next, end);
  }
}

// Polyline k appended where a chain growing forward has come to (x, y): entered at its first
// vertex (`forward`) or at its last; the point it leaves at and that point's mark are returned
// in x, y and fitted.
void AppendPolyline(const JoinedPolyline& k, bool forward, std::vector<JoinedVertex>& vertices,
                    double& x, double& y, bool& fitted) {
  const std::vector<JoinedVertex>& v = k.vertices;
  const std::size_t n = v.size();
  for (std::size_t j = 0; j + 1 < n; ++j) {
    JoinedVertex w = forward ? v[j] : v[n - 1 - j];
    if (!forward) w.bulge = -v[n - 2 - j].bulge;
    if (j == 0) {
      w.x = x;
      w.y = y;
      w.fitted = fitted || w.fitted;
    }
    vertices.push_back(w);
  }
  const JoinedVertex& leaving = forward ? v[n - 1] : v[0];
  x = leaving.x;
  y = leaving.y;
  fitted = leaving.fitted;
}

// Polyline k put before a chain growing backward, nearest vertex first: entered at its last
// vertex (`towardChain`, it runs toward the chain) or at its first.
void PrependPolyline(const JoinedPolyline& k, bool towardChain, std::vector<JoinedVertex>& before) {
  const std::vector<JoinedVertex>& v = k.vertices;
  const std::size_t n = v.size();
  for (std::size_t j = 1; j < n; ++j) {
    JoinedVertex w = towardChain ? v[n - 1 - j] : v[j];
    if (!towardChain) w.bulge = -v[j - 1].bulge;
    before.push_back(w);
  }
}

// The chain grown forward from the end `from` (its point (x, y), marked `fitted`), then
// backward from `start`; the chain's vertices up to `from` are in `chain` already.
void Grow(const std::vector<Piece>& pieces, const std::vector<const JoinedPolyline*>& polylines,
          const std::vector<int>& partner, int from, int start, double x, double y, bool fitted,
          Taken& taken, JoinedPolyline& chain) {
  const int pieceEnds = static_cast<int>(pieces.size() * 2);
  GrowChain(
      pieces, partner, from, start, taken, chain.closed,
      [&](const Piece& p, int reached, int far) {
        chain.vertices.push_back(
            {x, y, reached % 2 == 1 ? -p.bulge : p.bulge, fitted || Fitted(pieces, reached)});
        x = EndX(pieces, far);
        y = EndY(pieces, far);
        fitted = Fitted(pieces, far);
      },
      [&](std::size_t k, int reached) {
        AppendPolyline(*polylines[k], (reached - pieceEnds) % 2 == 0, chain.vertices, x, y, fitted);
      });
  if (chain.closed) return;
  chain.vertices.push_back({x, y, 0, fitted});
  std::vector<JoinedVertex> before;  // nearest first
  bool unused = false;
  GrowChain(
      pieces, partner, start, NO_END, taken, unused,
      [&](const Piece& p, int reached, int far) {
        before.push_back({EndX(pieces, far), EndY(pieces, far),
                          reached % 2 == 0 ? -p.bulge : p.bulge, Fitted(pieces, far)});
      },
      [&](std::size_t k, int reached) {
        PrependPolyline(*polylines[k], (reached - pieceEnds) % 2 == 1, before);
      });
  chain.vertices.insert(chain.vertices.begin(), before.rbegin(), before.rend());
}

// The chain through piece `first`, marking what it takes. It grows forward from the piece's
// end, then backward from its start; growing forward, a vertex starts the piece reached and
// takes the point the chain has come to.
JoinedPolyline ChainFrom(const std::vector<Piece>& pieces,
                         const std::vector<const JoinedPolyline*>& polylines,
                         const std::vector<int>& partner, int first, Taken& taken) {
  JoinedPolyline chain;
  taken.pieces[first] = true;
  const Piece& start = pieces[first];
  chain.vertices.push_back({start.x1, start.y1, start.bulge, start.fittedStart});
  Grow(pieces, polylines, partner, 2 * first + 1, 2 * first, start.x2, start.y2, start.fittedEnd,
       taken, chain);
  return chain;
}

// The polyline with the pieces that reach its ends, and the polylines those reach: its own
// vertices stay as they are, the pieces run from them. Its end grows first; its two ends
// meeting, directly or through pieces, close it. Nothing when no piece reaches it and it does
// not close.
std::optional<JoinedPolyline> ChainThrough(const std::vector<Piece>& pieces,
                                           const std::vector<const JoinedPolyline*>& polylines,
                                           const std::vector<int>& partner, std::size_t k,
                                           Taken& taken) {
  const int startEnd = static_cast<int>(pieces.size() * 2 + 2 * k);
  const int endEnd = startEnd + 1;
  if (partner[startEnd] == NO_END && partner[endEnd] == NO_END) return std::nullopt;
  const JoinedPolyline& polyline = *polylines[k];
  JoinedPolyline chain;
  chain.vertices = polyline.vertices;
  if (partner[endEnd] == startEnd) {
    chain.vertices.pop_back();
    chain.closed = true;
    taken.polylines[k] = true;
    taken.held.push_back(static_cast<int>(k));
    return chain;
  }
  const std::vector<bool> piecesBefore = taken.pieces;
  const std::size_t heldBefore = taken.held.size();
  taken.polylines[k] = true;
  taken.held.push_back(static_cast<int>(k));
  const JoinedVertex last = chain.vertices.back();
  chain.vertices.pop_back();
  Grow(pieces, polylines, partner, endEnd, startEnd, last.x, last.y, last.fitted, taken, chain);
  // Without a piece the chain is no join: polylines that only touch stay as they were.
  if (taken.pieces == piecesBefore) {
    for (std::size_t h = heldBefore; h < taken.held.size(); ++h) {
      taken.polylines[static_cast<std::size_t>(taken.held[h])] = false;
    }
    taken.held.resize(heldBefore);
    return std::nullopt;
  }
  return chain;
}

// The middle of a piece: b times half the chord to the right of the chord's middle.
Point2 MiddleOf(const Piece& p) {
  return {(p.x1 + p.x2) / 2 + p.bulge / 2 * (p.y2 - p.y1),
          (p.y1 + p.y2) / 2 - p.bulge / 2 * (p.x2 - p.x1)};
}

// A run of pieces between two nodes that has no other piece end on its way.
struct Branch {
  std::vector<int> pieces;  // in their order along the run
  int fromNode = 0, toNode = 0;
  int firstPiece = 0;  // the lowest index among them
};

// Every point of `a` (each vertex and each piece's middle) lies within `reach` of `b`.
bool Covers(const std::vector<Piece>& pieces, const Branch& b, const Branch& a, double reach) {
  const auto near = [&](const Point2& q) {
    for (int k : b.pieces) {
      if (DistanceToPiece(pieces[k], q) <= reach) return true;
    }
    return false;
  };
  for (int k : a.pieces) {
    const Piece& p = pieces[k];
    if (!near({p.x1, p.y1}) || !near({p.x2, p.y2}) || !near(MiddleOf(p))) return false;
  }
  return true;
}

// The branches of the pieces: runs through nodes of exactly two piece ends (`through`), from
// a node of any other count to one. Closed runs without such a node are no branch.
std::vector<Branch> BranchesOf(int pieceCount, const std::vector<int>& through, Nodes& nodes) {
  std::vector<Branch> branches;
  std::vector<bool> visited(pieceCount, false);
  for (int i = 0; i < pieceCount; ++i) {
    if (visited[i]) continue;
    int begin = 2 * i;
    bool ring = false;
    while (through[begin] != NO_END) {
      begin = OtherEnd(through[begin]);
      if (begin / 2 == i) {
        ring = true;
        break;
      }
    }
    Branch branch;
    int end = begin;
    for (;;) {
      const int piece = end / 2;
      visited[piece] = true;
      branch.pieces.push_back(piece);
      end = OtherEnd(end);
      if (through[end] == NO_END || through[end] / 2 == begin / 2) break;
      end = through[end];
    }
    if (ring) continue;
    branch.fromNode = nodes.Root(begin);
    branch.toNode = nodes.Root(end);
    branch.firstPiece = *std::min_element(branch.pieces.begin(), branch.pieces.end());
    branches.push_back(std::move(branch));
  }
  return branches;
}

// Pieces drawn on top of others: of two branches between the same nodes, either way round,
// each within `reach` of the other, the one drawn later is left out. Counts the places: left
// out pieces that meet in a node are one.
std::vector<bool> DrawnTwice(const std::vector<Piece>& pieces, const std::vector<int>& partner,
                             Nodes& nodes, double reach, int& places) {
  const int pieceCount = static_cast<int>(pieces.size());
  std::vector<bool> twice(pieceCount, false);
  places = 0;
  bool junction = false;
  std::vector<int> through(2 * pieceCount, NO_END);
  for (int e = 0; e < 2 * pieceCount; ++e) {
    if (partner[e] < 2 * pieceCount) through[e] = partner[e];
    junction = junction || nodes.Size(e) > 2;
  }
  if (!junction) return twice;
  std::vector<Branch> branches = BranchesOf(pieceCount, through, nodes);
  const auto key = [](const Branch& b) {
    return std::make_pair(std::min(b.fromNode, b.toNode), std::max(b.fromNode, b.toNode));
  };
  std::sort(branches.begin(), branches.end(), [&](const Branch& a, const Branch& b) {
    return key(a) != key(b) ? key(a) < key(b) : a.firstPiece < b.firstPiece;
  });
  Nodes leftOut(2 * pieceCount);  // the left out pieces' ends, linked through their nodes
  std::vector<int> leftOutAt(2 * pieceCount, NO_END);  // by node root: a left out end there
  for (std::size_t i = 0; i < branches.size(); ++i) {
    for (std::size_t k = i; k-- > 0 && key(branches[k]) == key(branches[i]);) {
      const Branch &kept = branches[k], &later = branches[i];
      if (twice[kept.pieces.front()]) continue;
      if (!Covers(pieces, kept, later, reach) || !Covers(pieces, later, kept, reach)) continue;
      for (int piece : later.pieces) {
        twice[piece] = true;
        leftOut.Link(2 * piece, 2 * piece + 1);
        for (int e : {2 * piece, 2 * piece + 1}) {
          int& at = leftOutAt[nodes.Root(e)];
          if (at == NO_END) at = e;
          leftOut.Link(at, e);
        }
      }
      break;
    }
  }
  for (int e = 0; e < 2 * pieceCount; ++e) {
    if (twice[e / 2] && leftOut.Root(e) == e) ++places;
  }
  return twice;
}

}  // namespace

std::vector<Piece> PieceFromArc(double cx, double cy, double r, double startDeg, double endDeg,
                                bool clockwise) {
  if (!(r > 0) || !std::isfinite(r)) return {};
  const double turn = clockwise ? startDeg - endDeg : endDeg - startDeg;
  if (!std::isfinite(turn) || std::fabs(turn) < ANGLE_EPSILON_DEG) return {};
  double sweepDeg = std::fmod(turn, FULL_TURN_DEG);
  if (sweepDeg < 0) sweepDeg += FULL_TURN_DEG;
  const double sx = cx + r * std::cos(startDeg * DEG), sy = cy + r * std::sin(startDeg * DEG);
  const double sense = clockwise ? -1 : 1;
  if (sweepDeg < ANGLE_EPSILON_DEG || sweepDeg > FULL_TURN_DEG - ANGLE_EPSILON_DEG) {
    const double ox = 2 * cx - sx, oy = 2 * cy - sy;
    return {{sx, sy, ox, oy, sense}, {ox, oy, sx, sy, sense}};
  }
  const double ex = cx + r * std::cos(endDeg * DEG), ey = cy + r * std::sin(endDeg * DEG);
  return {{sx, sy, ex, ey, sense * std::tan(sweepDeg * DEG / 4)}};
}

JoinedPolyline CircleAsPolyline(double cx, double cy, double r) {
  JoinedPolyline circle;
  if (!(r > 0) || !std::isfinite(r)) return circle;
  circle.vertices = {{cx + r, cy, 1}, {cx - r, cy, 1}};
  circle.closed = true;
  return circle;
}

PieceJoin JoinPieces(const std::vector<Piece>& pieces,
                     const std::vector<JoinedPolyline>& openPolylines, double tolerance) {
  const double tol = std::isfinite(tolerance) && tolerance > 0 ? tolerance : 0;
  std::vector<const JoinedPolyline*> polylines;
  std::vector<int> polylineIndex;
  for (std::size_t k = 0; k < openPolylines.size(); ++k) {
    if (IsUsable(openPolylines[k])) {
      polylines.push_back(&openPolylines[k]);
      polylineIndex.push_back(static_cast<int>(k));
    }
  }
  PieceJoin result;
  std::vector<Piece> usable = UsablePieces(pieces, tol * tol);
  const auto joins = [&](int a, int b) {
    const int pieceEnds = static_cast<int>(usable.size() * 2);
    if (a < pieceEnds || b < pieceEnds) return true;
    // One polyline joins itself where it has a segment to close; two polylines join only in
    // a chain that holds pieces too (ChainThrough).
    return a / 2 != b / 2 || polylines[(a - pieceEnds) / 2]->vertices.size() >= 3;
  };
  Nodes nodes = LinkedEnds(EndsOf(usable, polylines), tol);
  std::vector<int> partner = Partners(nodes, static_cast<int>(nodes.Count()), joins);
  const std::vector<bool> twice =
      DrawnTwice(usable, partner, nodes, 2 * tol + SAME_PLACE, result.duplicates);
  if (result.duplicates > 0) {
    std::vector<Piece> once;
    for (std::size_t i = 0; i < usable.size(); ++i) {
      if (!twice[i]) once.push_back(usable[i]);
    }
    usable = std::move(once);
    nodes = LinkedEnds(EndsOf(usable, polylines), tol);
    partner = Partners(nodes, static_cast<int>(nodes.Count()), joins);
  }

  Taken taken{
      std::vector<bool>(usable.size(), false), std::vector<bool>(polylines.size(), false), {}};
  for (std::size_t k = 0; k < polylines.size(); ++k) {
    if (taken.polylines[k]) continue;
    taken.held.clear();
    std::optional<JoinedPolyline> chain = ChainThrough(usable, polylines, partner, k, taken);
    if (!chain) continue;
    result.polylines.push_back(std::move(*chain));
    result.polylineSource.push_back(polylineIndex[k]);
    std::vector<int> others;
    for (std::size_t h = 1; h < taken.held.size(); ++h) {
      others.push_back(polylineIndex[static_cast<std::size_t>(taken.held[h])]);
    }
    result.alsoHolds.push_back(std::move(others));
  }
  for (std::size_t i = 0; i < usable.size(); ++i) {
    if (taken.pieces[i]) continue;
    taken.held.clear();
    result.polylines.push_back(ChainFrom(usable, polylines, partner, static_cast<int>(i), taken));
    std::vector<int> held;
    for (int h : taken.held) held.push_back(polylineIndex[static_cast<std::size_t>(h)]);
    result.polylineSource.push_back(held.empty() ? NO_POLYLINE : held.front());
    if (!held.empty()) held.erase(held.begin());
    result.alsoHolds.push_back(std::move(held));
  }
  return result;
}

std::vector<JoinedPolyline> JoinPieces(const std::vector<Piece>& pieces, double tolerance) {
  return JoinPieces(pieces, {}, tolerance).polylines;
}

}  // namespace postproc
