#include "postproc/core/join_gaps.h"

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

std::int64_t CellKey(std::int64_t cx, std::int64_t cy) { return cx * 73856093 ^ cy * 19349663; }

std::int64_t CellOf(double value, double reach) {
  return static_cast<std::int64_t>(std::floor(value / reach));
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
  std::unordered_multimap<std::int64_t, std::size_t> cells;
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
