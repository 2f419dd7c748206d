#pragma once
// A GraphicsConsole for the simulator's tests: keys and typed lines come from queues (as in
// ScriptedConsole), pauses take no time, and every line, circle, delay, sound and screen
// switch is recorded. Running out of scripted input too often throws, so a loop that waits
// for ever fails the test instead of hanging it.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console/scripted_console.h"
#include "platform/graphics/graphics_console.h"
#include "simulator/core/telban_state.h"
#include "simulator/view/view_transform.h"

namespace simulator_test {

struct DrawnLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int colour = 0;
};

struct DrawnCircle {
  double cx = 0, cy = 0, radius = 0;
  int colour = 0;
};

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the test script has no more input") {}
};

class FakeGraphicsConsole : public platform::GraphicsConsole {
 public:
  static constexpr int MAX_MISSES = 200;

  void QueueLine(std::string line) { lines_.push_back(std::move(line)); }
  void QueueKey(std::string key) { keys_.push_back(std::move(key)); }
  // Keys that a poll finds only after `polls` empty polls (a key pressed during a pass).
  void QueueKeyAfterPolls(int polls, std::string key) {
    for (int i = 0; i < polls; ++i) keys_.push_back("");
    keys_.push_back(std::move(key));
  }

  // The rows of a screen, trailing blanks cut, as a test reads them back.
  using Snapshot = std::vector<std::string>;
  Snapshot TakeSnapshot() const {
    Snapshot rows;
    for (int row = 1; row <= screen().rows(); ++row) {
      std::string text = screen().RowText(row);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      rows.push_back(text);
    }
    return rows;
  }
  // Every screen as it was cleared or left (as the render mode prints them).
  std::vector<Snapshot> screensLeft;
  // The screen at every wait for a key.
  std::vector<Snapshot> screensAtWaits;
  // Runs at every wait for a key before it is answered: what happens while the operator looks
  // at the screen (a file removed, a key queued).
  std::function<void()> atWait;
  // True when any screen left or waited at shows `text`.
  bool Showed(const std::string& text) const {
    for (const auto* list : {&screensLeft, &screensAtWaits}) {
      for (const Snapshot& snapshot : *list) {
        for (const std::string& row : snapshot) {
          if (row.find(text) != std::string::npos) return true;
        }
      }
    }
    return false;
  }

  void Clear() override {
    KeepIfShown();
    platform::GraphicsConsole::Clear();
  }

  std::string ReadLine() override {
    std::string line;
    if (lines_.empty()) {
      if (++missedLines_ > MAX_MISSES) throw ScriptExhausted();
    } else {
      line = std::move(lines_.front());
      lines_.pop_front();
    }
    linesRead.push_back({screen().cursorRow(), screen().cursorCol()});
    screen_.Print(line);
    screen_.NewLine();
    return line;
  }
  std::string PollKey() override {
    ++polls;
    if (keys_.empty()) return "";
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  std::string WaitKey() override {
    ++waits;
    screensAtWaits.push_back(TakeSnapshot());
    if (atWait) atWait();
    // Empty entries stand for polls that found nothing; a wait skips them.
    while (!keys_.empty() && keys_.front().empty()) keys_.pop_front();
    if (keys_.empty()) {
      if (++missedKeys_ > MAX_MISSES) throw ScriptExhausted();
      return "\r";
    }
    return PollKey();
  }
  void Pause(double seconds) override { pausedSeconds += seconds; }
  void Beep() override { sounds.push_back(platform::SoundEvent{true, 0, 0}); }
  void Tone(double hz, double ticks) override {
    sounds.push_back(platform::SoundEvent{false, hz, ticks});
  }

  void ShowTextScreen() override {
    KeepIfShown();
    screen_.Resize(25, 80);
    graphics_ = false;
    screenSwitches.push_back(false);
  }
  void ShowGraphicsScreen() override {
    KeepIfShown();
    screen_.Resize(30, 80);
    graphics_ = true;
    lines.clear();
    circles.clear();
    screenSwitches.push_back(true);
  }
  bool graphicsShown() const override { return graphics_; }
  void DrawLine(double x1, double y1, double x2, double y2, int colour) override {
    lines.push_back(DrawnLine{x1, y1, x2, y2, colour});
  }
  void DrawCircle(double cx, double cy, double radius, int colour) override {
    circles.push_back(DrawnCircle{cx, cy, radius, colour});
  }
  void Delay(double microseconds) override {
    delayedMicroseconds += microseconds;
    ++delays;
  }

  bool keysLeft() const {
    for (const std::string& key : keys_) {
      if (!key.empty()) return true;
    }
    return false;
  }
  int missedKeys() const { return missedKeys_; }
  int missedLines() const { return missedLines_; }

  // Recorded since the last switch to the graphics screen.
  std::vector<DrawnLine> lines;
  std::vector<DrawnCircle> circles;
  // Every switch: false for the text screen, true for the graphics screen.
  std::vector<bool> screenSwitches;
  std::vector<platform::SoundEvent> sounds;
  // Row and column of the cursor at every ReadLine.
  struct Position {
    int row = 0, col = 0;
  };
  std::vector<Position> linesRead;
  double pausedSeconds = 0;
  double delayedMicroseconds = 0;
  int delays = 0;
  int polls = 0;
  int waits = 0;

 private:
  // A screen with something on it joins screensLeft as it is cleared or left.
  void KeepIfShown() {
    Snapshot rows = TakeSnapshot();
    for (const std::string& row : rows) {
      if (!row.empty()) {
        screensLeft.push_back(std::move(rows));
        return;
      }
    }
  }

  std::deque<std::string> lines_;
  std::deque<std::string> keys_;
  bool graphics_ = false;
  int missedLines_ = 0;
  int missedKeys_ = 0;
};

// A Telban state for an XY machine on the fake console: the view -100 .. 540 by -100 (one
// millimetre a pixel), NC words of our own, and every text "T<index>" so that a test sees
// which text stands where.
struct TestTelban {
  FakeGraphicsConsole console;
  simulator::Telban telban{console};

  TestTelban() {
    simulator::TelbanConfig& config = telban.config;
    config.machineName = "MARVOK";
    config.machineCode = simulator::MACHINE_MARVOK;
    config.ncExtension = ".CNC";
    config.viewLeft = -100;
    config.viewRight = 540;
    config.viewBottom = -100;
    config.markWord = "SM";
    config.headerEndWord = "HEND";
    config.highlightWord = "HL";
    config.moveModeOffWord = "M61";
    config.moveModeOnWord = "M60";
    for (int i = 0; i < simulator::TEXT_COUNT; ++i) telban.texts[i] = "T" + std::to_string(i);
    telban.view.viewLeft = config.viewLeft;
    telban.view.viewRight = config.viewRight;
    telban.view.viewBottom = config.viewBottom;
    simulator::ComputeViewTransform(telban.view, config.inchUnits);
    telban.run.pass.stepLength = 5;
  }
  TestTelban(const TestTelban&) = delete;
  TestTelban& operator=(const TestTelban&) = delete;

  std::string Row(int row) const {
    std::string text = console.screen().RowText(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  int ColourAt(int row, int col) const { return console.screen().At(row, col).colour; }
};

}  // namespace simulator_test
