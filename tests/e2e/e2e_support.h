// What the end-to-end tests share: files in and out, a temporary working folder, and running a
// built program in it without a shell, its standard input given as text and its standard output
// and standard error captured.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

// telban as built; none when it is built without its window.
#ifdef SAW_TELBAN_BIN
constexpr const char* TELBAN = SAW_TELBAN_BIN;
#else
constexpr const char* TELBAN = nullptr;
#endif

// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline fs::path ExamplePath(const std::string& name) {
  return fs::path(SAW_SOURCE_DIR) / "examples" / name;
}

inline std::string ExampleText(const std::string& name) { return ReadFile(ExamplePath(name)); }

// `text` as one word for sh: in single quotes, each quote inside closed, escaped and reopened.
inline std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A fresh folder under the temporary directory, removed with all it holds at the end.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // Without a folder every file would land in the working directory of the tests.
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }
  // The example file `name`, stored here as `as` (default: its own name).
  void CopyExample(const std::string& name, const std::string& as = "") const {
    fs::copy_file(ExamplePath(name), path_ / (as.empty() ? name : as),
                  fs::copy_options::overwrite_existing);
  }
  void Write(const std::string& name, const std::string& bytes) const {
    WriteFile(path_ / name, bytes);
  }
  std::string Read(const std::string& name) const { return ReadFile(path_ / name); }

 private:
  fs::path path_;
};

struct RunResult {
  int status = -1;  // the exit status; 128 + the signal when a signal ended the program
  std::string out;
  std::string err;
};

namespace detail {

// An unnamed temporary file; its descriptor is passed on to the program.
inline FILE* AnonymousFile(const std::string& bytes) {
  FILE* file = tmpfile();
  if (file == nullptr) return nullptr;
  fwrite(bytes.data(), 1, bytes.size(), file);
  fflush(file);
  rewind(file);
  return file;
}

inline std::string ReadBack(FILE* file) {
  std::string bytes;
  if (file == nullptr) return bytes;
  rewind(file);
  char buffer[4096] = {};
  for (std::size_t n = 0; (n = fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  fclose(file);
  return bytes;
}

// The environment of this process without the variables in `unset`.
inline std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& unset) {
  std::vector<std::string> kept;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    const std::string name = variable.substr(0, variable.find('='));
    bool dropped = false;
    for (const std::string& u : unset) dropped = dropped || u == name;
    if (!dropped) kept.push_back(variable);
  }
  return kept;
}

inline std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Between fork and exec only calls that are safe there.
[[noreturn]] inline void StartChild(const fs::path& folder, int in, int out, int err,
                                    char* const* argv, char* const* envp, const char* failure) {
  setpgid(0, 0);  // its own process group, so a timeout ends whatever it started too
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

// Waits for `child`; after `timeout_s` seconds kills its process group. Sets `status` to the exit
// status, or 128 + the signal that ended it, as a shell reports it; false when it was killed.
inline bool EndedWithin(pid_t child, int timeout_s, int& status) {
  setpgid(child, child);  // also here: the group must exist before any kill of it
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
  int wait = 0;
  bool ended = true;
  while (waitpid(child, &wait, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(-child, SIGKILL);
      waitpid(child, &wait, 0);
      ended = false;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
  return ended;
}

}  // namespace detail

// Runs `program` (a path, or a name looked up on PATH) with `args` in `folder`, without a shell,
// `input` as its whole standard input and without the environment variables in `unset`. A
// program still running after `timeout_s` seconds is killed with all it started; standard error
// then ends with a line that says so.
inline RunResult Run(const fs::path& folder, const std::string& program,
                     const std::vector<std::string>& args, const std::string& input = "",
                     int timeout_s = 60, const std::vector<std::string>& unset = {}) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<std::string> environment = detail::EnvironmentWithout(unset);
  const std::vector<char*> argv = detail::Pointers(words);
  const std::vector<char*> envp = detail::Pointers(environment);
  const std::string failure = "e2e: cannot start " + program + "\n";
  FILE* const in = detail::AnonymousFile(input);
  FILE* const out = detail::AnonymousFile("");
  FILE* const err = detail::AnonymousFile("");
  RunResult run;
  if (in == nullptr || out == nullptr || err == nullptr) {
    for (FILE* file : {in, out, err}) {
      if (file != nullptr) fclose(file);
    }
    run.err = "e2e: no temporary file for the streams\n";
    return run;
  }

  const pid_t child = fork();
  if (child == 0) {
    detail::StartChild(folder, fileno(in), fileno(out), fileno(err), argv.data(), envp.data(),
                       failure.c_str());
  }
  fclose(in);
  const bool killed = child > 0 && !detail::EndedWithin(child, timeout_s, run.status);
  run.out = detail::ReadBack(out);
  run.err = detail::ReadBack(err);
  if (child < 0) run.err += "e2e: fork failed\n";
  if (killed) {
    run.err +=
        "\ne2e: " + program + " still running after " + std::to_string(timeout_s) + " s, killed\n";
  }
  return run;
}

}  // namespace e2e
