#include "platform/console/terminal_console.h"

#include <poll.h>
#include <sys/stat.h>
#include <time.h>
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
// The BIOS keyboard buffer held 15 keys and dropped the rest. A line being read takes every
// key typed or pasted meanwhile.
constexpr std::size_t MAX_WAITING_KEYS = 15;
// Output is shown at once, unless the program rewrites the screen faster than anyone can
// read (progress rows rewritten for every entity of a huge drawing): then it reaches the
// terminal at most PRESENT_RATE times a second after a burst of PRESENT_BURST. The virtual
// screen is always up to date, and shown whole before any wait or read.
constexpr double PRESENT_BURST = 8;
constexpr double PRESENT_RATE = 20;
// A poll between two entities asks the terminal for keys at most this often: a system call
// per entity made reading on a terminal several times slower than with redirected output.
constexpr std::chrono::milliseconds KEY_CHECK_INTERVAL{20};
constexpr double TICKS_PER_SECOND = 18.2;
// Longer waits than this are taken as this (a day); it keeps the time arithmetic finite.
constexpr double MAX_WAIT_SECONDS = 86400;
constexpr std::size_t READ_CHUNK = 256;

// What the terminal console keeps between calls.
struct TerminalIo {
  int screenFd = STDOUT_FILENO;  // -1: the screen is shown nowhere
  bool ansiOutput = false;       // the screen's stream is a terminal: draw with escapes
  bool keyboard = false;         // standard input too: keys in raw mode, time passes
  bool errorsOnScreen = false;   // standard error is the same terminal
  int terminalRows = 0;          // 0: size not known
  int terminalCols = 0;
  std::string pendingOutput;
  std::string inputBytes;  // read from the terminal, not yet a whole key
  Clock::time_point lastInputAt{};
  bool inputClosed = false;
  bool lineBeingRead = false;
  std::deque<std::string> keys;
  double presentTokens = PRESENT_BURST;
  std::chrono::nanoseconds lastPresentAt{};  // on the coarse clock
  std::chrono::nanoseconds nextKeyCheckAt{};
  bool redrawAll = true;  // the terminal is blanked and every row drawn
  std::uint64_t shownVersion = ~std::uint64_t{0};
  int shownRow = 0;
  int shownCol = 0;
  int leftBelowRow = -1;  // the last used row that the signal handlers' leave text is for
};

// The time, to a few milliseconds, for the checks made between two entities: the exact clock
// asked for every entity of a huge drawing cost a fifth of the reading time.
std::chrono::nanoseconds CoarseTime() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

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
  common::WriteAll(impl.screenFd, impl.pendingOutput, true);
  impl.pendingOutput.clear();
}

bool ScreenChanged(const TerminalIo& impl, const TextScreen& screen) {
  return screen.version() != impl.shownVersion || screen.cursorRow() != impl.shownRow ||
         screen.cursorCol() != impl.shownCol;
}

// The part of the screen that fits on the terminal.
int ShownRows(const TerminalIo& impl, const TextScreen& screen) {
  return impl.terminalRows > 0 ? std::min(impl.terminalRows, screen.rows()) : screen.rows();
}

int ShownCols(const TerminalIo& impl, const TextScreen& screen) {
  return impl.terminalCols > 0 ? std::min(impl.terminalCols, screen.cols()) : screen.cols();
}

std::string LeaveScreen(const TerminalIo& impl, const TextScreen& screen) {
  const int terminalRows = impl.terminalRows > 0 ? impl.terminalRows : screen.rows();
  return AnsiLeaveScreen(std::min(LastRowWithText(screen), ShownRows(impl, screen)), terminalRows);
}

// A resize or a return from Ctrl+Z, noted by the signal handlers, is drawn here.
void TakeTerminalChanges(TerminalIo& impl) {
  if (!TakeTerminalChange()) return;
  if (!QueryTerminalSize(impl.screenFd, impl.terminalRows, impl.terminalCols)) {
    impl.terminalRows = 0;
    impl.terminalCols = 0;
  }
  impl.redrawAll = true;
  impl.leftBelowRow = -1;
}

void PresentNow(TerminalIo& impl, TextScreen& screen) {
  TakeTerminalChanges(impl);
  if (impl.redrawAll || ScreenChanged(impl, screen)) {
    const std::vector<bool> dirty = screen.TakeDirtyRows();
    std::string drawn;
    for (int row = 1; row <= ShownRows(impl, screen); ++row) {
      if (impl.redrawAll || dirty[static_cast<std::size_t>(row - 1)]) {
        drawn += AnsiRow(screen, row, ShownCols(impl, screen));
      }
    }
    if (impl.redrawAll) impl.pendingOutput += AnsiTakeScreen();
    if (!drawn.empty()) impl.pendingOutput += "\x1b[?25l" + drawn + "\x1b[?25h";
    // After the last column the cursor waits there for the next character.
    impl.pendingOutput +=
        AnsiCursor(screen.cursorRow(), std::min(screen.cursorCol(), screen.cols()));
    impl.redrawAll = false;
    impl.shownVersion = screen.version();
    impl.shownRow = screen.cursorRow();
    impl.shownCol = screen.cursorCol();
    const int lastUsed = LastRowWithText(screen);
    if (lastUsed != impl.leftBelowRow) {
      impl.leftBelowRow = lastUsed;
      SetLeaveText(LeaveScreen(impl, screen));
    }
  }
  Flush(impl);
}

double PresentTokensAt(const TerminalIo& impl, std::chrono::nanoseconds now) {
  const double elapsed = std::chrono::duration<double>(now - impl.lastPresentAt).count();
  return std::min(PRESENT_BURST, impl.presentTokens + elapsed * PRESENT_RATE);
}

bool TakePresentToken(TerminalIo& impl) {
  const std::chrono::nanoseconds now = CoarseTime();
  impl.presentTokens = PresentTokensAt(impl, now);
  impl.lastPresentAt = now;
  if (impl.presentTokens < 1) return false;
  impl.presentTokens -= 1;
  return true;
}

void PresentIfDue(TerminalIo& impl, TextScreen& screen) {
  if (!impl.ansiOutput) return;
  TakeTerminalChanges(impl);
  if (!impl.redrawAll && !ScreenChanged(impl, screen)) return;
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
    if (key.empty()) continue;
    if (impl.lineBeingRead || impl.keys.size() < MAX_WAITING_KEYS) impl.keys.push_back(key);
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
// A resize or a return from Ctrl+Z while waiting is drawn at once.
bool WaitForKey(TerminalIo& impl, TextScreen& screen, std::optional<Clock::time_point> deadline) {
  while (impl.keys.empty()) {
    if (impl.inputClosed) return false;
    if (impl.ansiOutput) PresentNow(impl, screen);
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

bool SameTerminal(int fd, int other) {
  struct stat a {};
  struct stat b {};
  return isatty(fd) == 1 && isatty(other) == 1 && fstat(fd, &a) == 0 && fstat(other, &b) == 0 &&
         a.st_rdev == b.st_rdev;
}

// Said before the screen is drawn, so that it stands above it (or in the terminal's history).
void WarnIfTooSmall(int rows, int cols, const TextScreen& screen) {
  if (rows >= screen.rows() && cols >= screen.cols()) return;
  const std::string warning = "Das Terminal hat " + std::to_string(cols) + " x " +
                              std::to_string(rows) + " Zeichen, gebraucht werden " +
                              std::to_string(screen.cols()) + " x " +
                              std::to_string(screen.rows()) + " (Spalten x Zeilen).\n";
  ssize_t ignored = write(STDERR_FILENO, warning.data(), warning.size());
  (void)ignored;
}

}  // namespace

struct TerminalConsole::Impl : TerminalIo {};

TerminalConsole::TerminalConsole(ScreenStream stream) : impl_(std::make_unique<Impl>()) {
  impl_->screenFd = stream == ScreenStream::StandardOutput  ? STDOUT_FILENO
                    : stream == ScreenStream::StandardError ? STDERR_FILENO
                                                            : -1;
  impl_->ansiOutput = impl_->screenFd >= 0 && isatty(impl_->screenFd) == 1;
  impl_->errorsOnScreen = stream == ScreenStream::StandardError;
  if (impl_->ansiOutput) {
    impl_->errorsOnScreen = impl_->errorsOnScreen || SameTerminal(impl_->screenFd, STDERR_FILENO);
    if (QueryTerminalSize(impl_->screenFd, impl_->terminalRows, impl_->terminalCols)) {
      WarnIfTooSmall(impl_->terminalRows, impl_->terminalCols, screen_);
    }
    ArmTerminalRestore(LeaveScreen(*impl_, screen_), true, impl_->screenFd);
    impl_->keyboard = isatty(STDIN_FILENO) == 1 && EnterRawKeyMode(STDIN_FILENO);
  } else {
    ArmTerminalRestore("", false);  // Ctrl+C still ends the run with its own status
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
  impl_->lineBeingRead = true;
  while (true) {
    if (!WaitForKey(*impl_, screen_, std::nullopt)) {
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
  impl_->lineBeingRead = false;
  screen_.NewLine();
  PresentNow(*impl_, screen_);
  return line;
}

std::string TerminalConsole::PollKey() {
  PresentIfDue(*impl_, screen_);
  if (!impl_->keyboard) return "";
  if (impl_->keys.empty()) {
    const std::chrono::nanoseconds now = CoarseTime();
    if (now < impl_->nextKeyCheckAt) return "";
    impl_->nextKeyCheckAt = now + KEY_CHECK_INTERVAL;
    ReadInput(*impl_, 0);
  }
  return impl_->keys.empty() ? std::string() : TakeKey(*impl_);
}

std::string TerminalConsole::WaitKey() {
  if (impl_->ansiOutput) PresentNow(*impl_, screen_);
  if (!impl_->keyboard || !WaitForKey(*impl_, screen_, std::nullopt)) return KEY_ENTER;
  return TakeKey(*impl_);
}

void TerminalConsole::Pause(double seconds) {
  if (!impl_->keyboard) return;  // nobody at a keyboard: no time passes
  PresentNow(*impl_, screen_);
  // A key already waiting ends the pause at once, and the key stays waiting.
  WaitForKey(*impl_, screen_, DeadlineAfter(seconds));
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

// Without a terminal the screen is printed at exit; on one, a print shows when a present is due.
bool TerminalConsole::ShowsPrintAtOnce() const {
  return impl_->ansiOutput && PresentTokensAt(*impl_, CoarseTime()) >= 1;
}

bool TerminalConsole::errorsOnScreen() const { return impl_->errorsOnScreen; }

void TerminalConsole::Finish() {
  if (finished_) return;
  finished_ = true;
  if (LiveConsole() == this) LiveConsole() = nullptr;
  if (impl_->ansiOutput) {
    PresentNow(*impl_, screen_);
    impl_->pendingOutput += LeaveScreen(*impl_, screen_);
    Flush(*impl_);
  } else if (impl_->screenFd == STDOUT_FILENO) {
    WriteTranscript(screen_, std::cout);
    std::cout.flush();
  } else if (impl_->screenFd == STDERR_FILENO) {
    WriteTranscript(screen_, std::cerr);
  }
  RestoreTerminal();
}

}  // namespace platform
