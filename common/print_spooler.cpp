#include "common/print_spooler.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "common/run_error.h"
#include "common/write_all.h"

namespace common {
namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// The text in an anonymous memory file, read from its start: lp reads it as its standard
// input at its own pace, and no pipe can break under us.
int TextAsFile(std::string_view text) {
  int fd = memfd_create("print", MFD_CLOEXEC);
  if (fd < 0) return -1;
  if (WriteAll(fd, text) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

void SendToPrinter(std::string_view text, std::string_view deviceName) {
  Descriptor input(TextAsFile(text));
  if (input.get() < 0) throw DeviceUnavailable(deviceName, "Druckdaten nicht ablegbar");
  // The child reports a failed exec through this pipe; a successful exec closes it.
  int pipeEnds[2] = {-1, -1};
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw DeviceUnavailable(deviceName, "lp nicht startbar");
  Descriptor readEnd(pipeEnds[0]);
  Descriptor writeEnd(pipeEnds[1]);
  char program[] = "lp";
  char* argv[] = {program, nullptr};
  pid_t child = ::fork();
  if (child < 0) throw DeviceUnavailable(deviceName, "lp nicht startbar");
  if (child == 0) {
    ::dup2(input.get(), STDIN_FILENO);
    ::execvp(program, argv);
    int error = errno;
    ssize_t ignored = ::write(writeEnd.get(), &error, sizeof error);
    (void)ignored;
    ::_exit(127);
  }
  writeEnd.Reset();
  int execError = 0;
  ssize_t got = -1;
  do {
    got = ::read(readEnd.get(), &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (got > 0) throw DeviceUnavailable(deviceName, "lp nicht gefunden");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string code = WIFEXITED(status) ? std::to_string(WEXITSTATUS(status)) : "Abbruch";
    throw DeviceUnavailable(deviceName, "lp meldet Fehler " + code);
  }
}

}  // namespace common
