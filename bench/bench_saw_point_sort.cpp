// The saw point order on 200, 20 000 and 200 000 keys with many ties, beside the exchange
// sort it replaces (not run on 200 000 keys: 2 * 10^10 comparisons).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "postproc/route/saw_point_sort.h"

namespace {

// Builds key columns with differing amounts of ties and times SortedOrder on them, alone and
// together with moving three table columns, then times a quadratic exchange sort on the same kind
// of keys. Keys are made before the timed loops from a fixed seed, so repeated runs sort the same
// data. The registered argument 0 to 3 is cast to this enum, so the enumerators' order matters.
enum class Keys { FEW_VALUES, TENTH_OF_COUNT, DESCENDING_PAIRS, DISTINCT };

// Few values (0..5), a value for every ten entries, descending in pairs, or all different.
std::vector<double> SampleKeys(size_t count, Keys kind) {
  std::mt19937 random(1);
  std::vector<double> keys(count);
  for (size_t i = 0; i < count; ++i) {
    switch (kind) {
      case Keys::FEW_VALUES:
        keys[i] = std::uniform_int_distribution<int>(0, 5)(random);
        break;
      case Keys::TENTH_OF_COUNT:
        keys[i] = std::uniform_int_distribution<size_t>(0, count / 10)(random);
        break;
      case Keys::DESCENDING_PAIRS:
        // The division is on integers, before the cast: a count of 200 gives 100, 99, 99, 98, 98
        // and so on down to 1, 1, 0.
        keys[i] = static_cast<double>((count - i) / 2);
        break;
      case Keys::DISTINCT:
        keys[i] = std::uniform_real_distribution<double>(0, 1)(random);
        break;
    }
  }
  return keys;
}

// Sorts its own copy of the keys and swaps the 0-based indices along with them: keys 3, 1, 2 give
// the order 1, 2, 0.
std::vector<int> ExchangeSortedOrder(std::vector<double> keys) {
  std::vector<int> order(keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    for (size_t j = i + 1; j < keys.size(); ++j) {
      // Equal keys are not swapped, yet a tie can still turn round: 2, 2, 1 gives the order 2, 1,
      // 0.
      if (keys[j] < keys[i]) {
        std::swap(keys[i], keys[j]);
        std::swap(order[i], order[j]);
      }
    }
  }
  return order;
}

void BM_SortedOrder(benchmark::State& state) {
  const std::vector<double> keys =
      SampleKeys(static_cast<size_t>(state.range(0)), static_cast<Keys>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(postproc::SortedOrder(keys));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(BM_SortedOrder)
    ->ArgsProduct({{200, 20000, 200000}, {0, 1, 2, 3}})
    ->ArgNames({"n", "keys"})
    ->Unit(benchmark::kMillisecond);

// The order and the moves of a saw point table's three columns, as the sort does them.
void BM_SortAndMoveTables(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  const std::vector<double> keys = SampleKeys(count, Keys::TENTH_OF_COUNT);
  // Entry 0 stays unused, so row k belongs to keys[k - 1].
  std::vector<std::string> texts(count + 1);
  std::vector<float> x(count + 1);
  std::vector<float> y(count + 1);
  for (size_t k = 1; k <= count; ++k) texts[k] = std::to_string(keys[k - 1]) + "R";
  for (auto _ : state) {
    // The keys never change, so each round applies the same order to columns already moved by the
    // round before.
    const std::vector<int> order = postproc::SortedOrder(keys);
    postproc::MoveIntoOrder(texts, order);
    postproc::MoveIntoOrder(x, order);
    postproc::MoveIntoOrder(y, order);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}
BENCHMARK(BM_SortAndMoveTables)->Arg(200)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_ExchangeSort(benchmark::State& state) {
  const std::vector<double> keys =
      SampleKeys(static_cast<size_t>(state.range(0)), Keys::TENTH_OF_COUNT);
  for (auto _ : state) benchmark::DoNotOptimize(ExchangeSortedOrder(keys));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(BM_ExchangeSort)->Arg(200)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
