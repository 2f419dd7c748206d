#include "platform/console/terminal_mode.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>

namespace platform {
namespace {

constexpr int FATAL_SIGNALS[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT,
                                 SIGABRT, SIGSEGV, SIGBUS, SIGFPE};
constexpr int JOB_SIGNALS[] = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::size_t FATAL_COUNT = std::size(FATAL_SIGNALS);
constexpr std::size_t SIGNAL_COUNT = FATAL_COUNT + std::size(JOB_SIGNALS);
constexpr std::size_t MAX_LEAVE_TEXT = 64;

struct LeaveText {
  char bytes[MAX_LEAVE_TEXT] = {};
  std::size_t length = 0;
};

// What a signal handler must undo. A handler cannot be handed any state, so this one record
// per process is the exception to keeping state in structs passed along.
struct RestoreRecord {
  int fd = -1;
  int leaveFd = STDOUT_FILENO;  // where the screen is drawn
  bool rawActive = false;
  termios saved{};
  termios raw{};
  bool armed = false;
  // The main flow fills the text that is not in use and then switches to it, so a handler
  // never reads a half-written one.
  LeaveText leave[2];
  std::atomic<int> leaveIndex{0};
  volatile std::sig_atomic_t resized = 0;
  volatile std::sig_atomic_t continued = 0;
  struct sigaction previous[SIGNAL_COUNT] = {};
  bool installed[SIGNAL_COUNT] = {};
};

RestoreRecord& Record() {
  static RestoreRecord record;
  return record;
}

int SignalAt(std::size_t i) {
  return i < FATAL_COUNT ? FATAL_SIGNALS[i] : JOB_SIGNALS[i - FATAL_COUNT];
}

// Only async-signal-safe calls in the handlers and what they call.
void GiveTerminalBack(RestoreRecord& record) {
  if (record.rawActive) tcsetattr(record.fd, TCSANOW, &record.saved);
  if (!record.armed) return;
  const LeaveText& text = record.leave[record.leaveIndex.load()];
  if (text.length > 0) {
    ssize_t ignored = write(record.leaveFd, text.bytes, text.length);
    (void)ignored;
  }
}

void TakeTerminalAgain(RestoreRecord& record) {
  if (record.rawActive) tcsetattr(record.fd, TCSANOW, &record.raw);
  record.continued = 1;
}

void RestoreOnSignal(int signalNumber) {
  GiveTerminalBack(Record());
  if (signalNumber == SIGINT) _exit(INTERRUPTED_STATUS);
  // SA_RESETHAND has put the usual action back; raised again, it ends the program as it would
  // have without us.
  raise(signalNumber);
}

void SuspendOnSignal(int signalNumber) {
  const int savedErrno = errno;
  GiveTerminalBack(Record());
  struct sigaction usual {};
  usual.sa_handler = SIG_DFL;
  sigemptyset(&usual.sa_mask);
  struct sigaction ours {};
  sigaction(signalNumber, &usual, &ours);
  sigset_t suspend;
  sigemptyset(&suspend);
  sigaddset(&suspend, signalNumber);
  sigprocmask(SIG_UNBLOCK, &suspend, nullptr);
  raise(signalNumber);  // stops here until the shell continues us
  sigaction(signalNumber, &ours, nullptr);
  // Also when nothing stopped us (a process group without a shell to continue it).
  TakeTerminalAgain(Record());
  errno = savedErrno;
}

// A stop that did not pass through SuspendOnSignal (SIGSTOP) ends here too.
void ResumeOnSignal(int) {
  const int savedErrno = errno;
  TakeTerminalAgain(Record());
  errno = savedErrno;
}

void NoteResize(int) { Record().resized = 1; }

void Install(RestoreRecord& record, std::size_t i, void (*handler)(int), int flags) {
  struct sigaction previous {};
  sigaction(SignalAt(i), nullptr, &previous);
  // A signal the caller chose to ignore (nohup, a background job) stays ignored.
  if (previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  if (sigaction(SignalAt(i), &action, &record.previous[i]) == 0) record.installed[i] = true;
}

void DisarmSignals(RestoreRecord& record) {
  for (std::size_t i = 0; i < SIGNAL_COUNT; ++i) {
    if (record.installed[i]) sigaction(SignalAt(i), &record.previous[i], nullptr);
    record.installed[i] = false;
  }
  record.armed = false;
}

}  // namespace

bool EnterRawKeyMode(int fd) {
  RestoreRecord& record = Record();
  termios modes{};
  if (!isatty(fd) || tcgetattr(fd, &modes) != 0) return false;
  if (!record.rawActive) {
    record.saved = modes;
    record.fd = fd;
  }
  termios raw = modes;
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(fd, TCSANOW, &raw) != 0) return false;
  record.raw = raw;
  record.rawActive = true;
  return true;
}

void ArmTerminalRestore(const std::string& leaveText, bool jobControl, int leaveFd) {
  RestoreRecord& record = Record();
  DisarmSignals(record);
  record.leaveFd = leaveFd;
  SetLeaveText(leaveText);
  record.resized = 0;
  record.continued = 0;
  record.armed = true;
  for (std::size_t i = 0; i < FATAL_COUNT; ++i) Install(record, i, RestoreOnSignal, SA_RESETHAND);
  if (!jobControl) return;
  // Restarted, so that a resize in the middle of reading a file is no read error.
  Install(record, FATAL_COUNT, SuspendOnSignal, SA_RESTART);
  Install(record, FATAL_COUNT + 1, ResumeOnSignal, SA_RESTART);
  Install(record, FATAL_COUNT + 2, NoteResize, SA_RESTART);
}

void SetLeaveText(const std::string& leaveText) {
  RestoreRecord& record = Record();
  const int spare = 1 - record.leaveIndex.load();
  LeaveText& text = record.leave[spare];
  text.length = std::min(leaveText.size(), MAX_LEAVE_TEXT);
  std::memcpy(text.bytes, leaveText.data(), text.length);
  record.leaveIndex.store(spare);
}

void RestoreTerminal() {
  RestoreRecord& record = Record();
  DisarmSignals(record);
  if (record.rawActive) tcsetattr(record.fd, TCSADRAIN, &record.saved);
  record.rawActive = false;
}

bool TakeTerminalChange() {
  RestoreRecord& record = Record();
  if (record.resized == 0 && record.continued == 0) return false;
  record.resized = 0;
  record.continued = 0;
  return true;
}

bool QueryTerminalSize(int fd, int& rows, int& cols) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
  rows = size.ws_row;
  cols = size.ws_col;
  return true;
}

}  // namespace platform
