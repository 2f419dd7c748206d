#pragma once
// Running a program without a shell: in a given folder, its standard input given as text, its
// standard output and standard error captured, killed with all it started after a timeout.
#include <stdio.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct RunResult {
  int status = -1;  // the exit status; 128 + the signal when a signal ended the program
  std::string out;
  std::string err;
};

// Runs `program` (a path, or a name looked up on PATH) with `args` in `folder`, without a shell,
// `input` as its whole standard input and without the environment variables in `unset`. A
// program still running after `timeout_s` seconds is killed with all it started; standard error
// then ends with a line that says so. A timeout of 0 waits as long as the program runs.
RunResult Run(const std::filesystem::path& folder, const std::string& program,
              const std::vector<std::string>& args, const std::string& input = "",
              int timeout_s = 60, const std::vector<std::string>& unset = {});

// A program started as Run starts it, running while the test goes on (to send it a signal, or
// to act while it waits); Wait then gives what Run gives. One never waited for is killed.
class RunningProgram {
 public:
  RunningProgram(const std::filesystem::path& folder, const std::string& program,
                 const std::vector<std::string>& args, const std::string& input = "",
                 const std::vector<std::string>& unset = {});
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // -1 when it could not be started.
  pid_t pid() const { return child_; }
  // Once; a timeout of 0 waits as long as the program runs.
  RunResult Wait(int timeout_s = 60);

 private:
  std::string program_;
  FILE* out_ = nullptr;
  FILE* err_ = nullptr;
  pid_t child_ = -1;
  bool waited_ = false;
  std::string problem_;  // why it did not start
};

// True when `name` is an executable file in a folder of PATH.
bool OnPath(const std::string& name);
// The first of `names` that is not on PATH; empty when all are there.
std::string MissingTool(const std::vector<std::string>& names);

}  // namespace test_support
