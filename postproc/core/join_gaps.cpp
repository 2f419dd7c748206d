#include "postproc/core/join_gaps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace postproc {

namespace {

struct OpenEnd {
  double x = 0, y = 0;
  std::size_t polyline = 0;
  bool first = false;
};

// Cell numbers stay far from the ends of int64_t, so a neighbour's number never overflows;
// ends beyond them share the border cells (they are millions of kilometres away).
constexpr double LARGEST_CELL = 4503599627370496.0;  // 2^52

// Mixed in unsigned arithmetic, where wrapping round is defined.
std::uint64_t CellKey(std::int64_t cx, std::int64_t cy) {
  return static_cast<std::uint64_t>(cx) * 73856093u ^ static_cast<std::uint64_t>(cy) * 19349663u;
}

std::int64_t CellOf(double value, double reach) {
  const double cell = std::floor(value / reach);
  if (!(cell == cell)) return 0;  // not a number: no end lies within reach of it
  return static_cast<std::int64_t>(std::clamp(cell, -LARGEST_CELL, LARGEST_CELL));
}

}  // namespace

std::optional<JoinGap> NarrowestGap(const std::vector<JoinedPolyline>& polylines, double tolerance,
                                    double reach) {
  if (!(reach > 0) || !std::isfinite(reach)) return std::nullopt;
  std::vector<OpenEnd> ends;
  for (std::size_t k = 0; k < polylines.size(); ++k) {
    const JoinedPolyline& polyline = polylines[k];
    if (polyline.closed || polyline.vertices.size() < 2) continue;
    const JoinedVertex& a = polyline.vertices.front();
    const JoinedVertex& b = polyline.vertices.back();
    ends.push_back({a.x, a.y, k, true});
    ends.push_back({b.x, b.y, k, false});
  }
  std::unordered_multimap<std::uint64_t, std::size_t> cells;
  for (std::size_t e = 0; e < ends.size(); ++e) {
    cells.emplace(CellKey(CellOf(ends[e].x, reach), CellOf(ends[e].y, reach)), e);
  }

  std::optional<JoinGap> narrowest;
  for (std::size_t e = 0; e < ends.size(); ++e) {
    const OpenEnd& end = ends[e];
    const std::int64_t cx = CellOf(end.x, reach);
    const std::int64_t cy = CellOf(end.y, reach);
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto range = cells.equal_range(CellKey(cx + dx, cy + dy));
        for (auto it = range.first; it != range.second; ++it) {
          const std::size_t o = it->second;
          if (o <= e) continue;  // each pair once
          const OpenEnd& other = ends[o];
          if (other.polyline == end.polyline && polylines[end.polyline].vertices.size() < 3) {
            continue;
          }
          const double d = std::hypot(other.x - end.x, other.y - end.y);
          if (d <= tolerance || d > reach) continue;
          if (!narrowest || d < narrowest->distance) narrowest = JoinGap{d, end.x, end.y};
        }
      }
    }
  }
  return narrowest;
}

}  // namespace postproc
