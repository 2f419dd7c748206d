#pragma once
// The text of the NC block being made, in one buffer kept for every block of the program:
// thousands of blocks are made of a few short pieces each, appended here without a call to
// the string library for each piece.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace postproc {

class BlockText {
 public:
  static constexpr std::size_t SHORT_COPY = 16;

  void clear() { size_ = 0; }
  BlockText& operator+=(char c) {
    *Room(1) = c;
    ++size_;
    return *this;
  }
  // A literal: its length is known, so the copy is a few moves.
  template <std::size_t N>
  BlockText& operator+=(const char (&literal)[N]) {
    std::memcpy(Room(N - 1), literal, N - 1);
    size_ += N - 1;
    return *this;
  }
  // A string holds capacity() + 1 bytes from data() on: a short one is copied sixteen bytes at
  // once, which are moves, and only its own bytes are counted.
  BlockText& operator+=(const std::string& text) {
    if (text.size() <= SHORT_COPY && text.capacity() + 1 >= SHORT_COPY) {
      std::memcpy(Room(SHORT_COPY), text.data(), SHORT_COPY);
      size_ += text.size();
      return *this;
    }
    return *this += std::string_view(text);
  }
  // The first `count` bytes of `bytes`, copied the same way while they are few.
  template <std::size_t N>
  void AppendFirst(const char (&bytes)[N], std::size_t count) {
    static_assert(N >= SHORT_COPY);
    if (count > SHORT_COPY) {
      *this += std::string_view(bytes, std::min(count, N));
      return;
    }
    std::memcpy(Room(SHORT_COPY), bytes, SHORT_COPY);
    size_ += count;
  }
  BlockText& operator+=(std::string_view text) {
    if (!text.empty()) std::memcpy(Room(text.size()), text.data(), text.size());
    size_ += text.size();
    return *this;
  }
  std::string_view view() const { return {buffer_.data(), size_}; }

 private:
  // Room for `more` bytes after the text; the buffer grows only for a block longer than any
  // before.
  char* Room(std::size_t more) {
    if (size_ + more > buffer_.size()) buffer_.resize(std::max(2 * buffer_.size(), size_ + more));
    return buffer_.data() + size_;
  }

  static constexpr std::size_t FIRST_ROOM = 128;
  std::vector<char> buffer_ = std::vector<char>(FIRST_ROOM);
  std::size_t size_ = 0;
};

}  // namespace postproc
