#pragma once
// Running a program without a shell: in a given folder, its standard input given as text, its
// standard output and standard error captured, killed with all it started after a timeout.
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

// True when `name` is an executable file in a folder of PATH.
bool OnPath(const std::string& name);
// The first of `names` that is not on PATH; empty when all are there.
std::string MissingTool(const std::vector<std::string>& names);

}  // namespace test_support
