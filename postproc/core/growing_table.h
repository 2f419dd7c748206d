#pragma once
// A table of the store, indexed from 1 like the DOS program's fixed tables, that grows as its
// slots are written. A slot never written reads as the empty value (zero, the empty text), so
// element 0, the entry after the last stored one and a staging slot read as they did in a
// fixed table, however many entries the drawing brings.
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace postproc {

template <typename T>
class GrowingTable {
 public:
  // A slot to write (or to read and write): the table grows to hold it.
  T& operator[](int i) {
    // A negative index is beyond every size too.
    const std::size_t slot = static_cast<std::size_t>(i);
    return slot < slots_.size() ? slots_[slot].value : GrowTo(i);
  }
  // A slot to read: beyond what was written, the empty value.
  const T& operator[](int i) const {
    const std::size_t slot = static_cast<std::size_t>(i);
    return slot < slots_.size() ? slots_[slot].value : Empty();
  }

  // Every slot empty again.
  void Clear() { slots_.clear(); }

 private:
  static constexpr std::size_t GROWTH_SLOTS = 1024;

  // Wrapped, so that a table of bool holds real bools and hands out references to them.
  struct Slot {
    T value{};
  };

  // Kept out of the indexing, which is then a compare and a load.
  [[gnu::noinline]] T& GrowTo(int i) {
    if (i < 0) throw std::out_of_range("GrowingTable: negative index");
    const std::size_t slot = static_cast<std::size_t>(i);
    if (slot >= slots_.capacity()) slots_.reserve(std::max(slot + 1, 2 * slots_.capacity()));
    // A few more slots at once, empty as every slot not written, so that a table filled in
    // order grows here once in so many slots.
    slots_.resize(std::max(slot + 1, std::min(slots_.capacity(), slots_.size() + GROWTH_SLOTS)));
    return slots_[slot].value;
  }

  static const T& Empty() {
    static const T empty{};
    return empty;
  }

  std::vector<Slot> slots_;
};

}  // namespace postproc
