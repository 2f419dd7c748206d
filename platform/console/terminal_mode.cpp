#include "platform/console/terminal_mode.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace platform {
namespace {

constexpr int FATAL_SIGNALS[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT,
                                 SIGABRT, SIGSEGV, SIGBUS, SIGFPE};
constexpr std::size_t SIGNAL_COUNT = std::size(FATAL_SIGNALS);
constexpr std::size_t MAX_LEAVE_TEXT = 64;

// What a signal handler must undo. A handler cannot be handed any state, so this one record
// per process is the exception to keeping state in structs passed along.
struct RestoreRecord {
  int fd = -1;
  bool rawActive = false;
  termios saved{};
  bool armed = false;
  char leaveText[MAX_LEAVE_TEXT] = {};
  std::size_t leaveLength = 0;
  struct sigaction previous[SIGNAL_COUNT] = {};
  bool installed[SIGNAL_COUNT] = {};
};

RestoreRecord& Record() {
  static RestoreRecord record;
  return record;
}

// Only async-signal-safe calls here.
void RestoreOnSignal(int signalNumber) {
  RestoreRecord& record = Record();
  if (record.rawActive) tcsetattr(record.fd, TCSANOW, &record.saved);
  if (record.armed && record.leaveLength > 0) {
    ssize_t ignored = write(STDOUT_FILENO, record.leaveText, record.leaveLength);
    (void)ignored;
  }
  // SA_RESETHAND has put the usual action back; raised again, it ends the program as it would
  // have without us.
  raise(signalNumber);
}

void DisarmSignals(RestoreRecord& record) {
  for (std::size_t i = 0; i < SIGNAL_COUNT; ++i) {
    if (record.installed[i]) sigaction(FATAL_SIGNALS[i], &record.previous[i], nullptr);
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
  // Ctrl+Z is a key, as on DOS: a suspended program would leave the terminal raw.
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(fd, TCSANOW, &raw) != 0) return false;
  record.rawActive = true;
  return true;
}

void ArmTerminalRestore(const std::string& leaveText) {
  RestoreRecord& record = Record();
  DisarmSignals(record);
  record.leaveLength = std::min(leaveText.size(), MAX_LEAVE_TEXT);
  std::memcpy(record.leaveText, leaveText.data(), record.leaveLength);
  record.armed = true;
  for (std::size_t i = 0; i < SIGNAL_COUNT; ++i) {
    struct sigaction previous {};
    sigaction(FATAL_SIGNALS[i], nullptr, &previous);
    // A signal the caller chose to ignore (nohup, a background job) stays ignored.
    if (previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RestoreOnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    if (sigaction(FATAL_SIGNALS[i], &action, &record.previous[i]) == 0) record.installed[i] = true;
  }
}

void RestoreTerminal() {
  RestoreRecord& record = Record();
  DisarmSignals(record);
  if (record.rawActive) tcsetattr(record.fd, TCSADRAIN, &record.saved);
  record.rawActive = false;
}

}  // namespace platform
