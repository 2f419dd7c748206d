// The built pravix on a pseudo terminal as an operator starts it, and with its output
// redirected: a stop message shown once, Ctrl+C during a long read ending with status 130 and
// leaving the existing output file as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Folder : e2e::TempFolder {
  Folder() : TempFolder("saw-pravix-terminal") { CopyExample("PRAVIX.CFG"); }
};

// Where the terminal's cursor is left at the end: at the start of `row`, colours and line wrap
// back, and no line feed that would scroll the screen.
std::string LeftAt(int row) {
  return "\x1b[0m\x1b[?7h\x1b[?25h\x1b[" + std::to_string(row) + ";1H";
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// pravix started in `folder` on a new 80 x 25 pseudo terminal; standard error goes to the
// terminal too, or to a file of its own when `errorsRedirected`.
class PravixOnTerminal {
 public:
  PravixOnTerminal(const Folder& folder, const std::vector<std::string>& args,
                   bool errorsRedirected)
      : errorsPath_(folder.path() / "stderr.txt") {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    std::vector<std::string> words = {SAW_PRAVIX_BIN};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int errors = open(errorsPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (errorsRedirected) dup2(errors, STDERR_FILENO);
      close(errors);
      if (chdir(folder.path().c_str()) != 0) _exit(126);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(errors);
    if (pid_ < 0) ADD_FAILURE() << "no pseudo terminal";
  }

  ~PravixOnTerminal() {
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  // Waits until the terminal has shown `text` (thirty seconds at most).
  bool Shows(const std::string& text) {
    const Clock::time_point deadline = Clock::now() + 30s;
    while (output_.find(text) == std::string::npos) {
      if (Clock::now() > deadline || !Drain(20)) return false;
    }
    return true;
  }

  void Type(const std::string& bytes) {
    EXPECT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // The exit status (128 + the signal when one ended it); everything shown is read first.
  // A program still running after thirty seconds is killed.
  int Wait() {
    const Clock::time_point deadline = Clock::now() + 30s;
    while (Drain(100)) {
      if (Clock::now() > deadline) {
        ADD_FAILURE() << "pravix did not end";
        kill(pid_, SIGKILL);
      }
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  const std::string& output() const { return output_; }
  std::string errors() const { return e2e::ReadFile(errorsPath_); }

 private:
  // False once the terminal is closed (the program has ended).
  bool Drain(int timeoutMs) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return (fd.revents & (POLLHUP | POLLERR)) == 0;
    char buffer[4096];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  fs::path errorsPath_;
  int master_ = -1;
  pid_t pid_ = -1;
  bool waited_ = false;
  std::string output_;
};

TEST(PravixTerminalTest, AStopMessageAppearsOnceAndTheScreenStandsUnscrolled) {
  const std::string message = "Datei nicht gefunden: FEHLT.DXF";
  for (const bool redirected : {false, true}) {
    Folder folder;
    PravixOnTerminal pravix(folder, {"FEHLT", "FEHLT.CNC"}, redirected);
    EXPECT_EQ(pravix.Wait(), 1) << redirected;
    EXPECT_EQ(Count(pravix.output(), message), 1) << redirected;
    EXPECT_EQ(pravix.errors(), redirected ? message + "\n" : "");
    // The message stands on row 17; below it the shell's prompt, and not a line fed.
    EXPECT_TRUE(EndsWith(pravix.output(), LeftAt(18))) << redirected;
    EXPECT_EQ(pravix.output().find('\n'), std::string::npos) << redirected;
  }
}

// A drawing that takes a while to read: polylines on a layer that is no contour.
std::string LongDrawing(int polylines) {
  std::string text = "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nENDSEC\r\n";
  text += "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
  for (int i = 0; i < polylines; ++i) {
    text += "  0\r\nPOLYLINE\r\n  8\r\nANDERE\r\n 66\r\n1\r\n 70\r\n0\r\n";
    for (int j = 0; j < 10; ++j) {
      text += "  0\r\nVERTEX\r\n  8\r\nANDERE\r\n 10\r\n" + std::to_string(i) + ".5\r\n 20\r\n" +
              std::to_string(j) + ".25\r\n";
    }
    text += "  0\r\nSEQEND\r\n  8\r\nANDERE\r\n";
  }
  return text + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

// Bytes the process has read so far.
long long BytesRead(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  long long value = 0;
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  return -1;
}

// Without a terminal: SIGINT halfway through the second reading of the drawing (the parameter
// scan reads it through, then the reading phase reads it again as it goes). Returns the exit status
// as a shell gives it; `out` is what reached standard output.
int InterruptWhileReading(const Folder& folder, long long drawingSize, std::string& out) {
  const fs::path outPath = folder.path() / "stdout.txt";
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int none = open("/dev/null", O_RDONLY);
    dup2(fd, STDOUT_FILENO);
    dup2(none, STDIN_FILENO);
    if (chdir(folder.path().c_str()) != 0) _exit(126);
    execl(SAW_PRAVIX_BIN, SAW_PRAVIX_BIN, "LANG", "471.CNC", static_cast<char*>(nullptr));
    _exit(127);
  }
  const Clock::time_point deadline = Clock::now() + 30s;
  while (BytesRead(pid) < drawingSize + drawingSize / 2 && Clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  kill(pid, SIGINT);
  int status = 0;
  waitpid(pid, &status, 0);
  out = e2e::ReadFile(outPath);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(PravixTerminalTest, CtrlCDuringALongReadEnds130AndLeavesTheOutputFile) {
  const std::string drawing = LongDrawing(60000);
  const std::string lastProgram = "%471\r\n(das letzte gute Programm)\r\nN10 G1 X10.00\r\n";
  for (const bool onTerminal : {true, false}) {
    Folder folder;
    folder.Write("LANG.DXF", drawing);
    folder.Write("471.CNC", lastProgram);
    if (onTerminal) {
      PravixOnTerminal pravix(folder, {"LANG", "471.CNC"}, false);
      ASSERT_TRUE(pravix.Shows("lese Zeile"));
      pravix.Type("\x03");
      EXPECT_EQ(pravix.Wait(), 130);
      // Stopped in the reading phase: the progress row is the last one used.
      EXPECT_TRUE(EndsWith(pravix.output(), LeftAt(11)));
      EXPECT_EQ(pravix.output().find("Polylinie(n)"), std::string::npos);
    } else {
      std::string out;
      EXPECT_EQ(InterruptWhileReading(folder, static_cast<long long>(drawing.size()), out), 130);
      EXPECT_EQ(out, "");
    }
    EXPECT_EQ(folder.Read("471.CNC"), lastProgram) << onTerminal;
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
      names.insert(entry.path().filename().string());
    }
    const std::string streamFile = onTerminal ? "stderr.txt" : "stdout.txt";
    EXPECT_EQ(names, (std::set<std::string>{"471.CNC", "LANG.DXF", "PRAVIX.CFG", streamFile}));
  }
}

}  // namespace
