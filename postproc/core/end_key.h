#pragma once
// The operator's END key, polled between two entities while the drawing is read and now and
// then while the program is written. One owner keeps the key of the latest poll, so that the
// run knows afterwards why it stopped.
#include <string>

namespace platform {
class Console;
}

namespace postproc {

class EndKeyWatch {
 public:
  // Polls the keyboard without waiting; true when the key waiting was END. Any other key is
  // taken and has no effect.
  bool Poll(platform::Console& console);
  // The latest poll found END.
  bool Pressed() const;
  // The key of the latest poll; empty when none was waiting.
  const std::string& lastKey() const { return lastKey_; }

 private:
  std::string lastKey_;
};

}  // namespace postproc
