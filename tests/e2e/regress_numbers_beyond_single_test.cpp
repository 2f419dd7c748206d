// Numbers beyond the range of a single-precision real, found by fuzzing pravix: a DXF
// coordinate, a move between two coordinates that fit, a parameter-block value and a number of
// PRAVIX.CFG used to turn into "inf" in the NC program. Each now stops the run with an
// overflow message that names the place, status 1 and an empty output file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WorkFolder {
 public:
  WorkFolder() {
    std::string pattern = (fs::temp_directory_path() / "saw-regress-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~WorkFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct Stop {
  int status = -1;
  std::string errors;
};

// pravix with the DOS command tail "NAME " (no prompt) in `folder`.
Stop RunPravix(const WorkFolder& folder, const std::string& name) {
  const fs::path err = folder.path() / ".stderr";
  const pid_t child = fork();
  if (child == 0) {
    alarm(30);
    if (chdir(folder.path().c_str()) != 0) _exit(126);
    dup2(open("/dev/null", O_RDONLY), 0);
    dup2(open("/dev/null", O_WRONLY), 1);
    dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    execl(SAW_PRAVIX_BIN, SAW_PRAVIX_BIN, name.c_str(), "", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return Stop{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), Bytes(err)};
}

struct OverflowCase {
  std::string drawing;  // fixture without ".dxf", or an example
  std::string config;   // fixture used as PRAVIX.CFG, or "" for the example
  std::string message;  // on standard error, UTF-8
};

TEST(RegressNumbersBeyondSingle, StopWithOverflowNamingThePlaceAndWriteNothing) {
  const OverflowCase cases[] = {
      {"coordinate_beyond_single", "",
       "\xc3\x9c"
       "berlauf: 501E+3820 in COORDINATE_BEYOND_SINGLE.DXF, Zeile 60"},
      {"move_beyond_single", "",
       "\xc3\x9c"
       "berlauf: Zahl au\xc3\x9f"
       "erhalb des Zahlenbereichs im NC-Programm, Satz N25"},
      {"parameter_beyond_single", "",
       "\xc3\x9c"
       "berlauf: REFPOS 1E+36 in PARAMETER_BEYOND_SINGLE.DXF, Zeile 18"},
      {"471", "config_number_beyond_single.cfg",
       "\xc3\x9c"
       "berlauf: PRAVIX.CFG, Zeile 9"},
  };
  const fs::path fixtures = fs::path(SAW_FIXTURE_DIR) / "regress";
  const fs::path examples = fs::path(SAW_SOURCE_DIR) / "examples";
  for (const OverflowCase& c : cases) {
    WorkFolder folder;
    fs::copy_file(c.config.empty() ? examples / "PRAVIX.CFG" : fixtures / c.config,
                  folder.path() / "PRAVIX.CFG");
    const fs::path drawing = fs::exists(fixtures / (c.drawing + ".dxf"))
                                 ? fixtures / (c.drawing + ".dxf")
                                 : examples / (c.drawing + ".DXF");
    fs::copy_file(drawing, folder.path() / drawing.filename());

    const Stop stop = RunPravix(folder, c.drawing);
    EXPECT_EQ(1, stop.status) << c.drawing;
    EXPECT_EQ(c.message + "\n", stop.errors) << c.drawing;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".CNC") == 0) {
        EXPECT_EQ(0u, fs::file_size(entry.path())) << c.drawing << ": " << name;
      }
    }
  }
}

}  // namespace
