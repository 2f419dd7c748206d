#pragma once
// The vertices and segments of the contour store sorted into a uniform grid of square cells,
// built once the drawing is read and scaled: locating a saw point then looks at the few
// vertices near it instead of every vertex. The grid answers with more vertices than can be
// in reach, never fewer; the caller's checks decide, so the result is the full scan's.
#include <algorithm>
#include <cmath>
#include <vector>

#include "postproc/core/contour_store.h"

namespace postproc {

class ContourGrid {
 public:
  // The cells are about as large as the drawing's segments are long, and at least twice the
  // tolerance; a cellSize above 0 sets them (tests put saw points near many cell borders).
  ContourGrid(const ContourStore& store, float sawPointTolerance, double cellSize = 0);

  // Calls visit(v), in increasing order of v, for every vertex v that may lie closer to p
  // than the tolerance, and for every v whose segment coming from PreviousVertex(v) may
  // carry p (its foot closer than the tolerance, within the segment or its slack).
  template <typename Visit>
  void ForEachNear(PlanePoint p, Visit&& visit) const;

  int cellCount() const { return columns_ * rows_; }

 private:
  // The cell of a point; points beyond the grid belong to its border cells. -1 for a
  // coordinate that is not finite, or no grid at all.
  int CellOf(double x, double y) const;
  int ColumnOf(double x) const;
  int RowOf(double y) const;

  int pointCount_ = 0;
  bool scanAll_ = false;  // no grid fits (an infinite tolerance): every vertex is near
  double originX_ = 0;
  double originY_ = 0;
  double cellSize_ = 1;
  int columns_ = 0;
  int rows_ = 0;
  // The vertices of cell c are cellVertices_[cellStart_[c] .. cellStart_[c + 1]), ascending.
  std::vector<int> cellStart_;
  std::vector<int> cellVertices_;
  // Vertices near every point: those with coordinates or an arc centre no cell can hold.
  std::vector<int> everywhere_;

  friend class ContourGridBuilder;
};

inline int ContourGrid::ColumnOf(double x) const {
  return static_cast<int>(
      std::clamp(std::floor((x - originX_) / cellSize_), 0.0, static_cast<double>(columns_ - 1)));
}

inline int ContourGrid::RowOf(double y) const {
  return static_cast<int>(
      std::clamp(std::floor((y - originY_) / cellSize_), 0.0, static_cast<double>(rows_ - 1)));
}

template <typename Visit>
void ContourGrid::ForEachNear(PlanePoint p, Visit&& visit) const {
  const int cell = CellOf(p.x, p.y);
  if (scanAll_ || (cell < 0 && columns_ > 0)) {
    for (int v = 1; v <= pointCount_; ++v) visit(v);
    return;
  }
  const int* inCell = cell < 0 ? nullptr : cellVertices_.data() + cellStart_[cell];
  const int* inCellEnd = cell < 0 ? nullptr : cellVertices_.data() + cellStart_[cell + 1];
  const int* all = everywhere_.data();
  const int* allEnd = all + everywhere_.size();
  while (inCell != inCellEnd || all != allEnd) {
    if (all == allEnd || (inCell != inCellEnd && *inCell < *all)) {
      visit(*inCell++);
    } else {
      visit(*all++);
    }
  }
}

}  // namespace postproc
