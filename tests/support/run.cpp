#include "tests/support/run.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>
#include <thread>

extern char** environ;

namespace test_support {

namespace fs = std::filesystem;

namespace {

// An unnamed temporary file; its descriptor is passed on to the program.
FILE* AnonymousFile(const std::string& bytes) {
  FILE* file = tmpfile();
  if (file == nullptr) return nullptr;
  fwrite(bytes.data(), 1, bytes.size(), file);
  fflush(file);
  // The child shares this file offset, so it must be 0 for the program to read its input from the
  // start.
  rewind(file);
  return file;
}

std::string ReadBack(FILE* file) {
  std::string bytes;
  if (file == nullptr) return bytes;
  // The child's writes moved the shared offset to the end of its output.
  rewind(file);
  char buffer[4096] = {};
  for (std::size_t n = 0; (n = fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  fclose(file);
  return bytes;
}

// The environment of this process without the variables in `unset`.
std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& unset) {
  std::vector<std::string> kept;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    // Names are compared whole: unsetting "PATH" drops "PATH=/bin" but keeps "PATHEXT=x".
    const std::string name = variable.substr(0, variable.find('='));
    bool dropped = false;
    for (const std::string& u : unset) dropped = dropped || u == name;
    if (!dropped) kept.push_back(variable);
  }
  return kept;
}

// The pointers lead into `texts`, which must outlive them unchanged; exec needs the closing null
// to find the end.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Between fork and exec only calls that are safe there.
[[noreturn]] void StartChild(const fs::path& folder, int in, int out, int err, char* const* argv,
                             char* const* envp, const char* failure) {
  setpgid(0, 0);  // its own process group, so a timeout ends whatever it started too
  // The ending signals act as in a terminal, also where the tests run as a background job.
  for (const int signalNumber : {SIGINT, SIGQUIT}) signal(signalNumber, SIG_DFL);
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  for (const int fd : {in, out, err}) {
    if (fd > STDERR_FILENO) close(fd);
  }
  if (chdir(folder.c_str()) != 0) _exit(126);
  execvpe(argv[0], argv, envp);
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, failure, strlen(failure));
  _exit(127);
}

// Waits for `child`; after `timeout_s` seconds (none when 0) kills its process group. Sets
// `status` to the exit status, or 128 + the signal that ended it, as a shell reports it; false
// when it was killed.
bool EndedWithin(pid_t child, int timeout_s, int& status) {
  setpgid(child, child);  // also here: the group must exist before any kill of it
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
  int wait = 0;
  bool ended = true;
  if (timeout_s <= 0) {
    // A signal handled in this process may interrupt the wait, which is then taken up again.
    while (waitpid(child, &wait, 0) < 0 && errno == EINTR) {
    }
  } else {
    while (waitpid(child, &wait, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        // The negative number addresses the whole process group; the waitpid after it collects the
        // killed child, so no zombie stays behind.
        kill(-child, SIGKILL);
        waitpid(child, &wait, 0);
        ended = false;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // An exit with 3 gives 3; death by SIGKILL, signal 9, gives 137.
  status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
  return ended;
}

}  // namespace

RunningProgram::RunningProgram(const fs::path& folder, const std::string& program,
                               const std::vector<std::string>& args, const std::string& input,
                               const std::vector<std::string>& unset)
    : program_(program) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<std::string> environment = EnvironmentWithout(unset);
  const std::vector<char*> argv = Pointers(words);
  const std::vector<char*> envp = Pointers(environment);
  const std::string failure = "e2e: cannot start " + program + "\n";
  FILE* const in = AnonymousFile(input);
  out_ = AnonymousFile("");
  err_ = AnonymousFile("");
  if (in == nullptr || out_ == nullptr || err_ == nullptr) {
    if (in != nullptr) fclose(in);
    problem_ = "e2e: no temporary file for the streams\n";
    return;
  }
  child_ = fork();
  if (child_ == 0) {
    StartChild(folder, fileno(in), fileno(out_), fileno(err_), argv.data(), envp.data(),
               failure.c_str());
  }
  fclose(in);
  if (child_ < 0) problem_ = "e2e: fork failed\n";
}

RunningProgram::~RunningProgram() {
  if (child_ > 0 && !waited_) {
    kill(-child_, SIGKILL);
    int status = 0;
    waitpid(child_, &status, 0);
  }
  for (FILE* file : {out_, err_}) {
    if (file != nullptr) fclose(file);
  }
}

RunResult RunningProgram::Wait(int timeout_s) {
  RunResult run;
  if (waited_) return run;
  waited_ = true;
  const bool killed = child_ > 0 && !EndedWithin(child_, timeout_s, run.status);
  run.out = ReadBack(out_);
  run.err = problem_ + ReadBack(err_);
  out_ = err_ = nullptr;
  if (killed) {
    run.err +=
        "\ne2e: " + program_ + " still running after " + std::to_string(timeout_s) + " s, killed\n";
  }
  return run;
}

RunResult Run(const fs::path& folder, const std::string& program,
              const std::vector<std::string>& args, const std::string& input, int timeout_s,
              const std::vector<std::string>& unset) {
  return RunningProgram(folder, program, args, input, unset).Wait(timeout_s);
}

bool OnPath(const std::string& name) {
  const char* const path = getenv("PATH");
  std::istringstream folders(path == nullptr ? "" : path);
  for (std::string folder; std::getline(folders, folder, ':');) {
    // An empty entry, as in "/bin::/usr/bin", stands for the current folder. Directories also pass
    // the X_OK test, so they are ruled out separately.
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
    if (access(candidate.c_str(), X_OK) == 0 && !fs::is_directory(candidate)) return true;
  }
  return false;
}

std::string MissingTool(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (!OnPath(name)) return name;
  }
  return "";
}

}  // namespace test_support
