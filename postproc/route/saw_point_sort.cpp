#include "postproc/route/saw_point_sort.h"

#include <algorithm>
#include <cmath>

#include "common/leading_number.h"

// Why the order below is the exchange's. Pass i carries the entry at place i to the right:
// whenever a later entry is smaller than the one carried, they change places. Fix a key v and
// look only at the entries with key v (V) and with a smaller key (S); larger ones never
// decide where a V goes. A pass that still finds an S behind place i moves at most one V:
// the first V, if no S comes before it, is dropped on the first S after it, so it passes the
// V's in between; all other V's keep their places. Counted as V's and S's, each such pass
// takes away the first S. Reading the entries once from the left, every S therefore turns the
// V's read so far by one (the first goes behind the last); once no S is left, the V's are
// taken in their order. That gives each key's order; the keys themselves end up ascending.

namespace postproc {
namespace {

// Counts over slots 0 .. size - 1, each holding 0 or 1.
class SlotCounter {
 public:
  SlotCounter(size_t size, int fill) : tree_(size + 1, 0) {
    for (size_t i = 1; i <= size; ++i) {
      tree_[i] += fill;
      const size_t parent = i + (i & (~i + 1));
      if (parent <= size) tree_[parent] += tree_[i];
    }
  }
  void Add(size_t slot, int delta) {
    for (size_t i = slot + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
  }
  // The sum over the slots before `slot`.
  int CountBefore(size_t slot) const {
    int count = 0;
    for (size_t i = slot; i > 0; i -= i & (~i + 1)) count += tree_[i];
    return count;
  }
  // The slot that holds the (rank + 1)-th 1.
  size_t SlotOfRank(int rank) const {
    size_t step = 1;
    while (step * 2 < tree_.size()) step *= 2;
    size_t slot = 0;
    for (; step > 0; step /= 2) {
      if (slot + step < tree_.size() && tree_[slot + step] <= rank) {
        slot += step;
        rank -= tree_[slot];
      }
    }
    return slot;
  }

 private:
  std::vector<int> tree_;
};

// The entries of one key, given in their first order, in the order the exchange leaves them.
// turnsAfter[t] counts the smaller keys read after entry t and before entry t + 1 (after the
// last entry: up to the end). The V's read so far form a ring with a front; each turn moves
// the front on by one, and the next V goes in just before the front, at the back.
std::vector<int> EqualKeyOrder(const std::vector<int>& entries,
                               const std::vector<int>& turnsAfter) {
  const size_t count = entries.size();
  std::vector<int> insertAt(count);
  size_t front = 0;
  for (size_t t = 0; t < count; ++t) {
    insertAt[t] = static_cast<int>(front);
    if (t > 0) ++front;  // the front moved up behind the new entry
    front = (front + static_cast<size_t>(turnsAfter[t])) % (t + 1);
  }
  // Each entry, the last inserted first, takes the free slot of its insertion rank.
  SlotCounter freeSlots(count, 1);
  std::vector<int> ring(count);
  for (size_t t = count; t-- > 0;) {
    const size_t slot = freeSlots.SlotOfRank(insertAt[t]);
    ring[slot] = entries[t];
    freeSlots.Add(slot, -1);
  }
  std::vector<int> order(count);
  for (size_t k = 0; k < count; ++k) order[k] = ring[(front + k) % count];
  return order;
}

}  // namespace

std::vector<int> SortedOrder(const std::vector<double>& keys) {
  std::vector<int> order(keys.size());
  // A NaN is never smaller than the entry carried, and carried from its own place it finds
  // nothing smaller: it stays, and the others sort around it into the remaining places.
  std::vector<int> places;
  for (size_t i = 0; i < keys.size(); ++i) {
    order[i] = static_cast<int>(i);
    if (!std::isnan(keys[i])) places.push_back(static_cast<int>(i));
  }
  std::vector<int> byKey = places;
  std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) { return keys[a] < keys[b]; });

  SlotCounter smallerKeys(keys.size(), 0);  // the entries of the keys already placed
  size_t next = 0;
  for (size_t begin = 0; begin < byKey.size();) {
    size_t end = begin + 1;
    while (end < byKey.size() && !(keys[byKey[begin]] < keys[byKey[end]])) ++end;
    if (end == begin + 1) {
      // A key of one entry: it takes the next place.
      order[places[next++]] = byKey[begin];
      smallerKeys.Add(byKey[begin], 1);
      begin = end;
      continue;
    }
    const std::vector<int> entries(byKey.begin() + begin, byKey.begin() + end);
    std::vector<int> turnsAfter(entries.size());
    int smallerSoFar = 0;
    for (size_t t = entries.size(); t-- > 0;) {
      const int smallerBefore = smallerKeys.CountBefore(entries[t]);
      turnsAfter[t] =
          (t + 1 < entries.size() ? smallerSoFar : static_cast<int>(begin)) - smallerBefore;
      smallerSoFar = smallerBefore;
    }
    for (int entry : EqualKeyOrder(entries, turnsAfter)) order[places[next++]] = entry;
    for (int entry : entries) smallerKeys.Add(entry, 1);
    begin = end;
  }
  return order;
}

void SortSawPoints(ContourStore& store) {
  // Each text is read as a number once; the tables follow the order of the keys.
  std::vector<double> keys(static_cast<size_t>(store.sawPointCount));
  for (size_t k = 0; k < keys.size(); ++k) {
    keys[k] = common::LeadingNumber(store.sawPointText[k + 1]);
  }
  const std::vector<int> order = SortedOrder(keys);
  MoveIntoOrder(store.sawPointText, order);
  MoveIntoOrder(store.sawPointX, order);
  MoveIntoOrder(store.sawPointY, order);
}

}  // namespace postproc
