#include "postproc/route/contour_grid.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "postproc/core/geometry.h"

namespace postproc {

namespace {

// A straight segment too short for a foot, and the slack of a foot beyond either end of a
// straight one, as locating a saw point measures them.
constexpr float MIN_SEGMENT_LENGTH = 0.001f;
// Room for the rounding of the single-precision constructions the checks make: an absolute
// part (it also holds the 0.0001 within which a direction counts as vertical, which moves a
// point of an arc by less than 0.0002) and a part relative to the size of the numbers
// involved (many times their precision).
constexpr double ABSOLUTE_SLACK = 1e-3;
constexpr double RELATIVE_SLACK = 1e-5;
// Larger arcs are covered by chords of at most this angle (and at most a cell long), each
// widened by the arc's sagitta over it.
constexpr double MAX_PIECE_ANGLE = 3.14159265358979323846 / 8;
// Below this radius a direction angle may be far from its vector (the vertical rule): such an
// arc, and any arc within a cell, is covered by its whole circle.
constexpr double SMALL_RADIUS = 0.01;
// Ends closer in direction than this cosine (5 degrees) may be swept either way round.
constexpr double NEARLY_PARALLEL = 0.9962;
// More cells than this many per saw point only cost memory: the cells grow instead.
constexpr double CELLS_PER_SAW_POINT = 1;
constexpr double MIN_CELL_LIMIT = 1024;
// Cells of a size set from outside are limited only by memory.
constexpr double MAX_FIXED_SIZE_CELLS = 1 << 22;
// An arc cut into more pieces than this is no arc of a drawing but the float construction of
// an almost straight one, whose centre lies far away and whose sweep may come out nearly a
// full turn: it is taken as near everywhere rather than spread over the grid.
constexpr double MAX_PIECES = 4096;
// With so few saw points every vertex meets each of them sooner than it finds its cells.
constexpr int FEW_SAW_POINTS = 4;
// The mean chord that sizes the cells is taken over at most about so many segments.
constexpr int CHORD_SAMPLES = 1 << 16;

bool IsFinite(PlanePoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

double Size(PlanePoint p) { return std::fabs(static_cast<double>(p.x)) + std::fabs(p.y); }

double Slack(double size) { return ABSOLUTE_SLACK + RELATIVE_SLACK * size; }

// Only how finely a stroke is cut depends on it, not what the cut covers.
double Distance(double ax, double ay, double bx, double by) {
  return std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
}

// The mean chord of the segments between finite vertices, from an even sample of them.
double MeanChord(const ContourStore& store) {
  const int stride = std::max(1, store.pointCount / CHORD_SAMPLES);
  double total = 0;
  int segments = 0;
  for (int v = 1; v <= store.pointCount; v += stride) {
    const PlanePoint end = VertexPoint(store, v);
    const int s = PreviousVertex(store, v);
    if (s == v || !IsFinite(end) || !IsFinite(VertexPoint(store, s))) continue;
    total += PointDistance(VertexPoint(store, s), end);
    ++segments;
  }
  return segments > 0 ? total / segments : 0.0;
}

// The point of the arc's circle in the direction of `end` from the centre.
struct CircleEnd {
  double x = 0, y = 0;    // on the circle
  double ux = 0, uy = 0;  // unit vector from the centre
  double offCircle = 0;   // how far `end` lies off the circle
};

CircleEnd EndOnCircle(PlanePoint centre, double r, PlanePoint end) {
  const double dx = static_cast<double>(end.x) - centre.x;
  const double dy = static_cast<double>(end.y) - centre.y;
  const double length = std::hypot(dx, dy);
  CircleEnd e;
  e.ux = length > 0 ? dx / length : 1;
  e.uy = length > 0 ? dy / length : 0;
  e.x = centre.x + r * e.ux;
  e.y = centre.y + r * e.uy;
  e.offCircle = std::fabs(length - r);
  return e;
}

}  // namespace

// Sorts the saw points into the cells.
class ContourGridBuilder {
 public:
  static void Build(ContourGrid& grid, const ContourStore& store, float tolerance,
                    double cellSize) {
    grid.sawPointCount_ = store.sawPointCount;
    // Nothing is closer than a tolerance of 0 or less (or one that is not a number).
    if (!(tolerance > 0)) {
      grid.nothingNear_ = true;
      return;
    }
    const bool fixedSize = cellSize > 0;
    if (!std::isfinite(tolerance) || (!fixedSize && store.sawPointCount <= FEW_SAW_POINTS)) {
      grid.scanAll_ = true;
      return;
    }
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int k = 1; k <= store.sawPointCount; ++k) {
      const double x = store.sawPointX[k];
      const double y = store.sawPointY[k];
      if (!std::isfinite(x) || !std::isfinite(y)) {
        grid.everywhere_.push_back(k);
        continue;
      }
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
    }
    if (grid.everywhere_.size() == static_cast<std::size_t>(store.sawPointCount)) return;
    // The cells as long as a mean segment, so that a segment crosses few cells, and at least
    // as wide as the reach of a vertex.
    const double firstCellSize =
        fixedSize
            ? cellSize
            : std::max(2 * (static_cast<double>(tolerance) + MIN_SEGMENT_LENGTH), MeanChord(store));
    const double cellLimit =
        fixedSize ? MAX_FIXED_SIZE_CELLS
                  : std::max(MIN_CELL_LIMIT, CELLS_PER_SAW_POINT * store.sawPointCount);
    if (!LayCells(grid, minX, minY, maxX, maxY, firstCellSize, cellLimit)) {
      grid.everywhere_.clear();
      grid.scanAll_ = true;
      return;
    }
    FillCells(grid, store);
    grid.takenBy_.assign(static_cast<std::size_t>(store.sawPointCount) + 1, 0);
  }

 private:
  static bool LayCells(ContourGrid& grid, double minX, double minY, double maxX, double maxY,
                       double cellSize, double limit) {
    const double width = maxX - minX;
    const double height = maxY - minY;
    if (width / cellSize * (height / cellSize) > limit) {
      cellSize = std::sqrt(width * height / limit);
    }
    cellSize = std::max({cellSize, width / limit, height / limit});
    const double columns = std::floor(width / cellSize) + 1;
    const double rows = std::floor(height / cellSize) + 1;
    if (!(cellSize > 0) || !std::isfinite(cellSize) || !(columns * rows <= 3 * limit + 1)) {
      return false;
    }
    grid.originX_ = minX;
    grid.originY_ = minY;
    grid.endX_ = maxX;
    grid.endY_ = maxY;
    grid.cellSize_ = cellSize;
    grid.perCell_ = 1 / cellSize;
    grid.columns_ = static_cast<int>(columns);
    grid.rows_ = static_cast<int>(rows);
    grid.lastColumn_ = grid.columns_ - 1;
    grid.lastRow_ = grid.rows_ - 1;
    return true;
  }

  // Each finite saw point into the cell it lies in: counted, then listed.
  static void FillCells(ContourGrid& grid, const ContourStore& store) {
    const std::size_t cells = static_cast<std::size_t>(grid.cellCount());
    grid.cellStart_.assign(cells + 1, 0);
    const auto cellOf = [&](int k) -> int {
      const double x = store.sawPointX[k];
      const double y = store.sawPointY[k];
      if (!std::isfinite(x) || !std::isfinite(y)) return -1;
      return grid.RowOf(y) * grid.columns_ + grid.ColumnOf(x);
    };
    for (int k = 1; k <= store.sawPointCount; ++k) {
      const int cell = cellOf(k);
      if (cell >= 0) ++grid.cellStart_[static_cast<std::size_t>(cell) + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) grid.cellStart_[c + 1] += grid.cellStart_[c];
    std::vector<int> next(grid.cellStart_.begin(), grid.cellStart_.end() - 1);
    grid.cellSawPoints_.resize(static_cast<std::size_t>(grid.cellStart_[cells]));
    for (int k = 1; k <= store.sawPointCount; ++k) {
      const int cell = cellOf(k);
      if (cell >= 0) grid.cellSawPoints_[static_cast<std::size_t>(next[cell]++)] = k;
    }
  }
};

ContourGrid::ContourGrid(const ContourStore& store, float sawPointTolerance, double cellSize)
    : store_(store), tolerance_(sawPointTolerance) {
  ContourGridBuilder::Build(*this, store, sawPointTolerance, cellSize);
}

void ContourGrid::TakeAll(std::vector<int>& near) const {
  near.clear();
  for (int k = 1; k <= sawPointCount_; ++k) near.push_back(k);
}

void ContourGrid::TakeCell(int cell, int v, std::vector<int>& near) {
  const int* k = cellSawPoints_.data() + cellStart_[static_cast<std::size_t>(cell)];
  const int* end = cellSawPoints_.data() + cellStart_[static_cast<std::size_t>(cell) + 1];
  for (; k != end; ++k) {
    int& taken = takenBy_[static_cast<std::size_t>(*k)];
    if (taken == v) continue;
    taken = v;
    near.push_back(*k);
  }
}

// Every saw point within `radius` of a -> b lies in the saw points' box and in the box of the
// stroke widened by the radius: the part of a long stroke beyond the saw points is left out,
// the rest is cut into pieces no longer than a cell, and the cells under each piece's box,
// widened by the radius, are taken.
void ContourGrid::TakeCellsOf(double ax, double ay, double bx, double by, double radius, int v,
                              std::vector<int>& near) {
  if (std::min(ax, bx) - radius > endX_ || std::max(ax, bx) + radius < originX_ ||
      std::min(ay, by) - radius > endY_ || std::max(ay, by) + radius < originY_) {
    return;
  }
  const auto takeBox = [&](double x0, double y0, double x1, double y1) {
    const int c0 = ColumnOf(std::min(x0, x1) - radius);
    const int c1 = ColumnOf(std::max(x0, x1) + radius);
    const int r0 = RowOf(std::min(y0, y1) - radius);
    const int r1 = RowOf(std::max(y0, y1) + radius);
    for (int row = r0; row <= r1; ++row) {
      for (int column = c0; column <= c1; ++column) TakeCell(row * columns_ + column, v, near);
    }
  };
  const double length = Distance(ax, ay, bx, by);
  if (length <= cellSize_) {
    takeBox(ax, ay, bx, by);
    return;
  }
  // The parameters of a -> b within the saw points' box, widened by the radius and a cell.
  const double margin = radius + cellSize_;
  double t0 = 0, t1 = 1;
  const auto clip = [&](double from, double delta, double low, double high) {
    if (delta == 0) return from >= low && from <= high;
    double enter = (low - from) / delta;
    double leave = (high - from) / delta;
    if (enter > leave) std::swap(enter, leave);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
    return t0 <= t1;
  };
  if (!clip(ax, bx - ax, originX_ - margin, endX_ + margin) ||
      !clip(ay, by - ay, originY_ - margin, endY_ + margin)) {
    return;
  }
  const int pieces = static_cast<int>(std::max(1.0, std::ceil((t1 - t0) * length / cellSize_)));
  for (int i = 0; i < pieces; ++i) {
    const double s0 = t0 + (t1 - t0) * i / pieces;
    const double s1 = t0 + (t1 - t0) * (i + 1) / pieces;
    takeBox(ax + (bx - ax) * s0, ay + (by - ay) * s0, ax + (bx - ax) * s1, ay + (by - ay) * s1);
  }
}

void ContourGrid::SawPointsNear(int v, std::vector<int>& near) {
  near.clear();
  if (nothingNear_) return;
  if (scanAll_) {
    TakeAll(near);
    return;
  }
  // Then the saw points no cell holds.
  const auto finish = [&] { near.insert(near.end(), everywhere_.begin(), everywhere_.end()); };
  if (columns_ == 0) {
    finish();
    return;
  }
  const PlanePoint end = VertexPoint(store_, v);
  if (!IsFinite(end)) {
    TakeAll(near);
    return;
  }
  const double vertexRadius = tolerance_ + Slack(Size(end));
  const int s = PreviousVertex(store_, v);
  const PlanePoint start = VertexPoint(store_, s);
  const float bulge = store_.pointBulge[s];
  if (s != v && (!IsFinite(start) || !std::isfinite(bulge))) {
    TakeAll(near);
    return;
  }
  if (s != v && bulge == 0) {
    const float length = PointDistance(start, end);
    if (length >= MIN_SEGMENT_LENGTH) {
      // Wider than the vertex's reach and ending at it, the segment's stroke covers that too.
      const double radius =
          tolerance_ + MIN_SEGMENT_LENGTH + Slack(Size(start) + Size(end) + length);
      TakeCellsOf(start.x, start.y, end.x, end.y, radius, v, near);
    } else {
      TakeCellsOf(end.x, end.y, end.x, end.y, vertexRadius, v, near);
    }
    finish();
    return;
  }
  TakeCellsOf(end.x, end.y, end.x, end.y, vertexRadius, v, near);
  if (s == v) {
    finish();
    return;
  }
  if (!TakeCellsOfArc(start, end, bulge, v, near)) {
    TakeAll(near);
    return;
  }
  finish();
}

// The arc as the foot construction sees it: the circle about the centre it constructs, of the
// radius to the start, from the direction angle of one end over the counter-clockwise sweep
// to the other's. False when it cannot be put into cells.
bool ContourGrid::TakeCellsOfArc(PlanePoint start, PlanePoint end, float bulge, int v,
                                 std::vector<int>& near) {
  const std::optional<PlanePoint> centre = BulgeArcCentre(start, end, bulge);
  if (!centre) return true;  // no foot
  if (!IsFinite(*centre)) return false;
  const double r = PointDistance(start, *centre);
  if (!std::isfinite(r)) return false;
  const double slack = Slack(Size(*centre) + 2 * r);
  // A small circle, whole.
  if (r <= SMALL_RADIUS || 2 * r <= cellSize_) {
    TakeCellsOf(centre->x, centre->y, centre->x, centre->y, tolerance_ + r + slack, v, near);
    return true;
  }
  const CircleEnd from = EndOnCircle(*centre, r, bulge > 0 ? start : end);
  const CircleEnd to = EndOnCircle(*centre, r, bulge > 0 ? end : start);
  // Up to a quarter turn whose ends lie near the circle and clearly apart in direction: one
  // chord, widened by the sagitta r (1 - cos(sweep / 2)), with cos(sweep) the product of the
  // ends' unit vectors. The direction angles then differ from the vectors by less than the
  // slack along the circle, and less than the margin in angle, so they sweep the same way.
  const double cosSweep = from.ux * to.ux + from.uy * to.uy;
  const double sinSweep = from.ux * to.uy - from.uy * to.ux;
  if (sinSweep > 0 && cosSweep >= 0 && cosSweep <= NEARLY_PARALLEL && from.offCircle <= r / 2 &&
      to.offCircle <= r / 2) {
    const double sagitta = r * (1 - std::sqrt((1 + cosSweep) / 2));
    if (sagitta <= cellSize_) {
      TakeCellsOf(from.x, from.y, to.x, to.y, tolerance_ + sagitta + slack, v, near);
      return true;
    }
  }
  // Otherwise the sweep from the direction angles, in pieces turned one from the other.
  const float angleFrom = DirectionAngle(*centre, bulge > 0 ? start : end);
  const float angleTo = DirectionAngle(*centre, bulge > 0 ? end : start);
  const double sweep = SweepOffsets(angleFrom, angleTo, angleFrom).e;
  const double pieceAngle = std::min(MAX_PIECE_ANGLE, cellSize_ / r);
  const double pieces = std::max(1.0, std::ceil(sweep / pieceAngle));
  if (!(pieces <= MAX_PIECES)) return false;
  const int count = static_cast<int>(pieces);
  const double step = sweep / count;
  // 1 - cos(x) <= x^2 / 2.
  const double radius = tolerance_ + r * step * step / 8 + slack;
  const double stepCos = std::cos(step);
  const double stepSin = std::sin(step);
  double ux = std::cos(static_cast<double>(angleFrom));
  double uy = std::sin(static_cast<double>(angleFrom));
  double x = centre->x + r * ux;
  double y = centre->y + r * uy;
  for (int i = 1; i <= count; ++i) {
    const double nextUx = ux * stepCos - uy * stepSin;
    const double nextUy = ux * stepSin + uy * stepCos;
    ux = nextUx;
    uy = nextUy;
    const double nx = centre->x + r * ux;
    const double ny = centre->y + r * uy;
    TakeCellsOf(x, y, nx, ny, radius, v, near);
    x = nx;
    y = ny;
  }
  return true;
}

}  // namespace postproc
