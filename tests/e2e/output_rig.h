// What the tests of the outputs of both programs share: a working folder that others may write
// to, the two programs as they are called to write one output, and who runs them. Run as root,
// the programs run as an unprivileged user (nobody), so that permissions and the owners of links
// mean for them what they mean for everyone else; root is then the other user.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace e2e {

constexpr uid_t UNPRIVILEGED_UID = 65534;
constexpr gid_t UNPRIVILEGED_GID = 65534;

// Who runs the programs.
struct Runner {
  bool unprivileged = geteuid() == 0;
  uid_t uid = unprivileged ? UNPRIVILEGED_UID : geteuid();
  gid_t gid = unprivileged ? UNPRIVILEGED_GID : getegid();

  // Links and files that belong to another user can be made only by root.
  bool otherUserAround() const { return unprivileged; }
  // Empty when the programs can be run as that user; else why not.
  std::string Problem() const {
    return unprivileged && !test_support::OnPath("setpriv") ? "no setpriv to drop root" : "";
  }
  // The command line that runs `program` with `args` as this user, at a fixed time (a job
  // sheet holds its date).
  std::vector<std::string> Command(const std::string& program,
                                   const std::vector<std::string>& args) const {
    std::vector<std::string> words;
    if (unprivileged) {
      words = {"setpriv", "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid),
               "--clear-groups", "--"};
    }
    words.push_back("env");
    words.push_back("SOURCE_DATE_EPOCH=1700000000");
    words.push_back(program);
    words.insert(words.end(), args.begin(), args.end());
    return words;
  }
  RunResult RunIn(const fs::path& folder, const std::string& program,
                  const std::vector<std::string>& args, int timeout_s = 30) const {
    const std::vector<std::string> words = Command(program, args);
    return Run(folder, words[0], std::vector<std::string>(words.begin() + 1, words.end()), "",
               timeout_s);
  }
  // Makes `path` (a link itself, not what it points to) this user's.
  void Own(const fs::path& path) const {
    if (unprivileged) {
      [[maybe_unused]] const int ignored = lchown(path.c_str(), uid, gid);
    }
  }
};

// One of the two programs, writing its output to a name given on its command line.
struct OutputProgram {
  const char* name = "";
  const char* binary = nullptr;
  std::string output;  // the name the cases use
  int refusedStatus = 1;
  std::string messageStart;  // what its message of an output that is refused begins with

  std::vector<std::string> Args(const std::string& out) const {
    if (std::string(name) == "pravix") return {"471", out};
    if (std::string(name) == "telban --sheet") return {"--sheet", out, "471"};
    return {"--render", out, "471"};
  }
  // The files it reads, in `folder`, readable by everyone.
  void PutInputs(const fs::path& folder) const {
    std::vector<std::pair<std::string, std::string>> files;
    if (std::string(name) == "pravix") {
      files = {{"PRAVIX.CFG", ExampleText("PRAVIX.CFG")}, {"471.DXF", ExampleText("471.DXF")}};
    } else {
      files = {{"telban.cfg", ExampleText("telban.cfg")},
               {"telban.deu", ExampleText("telban.deu")},
               {"471.CNC", ReadFile(test_support::FixturePath("nc/471.CNC"))}};
    }
    for (const auto& [file, bytes] : files) {
      WriteFile(folder / file, bytes);
      chmod((folder / file).c_str(), 0644);
    }
  }
};

inline std::vector<OutputProgram> OutputPrograms() {
  std::vector<OutputProgram> programs = {{"pravix", SAW_PRAVIX_BIN, "OUT.CNC", 1, ""}};
  if (TELBAN != nullptr) {
    programs.push_back({"telban", TELBAN, "out.png", 2, "telban: Bild nicht geschrieben: "});
    programs.push_back(
        {"telban --sheet", TELBAN, "out.pdf", 2, "telban: Arbeitsblatt nicht geschrieben: "});
  }
  return programs;
}

// A folder anyone may write to (0777, not sticky), with the program's inputs, in a folder
// anyone may enter; all gone at the end.
class SharedFolder {
 public:
  explicit SharedFolder(const OutputProgram& program) : top_("saw-shared") {
    chmod(top_.path().c_str(), 0755);
    fs::create_directory(work());
    chmod(work().c_str(), 0777);
    program.PutInputs(work());
  }
  ~SharedFolder() {
    // A folder the test made read-only must be writable again to be removed.
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(top_.path(), error)) {
      if (entry.is_directory(error) && !entry.is_symlink(error)) chmod(entry.path().c_str(), 0777);
    }
  }
  SharedFolder(const SharedFolder&) = delete;
  SharedFolder& operator=(const SharedFolder&) = delete;

  fs::path work() const { return top_.path() / "work"; }
  // Another folder beside it, for the files links point to.
  fs::path elsewhere() const {
    const fs::path folder = top_.path() / "elsewhere";
    if (!fs::exists(folder)) {
      fs::create_directory(folder);
      chmod(folder.c_str(), 0777);
    }
    return folder;
  }

 private:
  TempFolder top_;
};

// What a program writes when nothing is in its way: its bytes from a run into a new file.
inline std::string OutputBytes(const OutputProgram& program, const Runner& runner) {
  const SharedFolder folder(program);
  const RunResult run = runner.RunIn(folder.work(), program.binary, program.Args(program.output));
  return run.status == 0 ? ReadFile(folder.work() / program.output) : "";
}

// The names in `folder`, sorted.
inline std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace e2e
