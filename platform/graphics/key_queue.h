#pragma once
// The keyboard buffer of the window: keys as the console defines them (one CP437 character, or
// character 0 and a scan code), at most 15 waiting as in the BIOS buffer; further keys are
// dropped until the program takes some. While a typed line is being read the limit does not
// apply, since the reader takes every key: a pasted name keeps all its characters.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace platform {

class KeyQueue {
 public:
  static constexpr std::size_t CAPACITY = 15;

  // Typed text (UTF-8, as the window reports it): each character becomes one CP437 key;
  // characters without a CP437 form become "?".
  void PushText(std::string_view utf8);
  void Push(std::string key);
  std::string Pop();  // "" when no key waits
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }

  // Between the start and the end of a typed line every key is kept. At its end the keys
  // still waiting are cut back to the first CAPACITY, as if nothing had read them.
  void StartLine() { lineRead_ = true; }
  void EndLine();

 private:
  std::deque<std::string> keys_;
  bool lineRead_ = false;
};

}  // namespace platform
