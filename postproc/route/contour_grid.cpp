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
// part and a part relative to the size of the numbers involved (many times their precision).
constexpr double ABSOLUTE_SLACK = 1e-3;
constexpr double RELATIVE_SLACK = 1e-5;
// Arcs are covered by chords of at most this angle (and at most a cell long), each widened
// by the arc's sagitta over it.
constexpr double MAX_PIECE_ANGLE = 3.14159265358979323846 / 16;
// More cells than this many per vertex only cost memory: the cells grow instead.
constexpr double CELLS_PER_VERTEX = 4;
constexpr double MIN_CELL_LIMIT = 1024;
// Cells of a size set from outside are limited only by memory.
constexpr double MAX_FIXED_SIZE_CELLS = 1 << 22;
// An arc cut into more pieces than this, or reaching farther from the drawing than the
// drawing's own size, is no arc of a drawing but the float construction of an almost straight
// one, whose centre lies far away and whose sweep may come out nearly a full turn: it is taken
// as near everywhere rather than spread over a grid of its own size.
constexpr double MAX_PIECES = 4096;

// Every point within `radius` of the segment a -> b (a disc when a = b).
struct Stroke {
  int v = 0;
  double ax = 0, ay = 0, bx = 0, by = 0;
  double radius = 0;
};

struct Box {
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  void TakeIn(double x, double y, double radius) {
    minX = std::min(minX, x - radius);
    minY = std::min(minY, y - radius);
    maxX = std::max(maxX, x + radius);
    maxY = std::max(maxY, y + radius);
  }
  void TakeIn(const Stroke& s) {
    TakeIn(s.ax, s.ay, s.radius);
    TakeIn(s.bx, s.by, s.radius);
  }
  bool Holds(double x, double y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
  bool empty() const { return !(minX <= maxX && minY <= maxY); }
};

bool IsFinite(PlanePoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

double Size(PlanePoint p) { return std::fabs(static_cast<double>(p.x)) + std::fabs(p.y); }

double Slack(double size) { return ABSOLUTE_SLACK + RELATIVE_SLACK * size; }

// The regions in which vertex v, and the segment ending at it, can take a saw point.
class StrokeCollector {
 public:
  StrokeCollector(const ContourStore& store, float tolerance, double cellSize, const Box& reach)
      : store_(store), tolerance_(tolerance), cellSize_(cellSize), reach_(reach) {}

  // False when v cannot be put into cells (coordinates or a centre that are not finite).
  bool Collect(int v, std::vector<Stroke>& strokes) const {
    const PlanePoint end = VertexPoint(store_, v);
    if (!IsFinite(end)) return false;
    strokes.push_back(Stroke{v, end.x, end.y, end.x, end.y, tolerance_ + Slack(Size(end))});
    const int s = PreviousVertex(store_, v);
    if (s == v) return true;
    const PlanePoint start = VertexPoint(store_, s);
    const float bulge = store_.pointBulge[s];
    if (!IsFinite(start) || !std::isfinite(bulge)) return false;
    if (bulge == 0) return CollectStraight(v, start, end, strokes);
    return CollectArc(v, start, end, bulge, strokes);
  }

 private:
  bool CollectStraight(int v, PlanePoint start, PlanePoint end,
                       std::vector<Stroke>& strokes) const {
    const float length = PointDistance(start, end);
    if (length < MIN_SEGMENT_LENGTH) return true;  // no foot
    const double radius = tolerance_ + MIN_SEGMENT_LENGTH + Slack(Size(start) + Size(end) + length);
    strokes.push_back(Stroke{v, start.x, start.y, end.x, end.y, radius});
    return true;
  }

  // The arc as the foot construction sees it: the circle about the centre it constructs, from
  // the direction angle of one end over the counter-clockwise sweep to the other's.
  bool CollectArc(int v, PlanePoint start, PlanePoint end, float bulge,
                  std::vector<Stroke>& strokes) const {
    const std::optional<PlanePoint> centre = BulgeArcCentre(start, end, bulge);
    if (!centre) return true;  // no foot
    if (!IsFinite(*centre)) return false;
    const double r = PointDistance(start, *centre);
    const float angleStart = DirectionAngle(*centre, start);
    const float angleEnd = DirectionAngle(*centre, end);
    const float from = bulge > 0 ? angleStart : angleEnd;
    const float to = bulge > 0 ? angleEnd : angleStart;
    const double sweep = SweepOffsets(from, to, from).e;
    const double pieceAngle = std::min(MAX_PIECE_ANGLE, r > 0 ? cellSize_ / r : MAX_PIECE_ANGLE);
    const double pieces = std::max(1.0, std::ceil(sweep / pieceAngle));
    if (!std::isfinite(r) || !(pieces <= MAX_PIECES)) return false;
    const int count = static_cast<int>(pieces);
    const double step = sweep / count;
    const double sagitta = r * (1 - std::cos(step / 2));
    const double radius = tolerance_ + sagitta + Slack(Size(*centre) + 2 * r);
    double x = centre->x + r * std::cos(from);
    double y = centre->y + r * std::sin(from);
    for (int i = 1; i <= count; ++i) {
      const double angle = from + step * i;
      const double nx = centre->x + r * std::cos(angle);
      const double ny = centre->y + r * std::sin(angle);
      if (!reach_.Holds(nx, ny)) return false;
      strokes.push_back(Stroke{v, x, y, nx, ny, radius});
      x = nx;
      y = ny;
    }
    return true;
  }

  const ContourStore& store_;
  double tolerance_;
  double cellSize_;
  Box reach_;  // where the strokes of an arc of this drawing can lie
};

// The finite vertices' box and the mean chord of the segments between them.
struct DrawingSize {
  Box vertices;
  double meanChord = 0;
};

DrawingSize SizeOfDrawing(const ContourStore& store) {
  DrawingSize size;
  double total = 0;
  int segments = 0;
  for (int v = 1; v <= store.pointCount; ++v) {
    const PlanePoint end = VertexPoint(store, v);
    if (!IsFinite(end)) continue;
    size.vertices.TakeIn(end.x, end.y, 0);
    const int s = PreviousVertex(store, v);
    if (s == v || !IsFinite(VertexPoint(store, s))) continue;
    total += PointDistance(VertexPoint(store, s), end);
    ++segments;
  }
  size.meanChord = segments > 0 ? total / segments : 0.0;
  return size;
}

}  // namespace

// Lays the grid over the strokes of all vertices and lists each vertex in every cell one of
// its strokes touches.
class ContourGridBuilder {
 public:
  static void Build(ContourGrid& grid, const ContourStore& store, float tolerance,
                    double cellSize) {
    grid.pointCount_ = store.pointCount;
    // Nothing is closer than a tolerance of 0 or less (or one that is not a number).
    if (!(tolerance > 0) || store.pointCount == 0) return;
    if (!std::isfinite(tolerance)) {
      grid.scanAll_ = true;
      return;
    }
    // The cells as long as a mean segment, so that a segment crosses few cells and a cell
    // holds few vertices, and at least as wide as the reach of a vertex.
    const DrawingSize size = SizeOfDrawing(store);
    const bool fixedSize = cellSize > 0;
    const double firstCellSize =
        fixedSize
            ? cellSize
            : std::max(2 * (static_cast<double>(tolerance) + MIN_SEGMENT_LENGTH), size.meanChord);
    Box reach = size.vertices;
    const double diagonal = std::hypot(reach.maxX - reach.minX, reach.maxY - reach.minY);
    reach.TakeIn(reach.minX, reach.minY, diagonal + 2 * firstCellSize);
    reach.TakeIn(reach.maxX, reach.maxY, diagonal + 2 * firstCellSize);
    const StrokeCollector collector(store, tolerance, firstCellSize, reach);
    // The strokes are collected again for each pass rather than kept: kept, they took several
    // times the memory of the whole store.
    std::vector<Stroke> strokes;
    Box box;
    for (int v = 1; v <= store.pointCount; ++v) {
      strokes.clear();
      if (!collector.Collect(v, strokes)) {
        grid.everywhere_.push_back(v);
        continue;
      }
      for (const Stroke& stroke : strokes) box.TakeIn(stroke);
    }
    if (box.empty()) return;
    const double cellLimit = fixedSize
                                 ? MAX_FIXED_SIZE_CELLS
                                 : std::max(MIN_CELL_LIMIT, CELLS_PER_VERTEX * store.pointCount);
    if (!LayCells(grid, box, firstCellSize, cellLimit)) {
      grid.scanAll_ = true;
      return;
    }
    FillCells(grid, collector, store.pointCount);
  }

 private:
  static bool LayCells(ContourGrid& grid, const Box& box, double cellSize, double limit) {
    const double width = box.maxX - box.minX;
    const double height = box.maxY - box.minY;
    if (width / cellSize * (height / cellSize) > limit) {
      cellSize = std::sqrt(width * height / limit);
    }
    cellSize = std::max({cellSize, width / limit, height / limit});
    const double columns = std::floor(width / cellSize) + 1;
    const double rows = std::floor(height / cellSize) + 1;
    if (!(cellSize > 0) || !std::isfinite(cellSize) || !(columns * rows <= 3 * limit + 1)) {
      return false;
    }
    grid.originX_ = box.minX;
    grid.originY_ = box.minY;
    grid.cellSize_ = cellSize;
    grid.columns_ = static_cast<int>(columns);
    grid.rows_ = static_cast<int>(rows);
    return true;
  }

  // The stroke is cut into pieces no longer than a cell; visit(cell) for the cells under each
  // piece's box, widened by the stroke's radius.
  template <typename Visit>
  static void ForEachCellOf(const ContourGrid& grid, const Stroke& s, Visit&& visit) {
    const double length = std::sqrt((s.bx - s.ax) * (s.bx - s.ax) + (s.by - s.ay) * (s.by - s.ay));
    const int pieces = static_cast<int>(std::max(1.0, std::ceil(length / grid.cellSize_)));
    for (int i = 0; i < pieces; ++i) {
      const double x0 = s.ax + (s.bx - s.ax) * i / pieces;
      const double y0 = s.ay + (s.by - s.ay) * i / pieces;
      const double x1 = s.ax + (s.bx - s.ax) * (i + 1) / pieces;
      const double y1 = s.ay + (s.by - s.ay) * (i + 1) / pieces;
      const int c0 = grid.ColumnOf(std::min(x0, x1) - s.radius);
      const int c1 = grid.ColumnOf(std::max(x0, x1) + s.radius);
      const int r0 = grid.RowOf(std::min(y0, y1) - s.radius);
      const int r1 = grid.RowOf(std::max(y0, y1) + s.radius);
      for (int row = r0; row <= r1; ++row) {
        for (int column = c0; column <= c1; ++column) visit(row * grid.columns_ + column);
      }
    }
  }

  // The cells under a vertex's strokes take the vertex, once each; counted in one pass and
  // listed in a second. The vertices are taken in increasing order, so each cell's list comes
  // out ascending.
  static void FillCells(ContourGrid& grid, const StrokeCollector& collector, int pointCount) {
    const std::size_t cells = static_cast<std::size_t>(grid.cellCount());
    std::vector<int> lastVertex(cells, 0);
    std::vector<Stroke> strokes;
    const auto forEachEntry = [&](auto&& take) {
      std::fill(lastVertex.begin(), lastVertex.end(), 0);
      for (int v = 1; v <= pointCount; ++v) {
        strokes.clear();
        if (!collector.Collect(v, strokes)) continue;
        for (const Stroke& stroke : strokes) {
          ForEachCellOf(grid, stroke, [&](int cell) {
            const std::size_t c = static_cast<std::size_t>(cell);
            if (lastVertex[c] == v) return;
            lastVertex[c] = v;
            take(c, v);
          });
        }
      }
    };
    grid.cellStart_.assign(cells + 1, 0);
    forEachEntry([&](std::size_t cell, int) { ++grid.cellStart_[cell + 1]; });
    for (std::size_t c = 0; c < cells; ++c) grid.cellStart_[c + 1] += grid.cellStart_[c];
    std::vector<int> next(grid.cellStart_.begin(), grid.cellStart_.end() - 1);
    grid.cellVertices_.resize(static_cast<std::size_t>(grid.cellStart_[cells]));
    forEachEntry([&](std::size_t cell, int v) {
      grid.cellVertices_[static_cast<std::size_t>(next[cell]++)] = v;
    });
  }
};

ContourGrid::ContourGrid(const ContourStore& store, float sawPointTolerance, double cellSize) {
  ContourGridBuilder::Build(*this, store, sawPointTolerance, cellSize);
}

int ContourGrid::CellOf(double x, double y) const {
  if (columns_ == 0 || !std::isfinite(x) || !std::isfinite(y)) return -1;
  return RowOf(y) * columns_ + ColumnOf(x);
}

}  // namespace postproc
