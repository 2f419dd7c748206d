#pragma once
// The console of tests and of headless runs: keys and typed lines come from queues, pauses
// take no time, sounds are recorded.
#include <deque>
#include <string>
#include <vector>

#include "platform/console/console.h"

namespace platform {

struct SoundEvent {
  bool beep = false;  // true: a beep; false: a tone
  double hz = 0;
  double ticks = 0;
};

class ScriptedConsole : public Console {
 public:
  // Lines answer ReadLine in order; once exhausted, ReadLine returns "" and counts the miss.
  void QueueLine(std::string line) { lines_.push_back(std::move(line)); }
  // Keys answer PollKey and WaitKey in order.
  void QueueKey(std::string key) { keys_.push_back(std::move(key)); }

  std::string ReadLine() override;
  std::string PollKey() override;
  std::string WaitKey() override;
  void Pause(double seconds) override;
  void Beep() override;
  void Tone(double hz, double ticks) override;

  const std::vector<SoundEvent>& sounds() const { return sounds_; }
  // Every ReadLine, in order, with what it returned (the prompt row is on the screen).
  const std::vector<std::string>& linesRead() const { return linesRead_; }
  int missedLines() const { return missedLines_; }
  int missedKeys() const { return missedKeys_; }
  double pausedSeconds() const { return pausedSeconds_; }
  bool keysLeft() const { return !keys_.empty(); }
  bool linesLeft() const { return !lines_.empty(); }

 private:
  std::deque<std::string> lines_;
  std::deque<std::string> keys_;
  std::vector<SoundEvent> sounds_;
  std::vector<std::string> linesRead_;
  int missedLines_ = 0;
  int missedKeys_ = 0;
  double pausedSeconds_ = 0;
};

}  // namespace platform
