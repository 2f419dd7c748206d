// The terminal console in child processes: once with standard output a pipe (the transcript),
// once on a pseudo terminal as an operator would use it.
#include "platform/console/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <string>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What a child wrote and its raw waitpid() status, to be taken apart with WIFEXITED() and its kin;
// 0 means an exit with code 0.
struct ChildRun {
  std::string output;
  int status = 0;
};

// Reads until end of file, which a pipe gives only when all its write ends are closed. The caller
// therefore closes its own copy first.
void ReadAll(int fd, std::string& into) {
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) into.append(buffer, got);
}

// Runs `body` in a child whose standard input holds `input` and whose standard output is a
// pipe; the child's exit status is what `body` returns.
ChildRun RunWithoutTerminal(const std::string& input, const std::function<int()>& body) {
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  if (pipe(in) != 0 || pipe(out) != 0) ADD_FAILURE() << "no pipe";
  // Text still buffered at the fork would be copied into the child, and a body that calls
  // std::exit() would flush it into the pipe as if the console had written it.
  std::fflush(stdout);
  std::cout.flush();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    // The standard descriptors are in place, so the originals go. A child that kept in[1] would
    // hold its own input open and never see it end.
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    // Stays 99 when the body throws, which tells an exception from the codes the bodies return.
    int code = 99;
    try {
      code = body();
    } catch (...) {
    }
    // _exit() skips the exit handlers and static destructors inherited from the test program.
    _exit(code);
  }
  close(in[0]);
  close(out[1]);
  // The whole input is written before any output is read, so it has to fit the pipe's buffer; the
  // tests pass a few bytes.
  EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(in[1]);
  ChildRun run;
  // Output is read to its end before waitpid(): a child blocked on a full pipe would never exit.
  ReadAll(out[0], run.output);
  close(out[0]);
  waitpid(pid, &run.status, 0);
  return run;
}

TEST(TerminalConsoleTest, WithoutATerminalItLeavesATranscriptAndTakesNoTime) {
  // The input covers a UTF-8 letter, a CR LF line end, and a last line that ends in a blank
  // without a line end.
  const ChildRun run = RunWithoutTerminal("TEIL\xc3\xa4\r\n471 ", [] {
    TerminalConsole console;
    // A body reports failure through its exit code; 10 makes the status check below fail.
    if (console.interactive()) return 10;
    console.Locate(3, 15);
    console.SetColour(3);
    console.Print("LORVANT");
    console.SetColour(7);
    console.Locate(7, 10);
    console.Print("DXF-Datei : ");
    const std::string name = console.ReadLine();
    // The trailing blank belongs to the answer: it shows between the brackets as "[471 ]",
    // although the transcript drops it at the end of row 8.
    const std::string second = console.ReadLine();  // the last line has no line end
    const std::string third = console.ReadLine();   // input exhausted
    // Without a terminal neither the pause nor the tone may take real time, so both together have
    // to stay under a second.
    const Clock::time_point start = Clock::now();
    console.Pause(100);
    console.Tone(3000, 1e6);
    const bool quick = Clock::now() - start < 1s;
    const std::string key = console.PollKey();
    const bool waitGivesEnter = console.WaitKey() == KEY_ENTER;
    console.Locate(12, 1);
    console.Print("[" + name + "][" + second + "][" + third + "] missed " +
                  std::to_string(console.missedLines()) + " key [" + key + "]" +
                  (waitGivesEnter ? " Enter" : " no Enter") + (quick ? " quick" : " slow"));
    return 0;
  });
  EXPECT_EQ(run.status, 0);
  // Row 3 starts after two line ends and 14 blanks, for column 15. The answers are echoed on rows
  // 7 and 8, the missed one leaves row 9 empty, and row 12 holds the summary.
  EXPECT_EQ(run.output,
            "\n\n              LORVANT\n\n\n\n"
            "         DXF-Datei : TEILä\n"
            "471\n\n\n\n"
            "[TEILä][471 ][] missed 1 key [] Enter quick\n");
}

TEST(TerminalConsoleTest, ExitWithoutFinishStillLeavesTheTranscript) {
  const ChildRun run = RunWithoutTerminal("", [] {
    // No destructor will run for this object, so the transcript has to come from what the console
    // does at exit.
    static TerminalConsole* console = new TerminalConsole;  // never destroyed
    console->Locate(2, 1);
    console->Print("Datei nicht gefunden: PART1.DXF");
    // Unlike _exit(), this runs the exit handlers. The return after it is not reached.
    std::exit(1);
    return 0;
  });
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 1);
  EXPECT_EQ(run.output, "\nDatei nicht gefunden: PART1.DXF\n");
}

TEST(TerminalConsoleTest, WithoutATerminalCtrlCEndsWith130AndLeavesNothing) {
  const ChildRun run = RunWithoutTerminal("", [] {
    TerminalConsole console;
    console.Print("Datei nicht gefunden: PART1.DXF");
    // The signal ends the process here, so the 0 below is not returned. 130 is 128 plus SIGINT's
    // number 2, given as a normal exit status.
    kill(getpid(), SIGINT);
    return 0;
  });
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 130) << run.status;
  // The printed text is missing because the transcript is written when a run ends, and an
  // interrupt drops it.
  EXPECT_EQ(run.output, "");
}

// Writes straight to the pipe: the line is there at once and cannot be lost in a buffer when the
// child is killed or aborts.
void Report(int fd, const std::string& line) {
  const std::string text = line + "\n";
  ssize_t ignored = write(fd, text.data(), text.size());
  (void)ignored;
}

std::string Hex(const std::string& bytes) {
  std::string text;
  // Unsigned, so that 0x84 prints as "84" and not with its sign extended. A blank follows each
  // byte, the last one too, so expected texts end in one.
  for (unsigned char ch : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x ", ch);
    text += hex;
  }
  return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
  // The length is compared first because the unsigned subtraction would wrap round for a text
  // shorter than the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A child whose standard input and output are a new pseudo terminal; it reports its progress
// in lines on a pipe, and the test types at the terminal.
class PtyChild {
 public:
  // A terminal of `cols` x `rows` (0 x 0: size not known); with `errorsShown` standard error
  // goes to the terminal too, else nowhere.
  explicit PtyChild(const std::function<void(int reportFd)>& body, int cols = 0, int rows = 0,
                    bool errorsShown = false) {
    // O_NOCTTY keeps the terminal from becoming the test program's own controlling terminal.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
      ADD_FAILURE() << "no pseudo terminal";
      return;
    }
    const std::string slaveName = ptsname(master_);
    // The test keeps this end open too: it reads the terminal's modes and sets its size through
    // it, even after the child has gone.
    slave_ = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    // Set before the fork, so the console finds the size from its start.
    Resize(cols, rows);
    int reports[2] = {-1, -1};
    if (slave_ < 0 || pipe(reports) != 0) ADD_FAILURE() << "no slave or pipe";
    std::fflush(stdout);
    std::cout.flush();
    pid_ = fork();
    if (pid_ == 0) {
      // The case that aborts on purpose should leave no core file.
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      setsid();  // the pseudo terminal becomes the controlling one: Ctrl+C reaches us
      // O_NOCTTY is missing on purpose: on Linux the first terminal that a session leader opens
      // without it becomes its controlling one.
      const int terminal = open(slaveName.c_str(), O_RDWR);
      dup2(terminal, STDIN_FILENO);
      dup2(terminal, STDOUT_FILENO);
      const int quiet = open("/dev/null", O_WRONLY);  // "terminate called ..." is expected
      dup2(errorsShown ? terminal : quiet, STDERR_FILENO);
      for (int fd : {terminal, quiet, master_, slave_, reports[0]}) close(fd);
      try {
        body(reports[1]);
      } catch (...) {
        // 98 marks an exception that left the body; std::terminate() called inside it is not
        // caught here and ends in SIGABRT.
        _exit(98);
      }
      _exit(0);
    }
    // With this copy closed, reading the reports gives end of file once the child is gone, and
    // NextReport() need not sit out its ten seconds.
    close(reports[1]);
    reports_ = reports[0];
  }

  ~PtyChild() {
    // A failed ASSERT can leave the child running. Once Wait() has collected it the pid may belong
    // to another process, so it must not be signalled again.
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (int fd : {master_, slave_, reports_}) {
      if (fd >= 0) close(fd);
    }
  }

  pid_t pid() const { return pid_; }

  // The next report line; "" when none came within ten seconds.
  std::string NextReport() {
    const Clock::time_point deadline = Clock::now() + 10s;
    while (Clock::now() < deadline) {
      // One read can bring several reports; they stay in the buffer and are handed out one per
      // call.
      const std::size_t end = reportBuffer_.find('\n');
      if (end != std::string::npos) {
        std::string line = reportBuffer_.substr(0, end);
        reportBuffer_.erase(0, end + 1);
        return line;
      }
      pollfd fds[2] = {{master_, POLLIN, 0}, {reports_, POLLIN, 0}};
      if (poll(fds, 2, 50) <= 0) continue;
      // The terminal is emptied while waiting for a report: a child blocked on a full terminal
      // could not get as far as reporting.
      if (fds[0].revents & POLLIN) DrainTerminal();
      if (fds[1].revents & POLLIN) {
        char buffer[256];
        const ssize_t got = read(reports_, buffer, sizeof buffer);
        if (got <= 0) return "";
        reportBuffer_.append(buffer, got);
      }
    }
    return "";
  }

  // Waits until the terminal has shown `text` after what it showed before `from` (ten seconds
  // at most); false when it did not.
  bool Shows(const std::string& text, std::size_t from = 0) {
    const Clock::time_point deadline = Clock::now() + 10s;
    // The search runs over all the collected output again each time, so a text split between two
    // reads is still found.
    while (output_.find(text, from) == std::string::npos) {
      if (Clock::now() > deadline) return false;
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 20) > 0) DrainTerminal();
    }
    return true;
  }

  // Sets the terminal's size; the kernel tells the child with SIGWINCH.
  void Resize(int cols, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(slave_, TIOCSWINSZ, &size);
  }

  // Bytes written to the master side arrive as typed keys: while ISIG is set the kernel turns 0x03
  // and 0x1a into signals instead of passing them on.
  void Type(const std::string& bytes) {
    EXPECT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Waits for the child to end (ten seconds at most) and returns its status.
  int Wait() {
    int status = 0;
    const Clock::time_point deadline = Clock::now() + 10s;
    // Polls instead of blocking, so that the deadline can be checked and the terminal emptied; a
    // child stuck writing would not end.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        ADD_FAILURE() << "the child did not end";
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 20) > 0) DrainTerminal();
    }
    waited_ = true;
    // The last output, such as the restored modes, may still lie in the terminal after the child
    // has ended. The loop needs POLLIN itself, because a hang-up alone would keep poll()
    // returning.
    pollfd fd{master_, POLLIN, 0};
    while (poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN)) DrainTerminal();
    return status;
  }

  // Everything the child wrote to its terminal so far.
  const std::string& output() const { return output_; }

  // Modes belong to the terminal, not to a descriptor, so the test sees through its own end what
  // the child has set.
  bool CookedModes() const {
    termios modes{};
    tcgetattr(slave_, &modes);
    return (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO) && (modes.c_iflag & ICRNL);
  }
  bool RawModes() const {
    termios modes{};
    tcgetattr(slave_, &modes);
    // ISIG has to stay on in raw mode, or Ctrl+C and Ctrl+Z would be plain keys.
    return !(modes.c_lflag & ICANON) && !(modes.c_lflag & ECHO) && (modes.c_lflag & ISIG);
  }

 private:
  // Reads once, and would block on an empty terminal; callers poll first.
  void DrainTerminal() {
    char buffer[4096];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got > 0) output_.append(buffer, got);
  }

  int master_ = -1;
  int slave_ = -1;
  int reports_ = -1;
  pid_t pid_ = -1;
  bool waited_ = false;
  std::string reportBuffer_;
  std::string output_;
};

// What the terminal is left with when the program ends: colours, line wrap and cursor back,
// the cursor at the start of the row below the last one used (here `row`), no line feed.
std::string LeftScreenEnd(int row) {
  return "\x1b[0m\x1b[?7h\x1b[?25h\x1b[" + std::to_string(row) + ";1H";
}

TEST(TerminalConsoleTest, OnATerminalReadsKeysInRawModeAndGivesTheTerminalBack) {
  // The two sides keep in step through the reports: the child announces each wait, and the test
  // types only after reading the announcement.
  PtyChild child([](int report) {
    {
      // The inner block destroys the console before "finished" is reported, so giving the terminal
      // back is the destructor's work.
      TerminalConsole console;
      Report(report, console.interactive() ? "interactive" : "not interactive");
      console.Locate(2, 5);
      console.SetColour(14);
      console.Print("\x84");
      console.SetColour(7);
      Report(report, "poll [" + Hex(console.PollKey()) + "]");

      std::string key;
      // Five seconds is less than NextReport() allows, so a key that never comes shows up as an
      // empty key in the report rather than as a missing report.
      const Clock::time_point deadline = Clock::now() + 5s;
      while ((key = console.PollKey()).empty() && Clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
      }
      Report(report, "polled " + Hex(key));

      Report(report, "waiting");
      Report(report, "waited " + Hex(console.WaitKey()));
      Report(report, "waited " + Hex(console.WaitKey()));

      console.Locate(5, 1);
      console.Print("Name: ");
      Report(report, "reading");
      const std::string line = console.ReadLine();
      Report(report, "line [" + line + "] row [" + console.screen().RowText(5).substr(0, 10) +
                         "] cursor " + std::to_string(console.screen().cursorRow()));

      Report(report, "pausing");
      const Clock::time_point start = Clock::now();
      // The key comes after about 0.1 seconds and the pause would last 10, so the limit of 5
      // separates the two clearly.
      console.Pause(10);
      const bool early = Clock::now() - start < 5s;
      Report(report, std::string(early ? "early" : "late") + " [" + console.PollKey() + "]");
    }
    Report(report, "finished");
  });

  EXPECT_EQ(child.NextReport(), "interactive");
  EXPECT_EQ(child.NextReport(), "poll []");  // nothing typed: the poll does not wait
  EXPECT_TRUE(child.RawModes());
  // The terminal's sequence for End arrives as one key: a null and the scan code 0x4f.
  child.Type("\x1b[F");
  EXPECT_EQ(child.NextReport(), "polled 00 4f ");

  EXPECT_EQ(child.NextReport(), "waiting");
  child.Type("\x1b");  // a lone Escape, known by the silence after it
  EXPECT_EQ(child.NextReport(), "waited 1b ");
  child.Type("\x01");  // a control character is a key
  EXPECT_EQ(child.NextReport(), "waited 01 ");

  EXPECT_EQ(child.NextReport(), "reading");
  // 0x7f erases the "a", the two UTF-8 bytes become the single CP437 character 0x84, and CR ends
  // the line. The row's ten characters are "Name: ", the two letters and two blanks.
  child.Type("Xa\x7f\xc3\xa4\r");
  EXPECT_EQ(child.NextReport(), "line [X\x84] row [Name: X\x84  ] cursor 6");

  EXPECT_EQ(child.NextReport(), "pausing");
  // Typed at once, the key could arrive before the pause has begun.
  std::this_thread::sleep_for(100ms);
  child.Type("z");
  EXPECT_EQ(child.NextReport(), "early [z]");  // the key ended the pause and stayed waiting

  EXPECT_EQ(child.NextReport(), "finished");
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(child.CookedModes());
  EXPECT_NE(child.output().find("\x1b[0;93;40m\xc3\xa4"), std::string::npos);  // yellow ä
  // Row 5 was the last one used, so the cursor is left on row 6.
  EXPECT_TRUE(EndsWith(child.output(), LeftScreenEnd(6))) << Hex(child.output().substr(
      child.output().size() - std::min<std::size_t>(child.output().size(), 40)));
}

// The first three are signals sent from outside and the fourth is a typed key that the kernel
// turns into a signal; with the last two the program ends itself.
enum class WayOut { kTerminate, kInterrupt, kHangUp, kCtrlC, kExit, kAbort };

TEST(TerminalConsoleTest, EveryWayOutGivesTheTerminalBack) {
  const struct {
    const char* name;
    WayOut way;
    // Tells how to read `code`: true for death by that signal, false for an exit status. SIGTERM
    // and SIGHUP have to end the child as signals so that its parent sees them, while an interrupt
    // becomes exit status 130.
    bool signalled;
    int code;  // signal or exit status
  } cases[] = {
      {"kill", WayOut::kTerminate, true, SIGTERM},
      {"SIGINT", WayOut::kInterrupt, false, 130},
      {"hang-up", WayOut::kHangUp, true, SIGHUP},
      {"Ctrl+C typed", WayOut::kCtrlC, false, 130},
      {"exit() without Finish", WayOut::kExit, false, 3},
      {"uncaught exception", WayOut::kAbort, true, SIGABRT},
  };
  for (const auto& c : cases) {
    PtyChild child([way = c.way](int report) {
      static TerminalConsole* console = new TerminalConsole;  // left behind, as on exit()
      console->Print("still here");
      Report(report, "waiting");
      console->WaitKey();
      if (way == WayOut::kExit) std::exit(3);
      if (way == WayOut::kAbort) std::terminate();
      // Not meant to be reached: a child that survives its signal would go on to exit with 0 and
      // fail the status check.
      Report(report, "went on");
    });
    ASSERT_EQ(child.NextReport(), "waiting") << c.name;
    // Without this check, cooked modes at the end could also mean that raw mode was never set.
    EXPECT_TRUE(child.RawModes()) << c.name;
    if (c.way == WayOut::kTerminate) kill(child.pid(), SIGTERM);
    if (c.way == WayOut::kInterrupt) kill(child.pid(), SIGINT);
    if (c.way == WayOut::kHangUp) kill(child.pid(), SIGHUP);
    if (c.way == WayOut::kCtrlC) child.Type("\x03");
    // These two need a key to get past WaitKey() to their own way out.
    if (c.way == WayOut::kExit || c.way == WayOut::kAbort) child.Type("x");
    const int status = child.Wait();
    if (c.signalled) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.code) << c.name << " " << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.code) << c.name << " " << status;
    }
    EXPECT_TRUE(child.CookedModes()) << c.name;
    EXPECT_TRUE(EndsWith(child.output(), LeftScreenEnd(2))) << c.name;
  }
}

TEST(TerminalConsoleTest, ALineBeingReadTakesEveryKeyWhileKeysTypedAheadAreCut) {
  PtyChild child([](int report) {
    TerminalConsole console;
    console.Print("Name: ");
    Report(report, "reading");
    const std::string first = console.ReadLine();
    const std::string second = console.ReadLine();
    Report(report, "[" + first + "] [" + second + "]");
    std::this_thread::sleep_for(300ms);  // busy: nothing reads the keys typed meanwhile
    std::string keys;
    // Collects keys until none has come for 300 ms; each key starts the quiet time afresh.
    for (Clock::time_point quietSince = Clock::now(); Clock::now() - quietSince < 300ms;) {
      const std::string key = console.PollKey();
      if (!key.empty()) quietSince = Clock::now();
      keys += key;
    }
    Report(report, "typed ahead [" + keys + "]");
  });
  const std::string name = "GEHAEUSE_SEITENTEIL_RECHTS_OBEN_2024_V03";  // 40 characters
  const std::string target = "AUSGABE/GEHAEUSE_SEITENTEIL_RECHTS_1.CNC";
  EXPECT_EQ(child.NextReport(), "reading");
  // Both lines arrive together, far more keys than may be typed ahead. The second has to survive
  // whole although it was waiting while the first was read.
  child.Type(name + "\r" + target + "\r");  // pasted at once
  EXPECT_EQ(child.NextReport(), "[" + name + "] [" + target + "]");
  child.Type("abcdefghijklmnopqrst");  // 20 keys
  // 15 keys are kept, as many as the PC's keyboard buffer holds; the later five are dropped, not
  // the earlier ones.
  EXPECT_EQ(child.NextReport(), "typed ahead [abcdefghijklmno]");
  EXPECT_TRUE(WIFEXITED(child.Wait()));
}

std::string SizeWarning(int cols, int rows) {
  return "Das Terminal hat " + std::to_string(cols) + " x " + std::to_string(rows) +
         " Zeichen, gebraucht werden 80 x 25 (Spalten x Zeilen).\r\n";
}

TEST(TerminalConsoleTest, ATerminalSmallerThanTheScreenIsNamedOnceBeforeTheScreen) {
  // One dimension too small is enough for the warning, as with 79 x 30 and 80 x 24, while exactly
  // 80 x 25 fits.
  const struct {
    int cols;
    int rows;
    bool warned;
  } cases[] = {
      {60, 20, true},  {79, 30, true},   {80, 24, true},
      {80, 25, false}, {100, 40, false}, {0, 0, false},  // 0 x 0: size not known
  };
  for (const auto& c : cases) {
    PtyChild child(
        [](int) {
          TerminalConsole console;
          console.Print("LORVANT");
          console.Finish();
        },
        c.cols, c.rows, true);
    EXPECT_TRUE(WIFEXITED(child.Wait())) << c.cols;
    const std::string& output = child.output();
    // Switching line wrap off marks where the console takes the screen. Text before it is the
    // warning or nothing, and the warning may not come again after it.
    const std::size_t screenTaken = output.find("\x1b[?7l");
    ASSERT_NE(screenTaken, std::string::npos) << c.cols;
    EXPECT_EQ(output.substr(0, screenTaken), c.warned ? SizeWarning(c.cols, c.rows) : "")
        << c.cols << " x " << c.rows;
    EXPECT_EQ(output.find("Das Terminal", screenTaken), std::string::npos) << c.cols;
  }
}

TEST(TerminalConsoleTest, AResizedTerminalIsDrawnAgainFromTheScreen) {
  PtyChild child(
      [](int report) {
        TerminalConsole console;
        console.Locate(1, 1);
        console.Print("OBEN");
        console.Locate(3, 70);
        console.Print("SPALTE70");
        console.Locate(22, 1);
        console.Print("ZEILE22");
        // The cursor is left on row 2, so the end of the test can show that the last row used
        // counts and not the cursor's row.
        console.Locate(2, 1);
        Report(report, "key " + Hex(console.WaitKey()));
      },
      60, 20, true);
  ASSERT_TRUE(child.Shows("OBEN"));
  const std::size_t beforeResize = child.output().size();
  // What does not fit on 60 x 20 is not drawn over the last row or column.
  EXPECT_EQ(child.output().find("SPALTE70"), std::string::npos);
  EXPECT_EQ(child.output().find("ZEILE22"), std::string::npos);
  // Row 3 holds text from column 70 on only, so cut to the terminal's width it is 60 blanks.
  EXPECT_NE(child.output().find("\x1b[3;1H\x1b[0;37;40m" + std::string(60, ' ')),
            std::string::npos);

  // The child is inside WaitKey() now and has to redraw without a key being typed.
  child.Resize(100, 40);
  EXPECT_TRUE(child.Shows("\x1b[2J", beforeResize));
  EXPECT_TRUE(child.Shows("ZEILE22", beforeResize));
  EXPECT_TRUE(child.Shows("OBEN", beforeResize));
  EXPECT_NE(child.output().find("SPALTE70", beforeResize), std::string::npos);
  EXPECT_TRUE(child.RawModes());
  child.Type("k");
  EXPECT_EQ(child.NextReport(), "key 6b ");
  EXPECT_TRUE(WIFEXITED(child.Wait()));
  // Row 22 was the lowest one used, hence 23, although the cursor stood on row 2.
  EXPECT_TRUE(EndsWith(child.output(), LeftScreenEnd(23)));
  // The warning is the first thing written; the search from position 1 below finds any second one,
  // such as one caused by the resize.
  EXPECT_EQ(child.output().find(SizeWarning(60, 20)), 0u);
  EXPECT_EQ(child.output().find("Das Terminal", 1), std::string::npos);
}

// Ctrl+Z under a shell's job control: the session leader plays the shell, the console runs in
// a job of its own in the foreground.
TEST(TerminalConsoleTest, CtrlZSuspendsWithTheTerminalRestoredAndFgDrawsAgain) {
  PtyChild child([](int report) {
    // Setting the foreground group from a background one raises SIGTTOU, whose default action
    // would stop the shell itself.
    signal(SIGTTOU, SIG_IGN);  // the shell takes the terminal back while a job is stopped
    const pid_t job = fork();
    if (job == 0) {
      // Both sides set the job's group, since either may run first after the fork and both rely on
      // it.
      setpgid(0, 0);
      while (tcgetpgrp(STDIN_FILENO) != getpgrp()) std::this_thread::sleep_for(1ms);
      // The loop above has waited for the foreground: a background job that changed the terminal's
      // modes or read from it could be stopped by the kernel.
      TerminalConsole console;
      console.Print("ANGEHALTEN?");
      Report(report, "waiting");
      Report(report, "key " + Hex(console.WaitKey()));
      console.Finish();
      _exit(0);
    }
    setpgid(job, job);
    tcsetpgrp(STDIN_FILENO, job);
    int status = 0;
    // WUNTRACED makes the wait return when the job stops, not only when it ends.
    waitpid(job, &status, WUNTRACED);
    termios modes{};
    // Read while the job is stopped, so these are the modes that a shell would find.
    tcgetattr(STDIN_FILENO, &modes);
    const bool cooked = (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO);
    Report(report, std::string(WIFSTOPPED(status) ? "stopped" : "not stopped") +
                       (cooked ? " cooked" : " raw"));
    // Gives the test time to note how much output there was before the job draws again.
    std::this_thread::sleep_for(50ms);
    tcsetpgrp(STDIN_FILENO, job);  // fg
    // Sent after the terminal was handed over, so the job is in the foreground when it takes raw
    // mode again. The minus sign addresses the whole group.
    kill(-job, SIGCONT);
    waitpid(job, &status, 0);
    // -1 stands for a job that was ended by a signal.
    Report(report, "ended " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
  });
  EXPECT_EQ(child.NextReport(), "waiting");
  ASSERT_TRUE(child.Shows("ANGEHALTEN?"));
  EXPECT_TRUE(child.RawModes());
  // With ISIG set the kernel turns this byte into SIGTSTP for the foreground group, which is the
  // job and not the shell.
  child.Type("\x1a");
  EXPECT_EQ(child.NextReport(), "stopped cooked");
  EXPECT_TRUE(EndsWith(child.output(), LeftScreenEnd(2)));
  // The first drawing held the same text, so only output after this point shows that the job has
  // drawn again.
  const std::size_t beforeFg = child.output().size();
  EXPECT_TRUE(child.Shows("\x1b[2J", beforeFg));
  EXPECT_TRUE(child.Shows("ANGEHALTEN?", beforeFg));
  EXPECT_TRUE(child.RawModes());
  child.Type("k");
  EXPECT_EQ(child.NextReport(), "key 6b ");
  EXPECT_EQ(child.NextReport(), "ended 0");
  EXPECT_TRUE(WIFEXITED(child.Wait()));
  EXPECT_TRUE(child.CookedModes());
}

}  // namespace
}  // namespace platform
