#include "platform/console/terminal_console.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <optional>
#include <thread>
#include <vector>

#include "common/cp437.h"
#include "common/write_all.h"
#include "platform/console/ansi_screen.h"
#include "platform/console/terminal_mode.h"
#include "platform/console/transcript.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// A terminal sends the bytes of one key together; what is still incomplete after this long
// was a lone Escape (or a broken sequence).
constexpr std::chrono::milliseconds KEY_SEQUENCE_TIMEOUT{50};
// The BIOS keyboard buffer held 15 keys and dropped the rest.
constexpr std::size_t MAX_WAITING_KEYS = 15;
// Output is shown at once, unless the program rewrites the screen faster than anyone can
// read: then it is shown at most PRESENT_RATE times a second after a burst of PRESENT_BURST.
constexpr double PRESENT_BURST = 8;
constexpr double PRESENT_RATE = 60;
constexpr double TICKS_PER_SECOND = 18.2;
// Longer waits than this are taken as this (a day); it keeps the time arithmetic finite.
constexpr double MAX_WAIT_SECONDS = 86400;
constexpr std::size_t READ_CHUNK = 256;

// What the terminal console keeps between calls.
struct TerminalIo {
  bool ansiOutput = false;  // standard output is a terminal: draw with escapes
  bool keyboard = false;    // standard input too: keys in raw mode, time passes
  std::string pendingOutput;
  std::string inputBytes;  // read from the terminal, not yet a whole key
  Clock::time_point lastInputAt{};
  bool inputClosed = false;
  std::deque<std::string> keys;
  double presentTokens = PRESENT_BURST;
  Clock::time_point lastPresentAt{};
  std::uint64_t shownVersion = ~std::uint64_t{0};
  int shownRow = 0;
  int shownCol = 0;
};

// The console that exit() must still finish; main's locals are not destroyed by exit().
TerminalConsole*& LiveConsole() {
  static TerminalConsole* console = nullptr;
  return console;
}

void FinishLiveConsole() {
  if (LiveConsole() != nullptr) LiveConsole()->Finish();
}

void Flush(TerminalIo& impl) {
  // A failure means the terminal is gone; nobody is left to read it.
  common::WriteAll(STDOUT_FILENO, impl.pendingOutput, true);
  impl.pendingOutput.clear();
}

bool ScreenChanged(const TerminalIo& impl, const TextScreen& screen) {
  return screen.version() != impl.shownVersion || screen.cursorRow() != impl.shownRow ||
         screen.cursorCol() != impl.shownCol;
}

void PresentNow(TerminalIo& impl, TextScreen& screen) {
  if (ScreenChanged(impl, screen)) {
    const std::vector<bool> dirty = screen.TakeDirtyRows();
    std::string drawn;
    for (int row = 1; row <= screen.rows(); ++row) {
      if (dirty[static_cast<std::size_t>(row - 1)]) drawn += AnsiRow(screen, row);
    }
    if (!drawn.empty()) impl.pendingOutput += "\x1b[?25l" + drawn + "\x1b[?25h";
    // After the last column the cursor waits there for the next character.
    impl.pendingOutput +=
        AnsiCursor(screen.cursorRow(), std::min(screen.cursorCol(), screen.cols()));
    impl.shownVersion = screen.version();
    impl.shownRow = screen.cursorRow();
    impl.shownCol = screen.cursorCol();
  }
  Flush(impl);
}

bool TakePresentToken(TerminalIo& impl) {
  const Clock::time_point now = Clock::now();
  const double elapsed = std::chrono::duration<double>(now - impl.lastPresentAt).count();
  impl.presentTokens = std::min(PRESENT_BURST, impl.presentTokens + elapsed * PRESENT_RATE);
  impl.lastPresentAt = now;
  if (impl.presentTokens < 1) return false;
  impl.presentTokens -= 1;
  return true;
}

void PresentIfDue(TerminalIo& impl, TextScreen& screen) {
  if (!impl.ansiOutput || !ScreenChanged(impl, screen)) return;
  if (TakePresentToken(impl)) PresentNow(impl, screen);
}

void DecodeKeys(TerminalIo& impl) {
  while (!impl.inputBytes.empty()) {
    std::string key;
    std::size_t used = DecodeTerminalKey(impl.inputBytes, key);
    if (used == 0) {
      const bool stale =
          impl.inputClosed || Clock::now() - impl.lastInputAt >= KEY_SEQUENCE_TIMEOUT;
      if (!stale) return;
      // The rest never came: a lone Escape, or the head of a broken sequence, dropped.
      used = 1;
      key = impl.inputBytes[0] == KEY_ESCAPE[0] ? KEY_ESCAPE : "";
    }
    impl.inputBytes.erase(0, used);
    if (!key.empty() && impl.keys.size() < MAX_WAITING_KEYS) impl.keys.push_back(key);
  }
}

// Waits up to `timeoutMs` (-1: no limit) for bytes from the keyboard and decodes them.
void ReadInput(TerminalIo& impl, int timeoutMs) {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  const int ready = poll(&in, 1, timeoutMs);
  if (ready > 0) {
    char buffer[READ_CHUNK];
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got > 0) {
      impl.inputBytes.append(buffer, static_cast<std::size_t>(got));
      impl.lastInputAt = Clock::now();
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      impl.inputClosed = true;
    }
  } else if (ready < 0 && errno != EINTR) {
    impl.inputClosed = true;
  }
  DecodeKeys(impl);
}

int MillisecondsUntil(Clock::time_point when) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count() + 1));
}

// True when a key is waiting; false when `deadline` passed first or the keyboard is gone.
bool WaitForKey(TerminalIo& impl, std::optional<Clock::time_point> deadline) {
  while (impl.keys.empty()) {
    if (impl.inputClosed) return false;
    if (deadline && Clock::now() >= *deadline) return false;
    int timeoutMs = -1;
    if (!impl.inputBytes.empty()) {
      timeoutMs = MillisecondsUntil(impl.lastInputAt + KEY_SEQUENCE_TIMEOUT);
    }
    if (deadline) {
      const int untilDeadline = MillisecondsUntil(*deadline);
      timeoutMs = timeoutMs < 0 ? untilDeadline : std::min(timeoutMs, untilDeadline);
    }
    ReadInput(impl, timeoutMs);
  }
  return true;
}

std::string TakeKey(TerminalIo& impl) {
  std::string key = std::move(impl.keys.front());
  impl.keys.pop_front();
  return key;
}

Clock::time_point DeadlineAfter(double seconds) {
  const double bounded = seconds > 0 ? std::min(seconds, MAX_WAIT_SECONDS) : 0.0;
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bounded));
}

// Takes back the character left of the cursor, on the row above when the cursor is at the
// start of a row the typed line wrapped onto.
void EraseBehindCursor(TextScreen& screen) {
  int row = screen.cursorRow();
  int col = std::min(screen.cursorCol(), screen.cols() + 1) - 1;
  if (col < 1) {
    if (row == 1) return;
    --row;
    col = screen.cols();
  }
  screen.Locate(row, col);
  screen.Print(" ");
  screen.Locate(row, col);
}

bool IsTypedCharacter(const std::string& key) {
  if (key.size() != 1) return false;
  const auto ch = static_cast<unsigned char>(key[0]);
  return ch >= 0x20 && ch != 0x7f;
}

// A line from standard input when it is no terminal; false once it is exhausted.
bool ReadStreamLine(std::string& line) {
  line.clear();
  if (!std::getline(std::cin, line) && line.empty()) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (common::IsUtf8WithNonAscii(line)) line = common::Utf8ToCp437(line);
  return true;
}

}  // namespace

struct TerminalConsole::Impl : TerminalIo {};

TerminalConsole::TerminalConsole() : impl_(std::make_unique<Impl>()) {
  impl_->ansiOutput = isatty(STDOUT_FILENO) == 1;
  if (impl_->ansiOutput) {
    ArmTerminalRestore(AnsiLeaveScreen(screen_.rows()));
    impl_->keyboard = isatty(STDIN_FILENO) == 1 && EnterRawKeyMode(STDIN_FILENO);
    impl_->pendingOutput = AnsiTakeScreen();
  }
  interactive_ = impl_->keyboard;
  static const bool atExitRegistered = std::atexit(FinishLiveConsole) == 0;
  (void)atExitRegistered;
  LiveConsole() = this;
}

TerminalConsole::~TerminalConsole() {
  try {
    Finish();
  } catch (...) {
    RestoreTerminal();  // the terminal comes back even when the transcript cannot be written
  }
}

void TerminalConsole::Clear() {
  Console::Clear();
  PresentIfDue(*impl_, screen_);
}

void TerminalConsole::Locate(int row, int col) { Console::Locate(row, col); }

void TerminalConsole::SetColour(int colour) { Console::SetColour(colour); }

void TerminalConsole::Print(const std::string& cp437Text, bool newLine) {
  Console::Print(cp437Text, newLine);
  PresentIfDue(*impl_, screen_);
}

std::string TerminalConsole::ReadLine() {
  std::string line;
  if (!impl_->keyboard) {
    if (!ReadStreamLine(line)) ++missedLines_;
    // Shown as the operator's typing would have shown it.
    screen_.Print(line);
    screen_.NewLine();
    if (impl_->ansiOutput) PresentNow(*impl_, screen_);
    return line;
  }
  PresentNow(*impl_, screen_);
  while (true) {
    if (!WaitForKey(*impl_, std::nullopt)) {
      ++missedLines_;  // the terminal went away in the middle of the line
      line.clear();
      break;
    }
    const std::string key = TakeKey(*impl_);
    if (key == KEY_ENTER) break;
    if (key == "\b") {
      if (!line.empty()) {
        line.pop_back();
        EraseBehindCursor(screen_);
      }
    } else if (IsTypedCharacter(key)) {
      line += key;
      screen_.Print(key);
    }
    PresentNow(*impl_, screen_);
  }
  screen_.NewLine();
  PresentNow(*impl_, screen_);
  return line;
}

std::string TerminalConsole::PollKey() {
  PresentIfDue(*impl_, screen_);
  if (!impl_->keyboard) return "";
  ReadInput(*impl_, 0);
  return impl_->keys.empty() ? std::string() : TakeKey(*impl_);
}

std::string TerminalConsole::WaitKey() {
  if (impl_->ansiOutput) PresentNow(*impl_, screen_);
  if (!impl_->keyboard || !WaitForKey(*impl_, std::nullopt)) return KEY_ENTER;
  return TakeKey(*impl_);
}

void TerminalConsole::Pause(double seconds) {
  if (!impl_->keyboard) return;  // nobody at a keyboard: no time passes
  PresentNow(*impl_, screen_);
  // A key already waiting ends the pause at once, and the key stays waiting.
  WaitForKey(*impl_, DeadlineAfter(seconds));
}

void TerminalConsole::Beep() {
  if (!impl_->ansiOutput) return;
  PresentNow(*impl_, screen_);
  impl_->pendingOutput += '\a';
  Flush(*impl_);
}

void TerminalConsole::Tone(double hz, double ticks) {
  (void)hz;  // a terminal has one sound: its bell
  Beep();
  if (!impl_->keyboard || !(ticks > 0)) return;
  std::this_thread::sleep_until(DeadlineAfter(ticks / TICKS_PER_SECOND));
}

void TerminalConsole::Finish() {
  if (finished_) return;
  finished_ = true;
  if (LiveConsole() == this) LiveConsole() = nullptr;
  if (impl_->ansiOutput) {
    PresentNow(*impl_, screen_);
    impl_->pendingOutput += AnsiLeaveScreen(screen_.rows());
    Flush(*impl_);
  } else {
    WriteTranscript(screen_, std::cout);
    std::cout.flush();
  }
  RestoreTerminal();
}

}  // namespace platform
