// How both programs put their output in place, seen from outside: a write that fails partway
// leaves the old output whole; the new file and its folder reach the disk around the rename;
// leftovers of killed runs are cleaned; a signal while the new file exists leaves nothing
// behind; and someone who swaps the new file for a link in a folder anyone may write to never
// makes a program write into the file that link leads to.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/leftover_files.h"
#include "output_rig.h"

namespace {

using namespace e2e;

const std::string OLD = "%471\r\nN10 the old program\r\n";

// The message of a full disk for the output `name`, in UTF-8 as it reaches standard error.
std::string DiskFullMessage(const OutputProgram& program, const std::string& name) {
  return program.messageStart + "Datentr\xC3\xA4ger voll: " + name;
}

std::string ShellWords(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + ShellQuoted(word);
  return line;
}

std::vector<std::string> TempNamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const std::string& name : NamesIn(folder)) {
    if (common::IsTempName(name)) names.push_back(name);
  }
  return names;
}

// The file size limit stops the write of the new file partway (EFBIG: SIGXFSZ is ignored, as
// the shell's trap leaves it for the program): the old output keeps every byte.
TEST(OutputDurability, AWriteThatFailsPartwayLeavesTheOldOutputWhole) {
  const Runner runner;
  if (!runner.Problem().empty()) GTEST_SKIP() << runner.Problem();
  if (!test_support::OnPath("prlimit")) GTEST_SKIP() << "no prlimit";
  for (const OutputProgram& program : OutputPrograms()) {
    const SharedFolder folder(program);
    WriteFile(folder.work() / program.output, OLD);
    runner.Own(folder.work() / program.output);
    const std::vector<std::string> names = NamesIn(folder.work());
    // Standard output goes to /dev/null and standard error into a pipe, which no file size
    // limit touches.
    std::vector<std::string> limited = {"prlimit", "--fsize=200", "--", program.binary};
    for (const std::string& arg : program.Args(program.output)) limited.push_back(arg);
    const std::string script =
        "trap '' XFSZ; { " + ShellWords(limited) + " 2>&1 >/dev/null; echo \"status=$?\"; } | cat";
    const RunResult run = runner.RunIn(folder.work(), "/bin/sh", {"-c", script});
    EXPECT_NE(std::string::npos, run.out.find("status=" + std::to_string(program.refusedStatus)))
        << program.name << "\n"
        << run.out << run.err;
    EXPECT_NE(std::string::npos, run.out.find(DiskFullMessage(program, program.output)))
        << program.name << "\n"
        << run.out;
    EXPECT_EQ(OLD, ReadFile(folder.work() / program.output)) << program.name;
    EXPECT_EQ(names, NamesIn(folder.work())) << program.name;
  }
}

struct Call {
  std::string name;  // openat, fsync, renameat2 ...
  std::string args;
  std::string result;
};

// The calls of an strace log (strace -f -qq), in their order.
std::vector<Call> CallsOf(const std::string& log) {
  const std::regex call(R"(^\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+))");
  std::vector<Call> calls;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    std::smatch parts;
    if (std::regex_search(line, parts, call)) calls.push_back({parts[1], parts[2], parts[3]});
  }
  return calls;
}

std::string ZigzagDrawing(int teeth);

// The new file is synced through its own descriptor before the rename, and the folder after
// it; a write in place or a rename without syncs does not pass. A long NC program waits in a
// file of no name, which gets the temporary name (linkat) once it is complete.
TEST(OutputDurability, TheNewFileAndItsFolderAreSyncedAroundTheRename) {
  const Runner runner;
  if (!runner.Problem().empty()) GTEST_SKIP() << runner.Problem();
  if (!test_support::OnPath("strace")) GTEST_SKIP() << "no strace";
  const std::regex newFile(R"#(^(\d+|AT_FDCWD), "([^"]*\.saw-[0-9a-f]{8}\.tmp)", [^,]*O_CREAT)#");
  const std::regex unnamedFile(R"#(^\d+, "\.", [^,]*O_TMPFILE)#");
  const std::regex named(R"#(^(\d+|AT_FDCWD), "(/proc/self/fd/(\d+))?", \d+, "([^"]+)")#");
  const std::regex rename(R"#(^(\d+), "([^"]+)", (\d+), "([^"]+)")#");
  struct Case {
    OutputProgram program;
    std::string drawing;  // in place of the program's own, when not empty
  };
  std::vector<Case> cases;
  for (const OutputProgram& program : OutputPrograms()) cases.push_back({program, ""});
  cases.push_back({OutputPrograms().front(), ZigzagDrawing(30000)});
  for (const auto& [program, drawing] : cases) {
    const std::string what = program.name + std::string(drawing.empty() ? "" : ", long program");
    const SharedFolder folder(program);
    if (!drawing.empty()) WriteFile(folder.work() / "471.DXF", drawing);
    WriteFile(folder.work() / program.output, OLD);
    runner.Own(folder.work() / program.output);
    const fs::path log = folder.work() / "trace.log";
    // The leak check of the sanitizer build cannot work under ptrace.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::vector<std::string> args = {
        "-f", "-qq",
        "-o", log.string(),
        "-e", "trace=openat,linkat,fsync,fdatasync,rename,renameat,renameat2",
        "-E", "ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") + ":detect_leaks=0"};
    for (const std::string& word : runner.Command(program.binary, program.Args(program.output))) {
      args.push_back(word);
    }
    const RunResult run = e2e::Run(folder.work(), "strace", args);
    ASSERT_EQ(0, run.status) << what << "\n" << run.err;
    const std::vector<Call> calls = CallsOf(ReadFile(log));

    // The last new file made is the one put in place (the first one made only tried the folder).
    std::size_t made = calls.size();
    std::string tempName;
    std::string tempFd;
    std::size_t unnamedAt = calls.size();
    for (std::size_t k = 0; k < calls.size(); ++k) {
      std::smatch parts;
      if (calls[k].name == "openat" && std::regex_search(calls[k].args, parts, newFile)) {
        made = k;
        tempName = parts[2];
        tempFd = calls[k].result;
      }
      if (calls[k].name == "openat" && std::regex_search(calls[k].args, unnamedFile)) {
        unnamedAt = k;
      }
      if (calls[k].name == "linkat" && unnamedAt < k && calls[k].result == "0" &&
          std::regex_search(calls[k].args, parts, named) &&
          (parts[1] == calls[unnamedAt].result || parts[3] == calls[unnamedAt].result)) {
        made = unnamedAt;
        tempName = parts[4];
        tempFd = calls[unnamedAt].result;
      }
    }
    ASSERT_LT(made, calls.size()) << what << ": no new file";
    EXPECT_EQ(!drawing.empty(), made == unnamedAt) << what << ": " << tempName;
    std::size_t renamed = calls.size();
    std::string folderFd;
    for (std::size_t k = made; k < calls.size(); ++k) {
      std::smatch parts;
      if (calls[k].name.rfind("rename", 0) == 0 &&
          std::regex_search(calls[k].args, parts, rename) && parts[2] == tempName &&
          parts[4] == program.output && calls[k].result == "0") {
        renamed = k;
        folderFd = parts[3];
      }
    }
    ASSERT_LT(renamed, calls.size()) << what << ": " << tempName << " not renamed";
    bool fileSynced = false;
    for (std::size_t k = made + 1; k < renamed; ++k) {
      fileSynced = fileSynced || (calls[k].name == "fsync" && calls[k].args == tempFd);
    }
    bool folderSynced = false;
    for (std::size_t k = renamed + 1; k < calls.size(); ++k) {
      folderSynced = folderSynced || (calls[k].name == "fsync" && calls[k].args == folderFd);
    }
    EXPECT_TRUE(fileSynced) << what << ": fsync(" << tempFd << ") before the rename";
    EXPECT_TRUE(folderSynced) << what << ": fsync(" << folderFd << ") after the rename";
  }
}

// Sets the time a file was last changed to `seconds` ago, not following a link.
void AgeBy(const fs::path& path, long seconds) {
  timeval now{};
  gettimeofday(&now, nullptr);
  const timespec then[2] = {{now.tv_sec - seconds, 0}, {now.tv_sec - seconds, 0}};
  utimensat(AT_FDCWD, path.c_str(), then, AT_SYMLINK_NOFOLLOW);
}

// A temporary file that a killed run left more than an hour ago is removed by the next run
// writing into the folder; a younger one (a run still writing) stays, and so do others' files
// and files of other names.
TEST(OutputDurability, LeftoversOfKilledRunsAreRemovedWhenOlderThanAnHour) {
  const Runner runner;
  if (!runner.Problem().empty()) GTEST_SKIP() << runner.Problem();
  for (const OutputProgram& program : OutputPrograms()) {
    const SharedFolder folder(program);
    const fs::path work = folder.work();
    const std::string old = "." + program.output + ".saw-0123abcd.tmp";
    const std::string young = "." + program.output + ".saw-89abcdef.tmp";
    const std::string otherTarget = ".PART.CNC.saw-00ff00ff.tmp";
    const std::string othersLeftover = ".471.CNC.saw-deadbeef.tmp";
    const std::string notOurs = ".notes.tmp";
    for (const std::string& name : {old, young, otherTarget, othersLeftover, notOurs}) {
      WriteFile(work / name, "half a program");
      if (name != othersLeftover || !runner.otherUserAround()) runner.Own(work / name);
      if (name != young) AgeBy(work / name, common::LEFTOVER_AGE_S + 60);
    }
    // A link of a temporary name is no leftover file; what it leads to stays.
    const std::string link = "." + program.output + ".saw-0badf00d.tmp";
    WriteFile(folder.elsewhere() / "KEEP", "kept");
    fs::create_symlink(folder.elsewhere() / "KEEP", work / link);
    runner.Own(work / link);
    AgeBy(work / link, common::LEFTOVER_AGE_S + 60);

    const RunResult run = runner.RunIn(work, program.binary, program.Args(program.output));
    ASSERT_EQ(0, run.status) << program.name << "\n" << run.err;
    std::vector<std::string> stay = {link, notOurs, young};
    if (runner.otherUserAround()) stay.push_back(othersLeftover);
    std::sort(stay.begin(), stay.end());
    std::vector<std::string> hidden;
    for (const std::string& name : NamesIn(work)) {
      if (name[0] == '.') hidden.push_back(name);
    }
    EXPECT_EQ(stay, hidden) << program.name;
    EXPECT_EQ("kept", ReadFile(folder.elsewhere() / "KEEP")) << program.name;
  }
}

// Calls `onNew` with the name of every file made in `folder` while it lives.
class NewFileWatch {
 public:
  NewFileWatch(const fs::path& folder, std::function<void(const std::string&)> onNew)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), onNew_(std::move(onNew)) {
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_CREATE);
    thread_ = std::thread([this] { Watch(); });
  }
  ~NewFileWatch() {
    stop_ = true;
    thread_.join();
    if (fd_ >= 0) close(fd_);
  }
  NewFileWatch(const NewFileWatch&) = delete;
  NewFileWatch& operator=(const NewFileWatch&) = delete;
  bool ok() const { return fd_ >= 0; }

 private:
  void Watch() {
    alignas(inotify_event) char buffer[4096];
    while (!stop_) {
      pollfd ready{fd_, POLLIN, 0};
      if (poll(&ready, 1, 5) <= 0) continue;
      const ssize_t got = read(fd_, buffer, sizeof buffer);
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0) onNew_(event->name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

  int fd_;
  std::function<void(const std::string&)> onNew_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A drawing whose program takes a while to write: an open zigzag of `teeth` teeth with saw
// points on its ends.
std::string ZigzagDrawing(int teeth) {
  const auto group = [](int code, const std::string& value) {
    return std::to_string(code) + "\r\n" + value + "\r\n";
  };
  std::string text = group(0, "SECTION") + group(2, "BLOCKS") + group(0, "ENDSEC") +
                     group(0, "SECTION") + group(2, "ENTITIES") + group(0, "POLYLINE") +
                     group(8, "KONTUR") + group(66, "1") + group(70, "0");
  for (int k = 0; k <= 2 * teeth; ++k) {
    text += group(0, "VERTEX") + group(8, "KONTUR") + group(10, std::to_string(k * 3) + ".0") +
            group(20, k % 2 == 0 ? "0.0" : "7.0");
  }
  text += group(0, "SEQEND") + group(8, "KONTUR");
  for (const auto& [number, x] : {std::pair{"1", 0}, std::pair{"2", 6 * teeth}}) {
    text += group(0, "INSERT") + group(8, "SAEGE") + group(66, "1") + group(2, "SP") +
            group(10, std::to_string(x) + ".0") + group(20, "0.0") + group(0, "ATTRIB") +
            group(8, "SAEGE") + group(1, number) + group(2, "NR") + group(0, "SEQEND") +
            group(8, "SAEGE");
  }
  return text + group(0, "ENDSEC") + group(0, "EOF");
}

// Each signal that ends a run, sent the moment a file of a temporary name appears (when the
// folder is tried, and when the program is written): the run ends once the file is gone,
// nothing of a temporary name stays, and the output holds either its old bytes or the whole
// program.
TEST(OutputDurability, ASignalWhileTheNewFileExistsLeavesNothingBehind) {
  const Runner runner;
  if (!runner.Problem().empty()) GTEST_SKIP() << runner.Problem();
  const OutputProgram pravix = OutputPrograms().front();
  const std::string drawing = ZigzagDrawing(30000);
  std::string whole;
  {
    const SharedFolder folder(pravix);
    WriteFile(folder.work() / "471.DXF", drawing);
    ASSERT_EQ(0, runner.RunIn(folder.work(), pravix.binary, pravix.Args("OUT.CNC")).status);
    whole = ReadFile(folder.work() / "OUT.CNC");
    ASSERT_GT(whole.size(), 500000u);
  }
  int ended = 0;
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    for (const int atFile : {1, 2}) {
      const std::string what =
          std::string(strsignal(signalNumber)) + " at file " + std::to_string(atFile);
      const SharedFolder folder(pravix);
      WriteFile(folder.work() / "471.DXF", drawing);
      WriteFile(folder.work() / "OUT.CNC", OLD);
      runner.Own(folder.work() / "OUT.CNC");
      const std::vector<std::string> command =
          runner.Command(pravix.binary, pravix.Args("OUT.CNC"));
      std::atomic<pid_t> pid{-1};
      std::atomic<int> seen{0};
      std::atomic<bool> sent{false};
      const NewFileWatch watch(folder.work(), [&](const std::string& name) {
        if (common::IsTempName(name) && ++seen == atFile) {
          while (pid <= 0) std::this_thread::yield();  // the fork has not returned here yet
          kill(pid, signalNumber);
          sent = true;
        }
      });
      ASSERT_TRUE(watch.ok());
      test_support::RunningProgram running(
          folder.work(), command[0], std::vector<std::string>(command.begin() + 1, command.end()));
      pid = running.pid();
      const RunResult run = running.Wait(60);
      EXPECT_TRUE(sent) << what;
      // A signal that came only after the end (a busy machine) finds the run complete.
      if (run.status == 0) {
        EXPECT_EQ(whole, ReadFile(folder.work() / "OUT.CNC")) << what;
      }
      ended += run.status != 0;
      EXPECT_EQ(std::vector<std::string>{}, TempNamesIn(folder.work())) << what;
      const std::string now = ReadFile(folder.work() / "OUT.CNC");
      EXPECT_TRUE(now == OLD || now == whole) << what << ": " << now.size() << " bytes";
    }
  }
  std::cout << ended << " of 8 runs ended by their signal\n";
}

// In a folder anyone may write to, someone swaps each new hidden file for a link to another
// file of the user's, the moment it appears. Whatever the run makes of it, that
// file never changes.
TEST(OutputDurability, ASwappedNewFileNeverLeadsTheOutputElsewhere) {
  const Runner runner;
  if (!runner.Problem().empty()) GTEST_SKIP() << runner.Problem();
  for (const OutputProgram& program : OutputPrograms()) {
    const SharedFolder folder(program);
    const fs::path precious = folder.elsewhere() / "precious";
    const std::string before = "the user's file\n";
    WriteFile(precious, before);
    runner.Own(precious);
    std::atomic<int> swaps{0};
    const NewFileWatch attacker(folder.work(), [&](const std::string& name) {
      const fs::path planted = folder.work() / name;
      struct stat info {};
      // Any new hidden file, whatever the form of its name; its own links are not swapped again.
      if (name[0] != '.' || lstat(planted.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return;
      }
      if (unlink(planted.c_str()) == 0 && symlink(precious.c_str(), planted.c_str()) == 0) {
        ++swaps;
      }
    });
    ASSERT_TRUE(attacker.ok());
    int refused = 0;
    for (int round = 0; round < 40; ++round) {
      const RunResult run =
          runner.RunIn(folder.work(), program.binary, program.Args(program.output));
      EXPECT_TRUE(run.status == 0 || run.status == program.refusedStatus)
          << program.name << " round " << round << ": " << run.status << "\n"
          << run.err;
      refused += run.status != 0;
      ASSERT_EQ(before, ReadFile(precious)) << program.name << " round " << round;
      // The swap may land after the check and before the rename: the name is then the link.
      std::error_code error;
      if (fs::is_symlink(folder.work() / program.output, error)) {
        fs::remove(folder.work() / program.output);
      }
      for (const std::string& name : NamesIn(folder.work())) {
        if (name[0] == '.') fs::remove(folder.work() / name);
      }
    }
    EXPECT_GT(swaps, 0) << program.name;
    std::cout << program.name << ": " << swaps << " files swapped, " << refused
              << " runs refused of 40\n";
  }
}

}  // namespace
