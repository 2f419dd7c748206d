// Joining loose pieces: closed contours of ten lines and arcs, shuffled, half of them drawn
// backwards and their ends a few microns off: no order the join could lean on. The
// range shows that the time grows with the number of pieces, not with its square; the time
// per piece steps up once the working set (some 200 bytes a piece) no longer fits the cache.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "postproc/curves/piece_join.h"

namespace {

using postproc::Piece;

constexpr int SIDES = 10;
constexpr double TOLERANCE = 0.01;
constexpr double TURN = 2 * 3.14159265358979323846;

std::vector<Piece> ShuffledContours(int pieceCount) {
  const int contours = pieceCount / SIDES;
  const int perRow = static_cast<int>(std::ceil(std::sqrt(contours)));
  std::mt19937 random(1);
  std::uniform_real_distribution<double> jitter(-0.002, 0.002);
  std::vector<Piece> pieces;
  pieces.reserve(static_cast<size_t>(contours) * SIDES);
  for (int c = 0; c < contours; ++c) {
    const double ox = (c % perRow) * 25.0, oy = (c / perRow) * 25.0;
    for (int k = 0; k < SIDES; ++k) {
      const double a1 = TURN * k / SIDES, a2 = TURN * (k + 1) / SIDES;
      Piece p{ox + 10 * std::cos(a1) + jitter(random), oy + 10 * std::sin(a1) + jitter(random),
              ox + 10 * std::cos(a2) + jitter(random), oy + 10 * std::sin(a2) + jitter(random),
              k % 2 == 0 ? 0.0 : 0.05};
      if (random() % 2 == 0) p = {p.x2, p.y2, p.x1, p.y1, -p.bulge};
      pieces.push_back(p);
    }
  }
  std::shuffle(pieces.begin(), pieces.end(), random);
  return pieces;
}

void BM_JoinPieces(benchmark::State& state) {
  const std::vector<Piece> pieces = ShuffledContours(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const std::vector<postproc::JoinedPolyline> joined = postproc::JoinPieces(pieces, TOLERANCE);
    if (joined.size() != pieces.size() / SIDES) {
      state.SkipWithError("contours not joined whole");
      break;
    }
    benchmark::DoNotOptimize(joined.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pieces.size()));
  state.SetComplexityN(static_cast<int64_t>(pieces.size()));
}
BENCHMARK(BM_JoinPieces)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->Arg(3000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
