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
    if (i < 0) throw std::out_of_range("GrowingTable: negative index");
    const std::size_t slot = static_cast<std::size_t>(i);
    if (slot >= slots_.size()) Grow(slot);
    return slots_[slot].value;
  }
  // A slot to read: beyond what was written, the empty value.
  const T& operator[](int i) const {
    const std::size_t slot = static_cast<std::size_t>(i);
    return i >= 0 && slot < slots_.size() ? slots_[slot].value : Empty();
  }

  // Every slot empty again.
  void Clear() { slots_.clear(); }

 private:
  // Wrapped, so that a table of bool holds real bools and hands out references to them.
  struct Slot {
    T value{};
  };

  void Grow(std::size_t slot) {
    if (slot >= slots_.capacity()) slots_.reserve(std::max(slot + 1, 2 * slots_.capacity()));
    slots_.resize(slot + 1);
  }

  static const T& Empty() {
    static const T empty{};
    return empty;
  }

  std::vector<Slot> slots_;
};

}  // namespace postproc
