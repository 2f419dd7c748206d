#include "postproc/curves/piece_join.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

bool IsFinite(const Piece& p) {
  return std::isfinite(p.x1) && std::isfinite(p.y1) && std::isfinite(p.x2) && std::isfinite(p.y2) &&
         std::isfinite(p.bulge);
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
  first = {p.x1, p.y1, mx, my, half};
  second = {mx, my, p.x2, p.y2, half};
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
  CellGrid(const std::vector<Piece>& pieces, double cellSize) {
    const int endCount = static_cast<int>(pieces.size() * 2);
    size_t slotCount = 16;
    while (slotCount < static_cast<size_t>(endCount) * 2) slotCount *= 2;
    slots_.assign(slotCount, Slot{});
    std::vector<int> cellOfEnd(endCount);
    for (int e = 0; e < endCount; ++e) {
      const int64_t ix = CellNumber(EndX(pieces, e), cellSize);
      const int64_t iy = CellNumber(EndY(pieces, e), cellSize);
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
      ends_[cell.first + cell.count++] = {EndX(pieces, e), EndY(pieces, e), e};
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

// For each end, the one other end of its node, or NO_END when the node has one end or more
// than two. Each cell is compared with itself and with four of its neighbours, so every pair
// of neighbouring cells is looked at once.
std::vector<int> JoinPartners(const std::vector<Piece>& pieces, double tolerance) {
  const int endCount = static_cast<int>(pieces.size() * 2);
  const double toleranceSquared = tolerance * tolerance;
  const CellGrid grid(pieces, std::max(tolerance, SMALLEST_CELL) * CELL_MARGIN);
  Nodes nodes(endCount);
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
  std::vector<int> partner(endCount, NO_END);
  std::vector<int> seen(endCount, NO_END);  // by node root: its first end met
  for (int e = 0; e < endCount; ++e) {
    if (nodes.Size(e) != 2) continue;
    const int root = nodes.Root(e);
    if (seen[root] == NO_END) {
      seen[root] = e;
    } else {
      partner[e] = seen[root];
      partner[seen[root]] = e;
    }
  }
  return partner;
}

int OtherEnd(int e) { return e ^ 1; }

// The chain through piece `first`, marking its pieces used.
JoinedPolyline ChainFrom(const std::vector<Piece>& pieces, const std::vector<int>& partner,
                         int first, std::vector<bool>& used) {
  JoinedPolyline chain;
  used[first] = true;
  const Piece& start = pieces[first];
  chain.vertices.push_back({start.x1, start.y1, start.bulge});
  double x = start.x2, y = start.y2;
  int end = 2 * first + 1;
  for (;;) {
    const int next = partner[end];
    if (next == 2 * first) {
      chain.closed = true;
      return chain;
    }
    if (next == NO_END || used[next / 2]) break;
    const Piece& p = pieces[next / 2];
    used[next / 2] = true;
    const bool reversed = next % 2 == 1;
    chain.vertices.push_back({x, y, reversed ? -p.bulge : p.bulge});
    end = OtherEnd(next);
    x = EndX(pieces, end);
    y = EndY(pieces, end);
  }
  chain.vertices.push_back({x, y, 0});

  std::vector<JoinedVertex> before;  // nearest first
  int begin = 2 * first;
  for (;;) {
    const int previous = partner[begin];
    if (previous == NO_END || used[previous / 2]) break;
    const Piece& p = pieces[previous / 2];
    used[previous / 2] = true;
    const bool reversed = previous % 2 == 0;
    begin = OtherEnd(previous);
    before.push_back({EndX(pieces, begin), EndY(pieces, begin), reversed ? -p.bulge : p.bulge});
  }
  chain.vertices.insert(chain.vertices.begin(), before.rbegin(), before.rend());
  return chain;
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

std::vector<JoinedPolyline> JoinPieces(const std::vector<Piece>& pieces, double tolerance) {
  const double tol = std::isfinite(tolerance) && tolerance > 0 ? tolerance : 0;
  const std::vector<Piece> usable = UsablePieces(pieces, tol * tol);
  const std::vector<int> partner = JoinPartners(usable, tol);
  std::vector<bool> used(usable.size(), false);
  std::vector<JoinedPolyline> chains;
  for (size_t i = 0; i < usable.size(); ++i) {
    if (!used[i]) chains.push_back(ChainFrom(usable, partner, static_cast<int>(i), used));
  }
  return chains;
}

}  // namespace postproc
