#include "platform/console/scripted_console.h"

namespace platform {

std::string ScriptedConsole::ReadLine() {
  std::string line;
  if (lines_.empty()) {
    ++missedLines_;
  } else {
    line = std::move(lines_.front());
    lines_.pop_front();
  }
  // Echo as the operator's typing would show it, then the line end.
  screen_.Print(line);
  screen_.NewLine();
  linesRead_.push_back(line);
  return line;
}

std::string ScriptedConsole::PollKey() {
  if (keys_.empty()) return "";
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::string ScriptedConsole::WaitKey() {
  if (keys_.empty()) {
    ++missedKeys_;
    return "\r";
  }
  return PollKey();
}

void ScriptedConsole::Pause(double seconds) {
  // No time passes, so no key is pressed during the pause.
  pausedSeconds_ += seconds;
}

void ScriptedConsole::Beep() { sounds_.push_back(SoundEvent{true, 0, 0}); }

void ScriptedConsole::Tone(double hz, double ticks) {
  sounds_.push_back(SoundEvent{false, hz, ticks});
}

}  // namespace platform
