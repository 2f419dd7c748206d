#pragma once
// The grid over which the contours are passed to locate the saw points: the saw points sorted
// into a uniform grid of square cells, then each vertex, with the segment ending at it, meets
// the saw points in the cells it covers, instead of every saw point meeting every vertex. The
// grid answers with more saw points than can be in reach, never fewer; the caller's checks
// decide, so the result is the full scan's.
#include <algorithm>
#include <vector>

#include "postproc/core/contour_store.h"

namespace postproc {

class ContourGrid {
 public:
  // The cells are about as large as the drawing's segments are long, at least twice the
  // tolerance, and no more than a few for each saw point; a cellSize above 0 sets them (tests
  // put saw points near many cell borders). A drawing of a few saw points gets no cells: each
  // of them is near every vertex.
  ContourGrid(const ContourStore& store, float sawPointTolerance, double cellSize = 0);

  // The saw points that may lie closer to vertex v than the tolerance, or whose foot on the
  // segment coming from PreviousVertex(v) may be: each once, in no particular order.
  void SawPointsNear(int v, std::vector<int>& near);

  int cellCount() const { return columns_ * rows_; }

 private:
  // The cell range under a box; points beyond the grid belong to its border cells. Within the
  // grid the truncation is the floor.
  int ColumnOf(double x) const {
    return static_cast<int>(std::clamp((x - originX_) * perCell_, 0.0, lastColumn_));
  }
  int RowOf(double y) const {
    return static_cast<int>(std::clamp((y - originY_) * perCell_, 0.0, lastRow_));
  }
  // Takes the saw points of the cells under every point within `radius` of a -> b.
  void TakeCellsOf(double ax, double ay, double bx, double by, double radius, int v,
                   std::vector<int>& near);
  void TakeCell(int cell, int v, std::vector<int>& near);
  bool TakeCellsOfArc(PlanePoint start, PlanePoint end, float bulge, int v, std::vector<int>& near);
  void TakeAll(std::vector<int>& near) const;

  const ContourStore& store_;
  double tolerance_ = 0;
  int sawPointCount_ = 0;
  bool nothingNear_ = false;  // a tolerance that reaches nothing (0 or less, not a number)
  bool scanAll_ = false;      // no cells: every saw point is near every vertex
  double originX_ = 0;
  double originY_ = 0;
  double endX_ = 0;  // the far corner of the saw points' box
  double endY_ = 0;
  double cellSize_ = 1;
  double perCell_ = 1;  // 1 / cellSize_
  int columns_ = 0;
  int rows_ = 0;
  double lastColumn_ = 0;  // columns_ - 1
  double lastRow_ = 0;
  // The saw points of cell c are cellSawPoints_[cellStart_[c] .. cellStart_[c + 1]).
  std::vector<int> cellStart_;
  std::vector<int> cellSawPoints_;
  // Saw points near every vertex: those with coordinates no cell can hold.
  std::vector<int> everywhere_;
  // The vertex that last took each saw point, so that it takes each once.
  std::vector<int> takenBy_;

  friend class ContourGridBuilder;
};

}  // namespace postproc
