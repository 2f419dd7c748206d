/*
 * Turns typed text and pressed keys into a first-in, first-out queue whose length limit is lifted
 * while a line is read.
 */
#include "platform/graphics/key_queue.h"

#include "common/cp437.h"

namespace platform {

void KeyQueue::PushText(std::string_view utf8) {
  for (char ch : common::Utf8ToCp437(utf8)) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) continue;  // control keys come from key presses
    Push(std::string(1, ch));
  }
}

void KeyQueue::Push(std::string key) {
  // An empty key is refused because Pop returns "" to say that no key waits.
  if (key.empty() || (!lineRead_ && keys_.size() >= CAPACITY)) return;
  keys_.push_back(std::move(key));
}

void KeyQueue::EndLine() {
  lineRead_ = false;
  if (keys_.size() > CAPACITY) keys_.resize(CAPACITY);
}

std::string KeyQueue::Pop() {
  if (keys_.empty()) return "";
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace platform
