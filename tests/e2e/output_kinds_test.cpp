// Both programs writing their output to each kind of thing that may stand at its name, in a
// folder others may write to: the exit status, the message, and what became of the thing and
// of what it leads to.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/cp437.h"
#include "output_rig.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

// Each test runs the output programs in a fresh SharedFolder and looks at what is left on disk. In
// the table-driven test, Make sets up the thing at the name, Runner starts the program, and Check
// compares the result with the bytes OutputBytes got from an unhindered run. The folder's names
// are listed after Make and before the run, so that stray files show up. The second test leaves a
// pipe without a reader and interrupts the waiting program. OLD fills the files that exist
// beforehand, so an untouched file can be told from a rewritten one.
const std::string OLD = "%471\r\nN10 the old program\r\n";

// A new kind needs a row in CASES and a branch in both Make and Check. "Own" things are handed to
// the runner's user with Runner::Own; "other user's" links stay with root, who made them.
enum class Kind {
  NewFile,
  ExistingFile,
  OwnLink,
  OtherUsersLink,
  OwnLinkToOtherUsersLink,
  OwnDanglingLink,
  OtherUsersDanglingLink,
  PipeWithReader,
  DevNull,
  DevFull,
  MissingFolder,
  Folder,
  ReadOnlyFolder,
  FileInReadOnlyFolder,
};

struct KindCase {
  Kind kind;
  const char* what;
  std::string refusal;  // the message after the program's start, NAME for the name given;
                        // empty when the output is written
};

// The user named is the owner of the link, not of its target: in OtherUsersLink the target T
// belongs to the runner's user and the link alone is foreign.
const std::string FOREIGN_LINK =
    "Zugriff verweigert: NAME (symbolischer Verweis des Benutzers root)";

// The refusals are CP437 bytes (\x84 is ä) and are turned into UTF-8 just before they are
// compared. A letter from a to f or a digit right behind such an escape would be read as part of
// it.
const KindCase CASES[] = {
    {Kind::NewFile, "a new file", ""},
    {Kind::ExistingFile, "an existing file with a second hard link", ""},
    {Kind::OwnLink, "the user's own link to a file elsewhere", ""},
    {Kind::OtherUsersLink, "another user's link to the user's file", FOREIGN_LINK},
    {Kind::OwnLinkToOtherUsersLink, "the user's own link to another user's link",
     "Zugriff verweigert: NAME (symbolischer Verweis ELSEWHERE/L des Benutzers root)"},
    {Kind::OwnDanglingLink, "the user's own link to no file", ""},
    {Kind::OtherUsersDanglingLink, "another user's link to no file", FOREIGN_LINK},
    {Kind::PipeWithReader, "a named pipe with a reader", ""},
    {Kind::DevNull, "/dev/null", ""},
    {Kind::DevFull, "a full device", "Datentr\x84ger voll: NAME"},
    {Kind::MissingFolder, "a folder that is not there", "Pfad nicht gefunden: NAME"},
    {Kind::Folder, "a folder", "Pfad/Dateizugriffsfehler: NAME"},
    {Kind::ReadOnlyFolder, "a new file in a read-only folder", "Zugriff verweigert: NAME"},
    {Kind::FileInReadOnlyFolder, "an existing file in a read-only folder", ""},
};

// Without root, Own changes nothing and each link belongs to the user running the tests, so these
// kinds would not be what they claim.
bool NeedsOtherUser(Kind kind) {
  return kind == Kind::OtherUsersLink || kind == Kind::OtherUsersDanglingLink ||
         kind == Kind::OwnLinkToOtherUsersLink;
}

// Replaces the first occurrence only, which is enough because each placeholder stands at most once
// in a refusal; a text without the word comes back unchanged.
std::string Replaced(std::string text, const std::string& word, const std::string& by) {
  const std::size_t at = text.find(word);
  return at == std::string::npos ? text : text.replace(at, word.size(), by);
}

// Reads a named pipe to its end in a thread of its own; Take releases a reader that no writer
// ever came to.
class PipeReader {
 public:
  // The pipe must exist already. The thread starts in the constructor's body, when the path and
  // the byte buffer it uses are both constructed.
  explicit PipeReader(const fs::path& pipe) : pipe_(pipe) {
    thread_ = std::thread([this] {
      // Blocks until someone opens the pipe for writing, either the program or Take.
      const int fd = open(pipe_.c_str(), O_RDONLY);
      char buffer[4096];
      // read gives 0 once the last writer has closed, which ends the loop; a failed open skips it
      // altogether.
      for (ssize_t got = 0; fd >= 0 && (got = read(fd, buffer, sizeof buffer)) > 0;) {
        bytes_.append(buffer, static_cast<std::size_t>(got));
      }
      if (fd >= 0) close(fd);
    });
  }
  // Destroying a std::thread that is still joinable would terminate the test program. After an
  // earlier Take this does nothing more.
  ~PipeReader() { Take(); }
  std::string Take() {
    if (thread_.joinable()) {
      // Opening for writing wakes a reader still blocked in its own open, and the close then gives
      // it the end of the file. O_NONBLOCK makes the open fail instead of hang when the reader has
      // already finished.
      const int release = open(pipe_.c_str(), O_WRONLY | O_NONBLOCK);
      if (release >= 0) close(release);
      // bytes_ is filled by the thread without a lock, so it may be read only after the join.
      thread_.join();
    }
    return bytes_;
  }

 private:
  fs::path pipe_;
  std::string bytes_;
  std::thread thread_;
};

// Puts the thing of `kind` at the output's name (and what it leads to); returns the name the
// program is given.
std::string Make(Kind kind, const SharedFolder& folder, const Runner& runner,
                 const std::string& out) {
  const fs::path work = folder.work();
  switch (kind) {
    case Kind::NewFile:
      return out;
    case Kind::ExistingFile:
      WriteFile(work / out, OLD);
      runner.Own(work / out);
      // KEPT shares the file's inode. Writing in place would change both names; Check wants OLD
      // under KEPT, so the output has to arrive as a new file taking over the name.
      fs::create_hard_link(work / out, work / "KEPT");
      return out;
    case Kind::OwnLink:
    case Kind::OtherUsersLink:
      WriteFile(folder.elsewhere() / "T", OLD);
      // The target is the user's in both cases, so only the owner of the link decides between
      // writing and refusing.
      runner.Own(folder.elsewhere() / "T");
      fs::create_symlink(folder.elsewhere() / "T", work / out);
      if (kind == Kind::OwnLink) runner.Own(work / out);
      return out;
    case Kind::OwnLinkToOtherUsersLink:
      WriteFile(folder.elsewhere() / "T", OLD);
      runner.Own(folder.elsewhere() / "T");
      // L stays root's while the link at the output's name becomes the user's, so the foreign link
      // is met only at the second step.
      fs::create_symlink(folder.elsewhere() / "T", folder.elsewhere() / "L");
      fs::create_symlink(folder.elsewhere() / "L", work / out);
      runner.Own(work / out);
      return out;
    case Kind::OwnDanglingLink:
    case Kind::OtherUsersDanglingLink:
      // NEW is never created here, but its folder is open to everyone, so permissions do not keep
      // the program from creating it.
      fs::create_symlink(folder.elsewhere() / "NEW", work / out);
      if (kind == Kind::OwnDanglingLink) runner.Own(work / out);
      return out;
    case Kind::PipeWithReader:
      mkfifo((work / out).c_str(), 0666);
      runner.Own(work / out);
      return out;
    case Kind::DevNull:
    case Kind::DevFull: {
      const std::string device = kind == Kind::DevNull ? "/dev/null" : "/dev/full";
      if (out == "OUT.CNC") return device;
      // telban takes a picture's format from its ending: a link of its own leads there.
      const std::string link =
          (kind == Kind::DevNull ? "null" : "full") + fs::path(out).extension().string();
      // For out.png the link is null.png or full.png. It is made before the test lists the names,
      // so it counts as part of the folder.
      fs::create_symlink(device, work / link);
      runner.Own(work / link);
      return link;
    }
    case Kind::MissingFolder:
      return "NOWHERE/" + out;
    case Kind::Folder:
      fs::create_directory(work / out);
      return out;
    case Kind::ReadOnlyFolder:
      fs::create_directory(work / "RO");
      // Mode 0555 stops even the folder's owner from adding names, though not root, which is why
      // Runner drops root. SharedFolder's destructor makes the folder writable again.
      chmod((work / "RO").c_str(), 0555);
      return "RO/" + out;
    case Kind::FileInReadOnlyFolder:
      fs::create_directory(work / "RO");
      WriteFile(work / "RO" / out, OLD);
      runner.Own(work / "RO" / out);
      // Must follow the writing of the file, since an ordinary user could no longer create it
      // afterwards. The program can then add or rename nothing here and can only write into the
      // existing file.
      chmod((work / "RO").c_str(), 0555);
      return "RO/" + out;
  }
  return out;
}

// What must hold after the run: the output where it belongs, everything else as it was.
void Check(Kind kind, const SharedFolder& folder, const std::string& out,
           const std::string& expected, const std::string& piped, const std::string& what) {
  const fs::path work = folder.work();
  const fs::path elsewhere = folder.elsewhere();
  switch (kind) {
    case Kind::NewFile:
      EXPECT_EQ(expected, ReadFile(work / out)) << what;
      break;
    case Kind::ExistingFile:
      EXPECT_EQ(expected, ReadFile(work / out)) << what;
      EXPECT_EQ(OLD, ReadFile(work / "KEPT")) << what << ": written in place";
      break;
    case Kind::OwnLink:
    case Kind::OtherUsersLink:
    case Kind::OwnLinkToOtherUsersLink:
      EXPECT_TRUE(fs::is_symlink(work / out)) << what;
      // Only the user's own link may lead to new content in T; behind a refused link T must still
      // hold OLD.
      EXPECT_EQ(kind == Kind::OwnLink ? expected : OLD, ReadFile(elsewhere / "T")) << what;
      break;
    case Kind::OwnDanglingLink:
    case Kind::OtherUsersDanglingLink:
      EXPECT_TRUE(fs::is_symlink(work / out)) << what;
      if (kind == Kind::OwnDanglingLink) {
        EXPECT_EQ(expected, ReadFile(elsewhere / "NEW")) << what;
      } else {
        EXPECT_FALSE(fs::exists(elsewhere / "NEW")) << what;
      }
      break;
    case Kind::PipeWithReader:
      EXPECT_TRUE(fs::is_fifo(work / out)) << what;
      EXPECT_EQ(expected, piped) << what;
      break;
    case Kind::DevNull:
    case Kind::DevFull:
      // A program that replaced the name by a new file would leave a regular file where the device
      // was.
      EXPECT_TRUE(fs::is_character_file(kind == Kind::DevNull ? "/dev/null" : "/dev/full")) << what;
      break;
    case Kind::MissingFolder:
      EXPECT_FALSE(fs::exists(work / "NOWHERE")) << what;
      break;
    case Kind::Folder:
      EXPECT_TRUE(fs::is_empty(work / out)) << what;
      break;
    case Kind::ReadOnlyFolder:
      EXPECT_TRUE(fs::is_empty(work / "RO")) << what;
      break;
    case Kind::FileInReadOnlyFolder:
      EXPECT_EQ(expected, ReadFile(work / "RO" / out)) << what;
      // The output must be the only name, with no temporary file beside it.
      EXPECT_EQ(std::vector<std::string>{out}, NamesIn(work / "RO")) << what;
      break;
  }
}

TEST(OutputKinds, EachKindOfThingAtTheNameIsWrittenOrRefusedAsItMust) {
  const Runner runner;
  if (!runner.Problem().empty()) GTEST_SKIP() << runner.Problem();
  for (const OutputProgram& program : OutputPrograms()) {
    const std::string expected = OutputBytes(program, runner);
    // OutputBytes returns an empty string when its run fails, and comparing the cases with that
    // would prove nothing.
    ASSERT_NE("", expected) << program.name;
    for (const KindCase& c : CASES) {
      const std::string what = std::string(program.name) + ", " + c.what;
      if (NeedsOtherUser(c.kind) && !runner.otherUserAround()) {
        std::cout << "not tried without root: " << what << "\n";
        continue;
      }
      const SharedFolder folder(program);
      const std::string given = Make(c.kind, folder, runner, program.output);
      std::vector<std::string> names = NamesIn(folder.work());
      // A new file rightly adds a name, so the comparison at the end is switched off by an empty
      // list. For the other kinds the list holds at least the program's inputs.
      if (c.kind == Kind::NewFile) names = {};
      // Has to be there before the run, because the program's open of the pipe waits for a reader.
      const std::unique_ptr<PipeReader> reader =
          c.kind == Kind::PipeWithReader
              ? std::make_unique<PipeReader>(folder.work() / program.output)
              : nullptr;

      const RunResult run = runner.RunIn(folder.work(), program.binary, program.Args(given));
      const std::string piped = reader != nullptr ? reader->Take() : "";

      if (c.refusal.empty()) {
        EXPECT_EQ(0, run.status) << what << "\n" << run.err;
      } else {
        EXPECT_EQ(program.refusedStatus, run.status) << what;
        // pravix takes its command line in capitals, as DOS gave it.
        std::string shown = given;
        if (std::string(program.name) == "pravix") {
          for (char& ch : shown)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
        // With /dev/full, pravix gives "Datenträger voll: /DEV/FULL", while telban gives "telban:
        // Bild nicht geschrieben: Datenträger voll: full.png".
        const std::string message =
            program.messageStart +
            common::Cp437ToUtf8(Replaced(Replaced(c.refusal, "NAME", shown), "ELSEWHERE",
                                         folder.elsewhere().string()));
        EXPECT_NE(std::string::npos, run.err.find(message))
            << what << "\n  wanted: " << message << "\n  got: " << run.err;
      }
      Check(c.kind, folder, program.output, expected, piped, what);
      if (!names.empty()) {
        EXPECT_EQ(names, NamesIn(folder.work())) << what << ": left beside";
      }
    }
  }
}

// The state letter of a process (R, S, Z ...) and what it waits in.
std::string ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The program's name stands in parentheses and may itself hold spaces or parentheses, so the
  // last one is sought. In "12 (a) b) S 1" the state is two characters behind it: S.
  const std::size_t close = line.rfind(')');
  const std::string state = close == std::string::npos ? "" : line.substr(close + 2, 1);
  std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
  std::string waitsIn;
  std::getline(wchan, waitsIn);
  return state + " " + waitsIn;
}

// A named pipe nobody reads: the program waits for a reader, without having handed out a byte,
// and Ctrl-C ends the wait.
TEST(OutputKinds, CtrlCEndsTheWaitForAPipesReader) {
  const Runner runner;
  if (!runner.Problem().empty()) GTEST_SKIP() << runner.Problem();
  for (const OutputProgram& program : OutputPrograms()) {
    const SharedFolder folder(program);
    const fs::path pipe = folder.work() / program.output;
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0666));
    runner.Own(pipe);
    const std::vector<std::string> names = NamesIn(folder.work());
    // setpriv and env each replace themselves by the next command, so the process started here
    // becomes the program itself and the signal reaches it directly.
    const std::vector<std::string> command =
        runner.Command(program.binary, program.Args(program.output));
    test_support::RunningProgram running(
        folder.work(), command[0], std::vector<std::string>(command.begin() + 1, command.end()));
    // Waiting in the open of the pipe for a reader to come.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    std::string state;
    // wait_for_partner is the Linux kernel function in which opening a pipe waits for its other
    // end. Polling until it shows keeps SIGINT from arriving while the program is still starting;
    // after ten seconds the last state seen is reported.
    while ((state = ProcessState(running.pid())).find("wait_for_partner") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ("S wait_for_partner", state) << program.name;
    kill(running.pid(), SIGINT);
    const RunResult run = running.Wait(10);
    // 130 is 128 plus 2, the number of SIGINT.
    EXPECT_EQ(130, run.status) << program.name << "\n" << run.err;
    EXPECT_TRUE(fs::is_fifo(pipe)) << program.name;
    EXPECT_EQ(names, NamesIn(folder.work())) << program.name;
  }
}

}  // namespace
