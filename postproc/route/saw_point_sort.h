#pragma once
// The cutting order of the saw points: sorted by key, equal keys in the order the DOS
// program's exchange sort left them (for each i, for each later j, exchange entries i and j
// when key j < key i). That order is not stable, and programs depend on it; it is computed
// here in O(n log n) instead of the exchange's n^2 steps.
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "postproc/core/contour_store.h"

namespace postproc {

// Sorts the saw point tables together by the leading number of their texts, with the
// exchange order that decides where equal keys end up.
void SortSawPoints(ContourStore& store);

// order[k] = the index in keys of the entry that the exchange sort brings to place k. Keys
// compare with < alone, so -0 and 0 are equal; a NaN key, which compares with nothing, stays
// in its place.
std::vector<int> SortedOrder(const std::vector<double>& keys);

// Moves entries 1 .. order.size() of a table indexed from 1 into the given order (entry
// k + 1 becomes the former entry order[k] + 1).
template <typename Table>
void MoveIntoOrder(Table& table, const std::vector<int>& order) {
  using Entry = std::decay_t<decltype(table[1])>;
  std::vector<Entry> moved;
  moved.reserve(order.size());
  for (int from : order) moved.push_back(std::move(table[from + 1]));
  for (size_t k = 0; k < moved.size(); ++k) table[k + 1] = std::move(moved[k]);
}

}  // namespace postproc
