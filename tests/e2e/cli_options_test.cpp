// The GNU options of both programs, run as built in an empty folder: --help and --version
// answer on standard output with status 0 before any file is looked at, a misspelt option is
// named on standard error with the status of a run that did not happen, and "--" lets the DOS
// command line through unchanged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

#ifdef SAW_TELBAN_BIN
const char* const TELBAN = SAW_TELBAN_BIN;
#else
const char* const TELBAN = nullptr;
#endif

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CopyExample(const fs::path& folder, const std::string& name) {
  fs::copy_file(fs::path(SAW_SOURCE_DIR) / "examples" / name, folder / name);
}

class EmptyFolder {
 public:
  EmptyFolder() {
    std::string pattern = (fs::temp_directory_path() / "saw-cli-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~EmptyFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  EmptyFolder(const EmptyFolder&) = delete;
  EmptyFolder& operator=(const EmptyFolder&) = delete;
  const fs::path& path() const { return path_; }
  // The folder's files, apart from the captured streams.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path_)) {
      const std::string name = entry.path().filename().string();
      if (name[0] != '.') names.push_back(name);
    }
    return names;
  }

 private:
  fs::path path_;
};

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `program` with `args` in `folder`, standard input empty; it must end within 30 seconds.
Outcome RunIn(const EmptyFolder& folder, const char* program,
              const std::vector<std::string>& args) {
  const fs::path out = folder.path() / ".stdout", err = folder.path() / ".stderr";
  const pid_t child = fork();
  if (child == 0) {
    alarm(30);
    if (chdir(folder.path().c_str()) != 0) _exit(126);
    dup2(open("/dev/null", O_RDONLY), 0);
    dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    std::vector<char*> argv = {const_cast<char*>(program)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  Outcome run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = Bytes(out);
  run.err = Bytes(err);
  fs::remove(out);
  fs::remove(err);
  return run;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

struct AnswerCase {
  const char* program = "";
  std::vector<std::string> args;
  std::string firstLine;  // of standard output
  std::string alsoShown;  // somewhere in standard output
};

TEST(CliOptionsTest, HelpAndVersionAnswerWithoutAnyFile) {
  std::vector<AnswerCase> cases = {
      {SAW_PRAVIX_BIN, {"--help"}, "Aufruf: pravix [OPTION] [ZEICHNUNG [AUSGABE]]", "--version"},
      {SAW_PRAVIX_BIN, {"--version"}, "pravix (contour-saw) 3.4", "Postprozessor"},
      // Wherever the option stands, and whatever else is given, nothing is converted.
      {SAW_PRAVIX_BIN,
       {"471", "--help"},
       "Aufruf: pravix [OPTION] [ZEICHNUNG [AUSGABE]]",
       "Exit-Status: 0 NC-Programm geschrieben"},
  };
  if (TELBAN != nullptr) {
    cases.push_back({TELBAN,
                     {"--help"},
                     "Aufruf: telban [OPTIONEN] [/? | [ORDNER\\]PROGRAMMNUMMER]",
                     "Exit-Status: 0 normales Ende"});
  }
  for (const AnswerCase& c : cases) {
    EmptyFolder folder;
    const Outcome run = RunIn(folder, c.program, c.args);
    const std::string what = std::string(c.program) + " " + c.args.back();
    EXPECT_EQ(0, run.status) << what << "\n" << run.err;
    EXPECT_EQ(c.firstLine, FirstLine(run.out)) << what;
    EXPECT_NE(std::string::npos, run.out.find(c.alsoShown)) << what << "\n" << run.out;
    EXPECT_EQ("", run.err) << what;
    EXPECT_TRUE(folder.Files().empty()) << what;
  }
}

TEST(CliOptionsTest, HelpIsWrittenInUtf8) {
  EmptyFolder folder;
  const Outcome run = RunIn(folder, SAW_PRAVIX_BIN, {"--help"});
  EXPECT_NE(std::string::npos, run.out.find("f\xc3\xbcr die Konturens\xc3\xa4ge")) << run.out;
}

TEST(CliOptionsTest, MisspeltOptionIsNamedAndNothingRuns) {
  EmptyFolder folder;
  CopyExample(folder.path(), "PRAVIX.CFG");
  CopyExample(folder.path(), "471.DXF");
  const Outcome run = RunIn(folder, SAW_PRAVIX_BIN, {"--hlep", "471", ""});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("pravix: Unbekannte Option: --hlep (pravix --help zeigt die Optionen)\n", run.err);
  EXPECT_EQ("", run.out);
  EXPECT_FALSE(fs::exists(folder.path() / "471.CNC"));
}

TEST(CliOptionsTest, DoubleDashPassesTheDosCommandLineThrough) {
  EmptyFolder folder;
  CopyExample(folder.path(), "PRAVIX.CFG");
  CopyExample(folder.path(), "471.DXF");
  // The empty last argument is the blank after the name: no prompt, the output is 471.CNC.
  const Outcome run = RunIn(folder, SAW_PRAVIX_BIN, {"--", "471", ""});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(Bytes(fs::path(SAW_FIXTURE_DIR) / "nc" / "471.CNC"), Bytes(folder.path() / "471.CNC"));
}

}  // namespace
