#include "simulator/start/render_run.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <system_error>

#include "common/cp437.h"
#include "platform/graphics/render_console.h"
#include "simulator/core/program_end.h"
#include "simulator/start/telban_start.h"

namespace simulator {

namespace {

bool ReadScript(const LaunchOptions& options, platform::RenderScript& script, std::ostream& err) {
  if (!options.script) return true;
  std::string text;
  if (options.scriptFile == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream file(options.scriptFile, std::ios::binary);
    if (!file) {
      err << "telban: Skript nicht gefunden: " << options.scriptFile << std::endl;
      return false;
    }
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  const std::string name = options.scriptFile == "-" ? "(Standardeingabe)" : options.scriptFile;
  script = platform::RenderScript(common::Utf8ToCp437(name), text);
  return true;
}

constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Ctrl-C and the other signals that end the program wait while this object lives, so the
// picture is either not yet begun or written whole and in its place.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signalNumber : ENDING_SIGNALS) sigaddset(&held, signalNumber);
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

// What a newly created file would get: the target's own mode when it exists.
mode_t ModeForPicture(const std::filesystem::path& target) {
  struct stat status {};
  if (stat(target.c_str(), &status) == 0) return status.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The last screen's rows, then its picture. The picture is written to a temporary file beside
// the target and renamed over it when complete, so a failed write leaves the old picture.
void FinishRender(platform::RenderConsole& console, const std::string& imagePath) {
  console.Finish("");
  if (imagePath.empty()) return;
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path target = imagePath;
  if (fs::is_symlink(target, error)) target = fs::canonical(target, error);
  if (error) target = imagePath;
  const std::string ending = target.extension().string();
  std::string temporary =
      (target.parent_path() / ("." + target.filename().string() + "-XXXXXX" + ending)).string();
  const EndingSignalsHeld held;
  const int fd = mkstemps(temporary.data(), static_cast<int>(ending.size()));
  if (fd < 0) {
    // No second file in that folder: written directly, or its failure named.
    console.WritePicture(imagePath);
    return;
  }
  fchmod(fd, ModeForPicture(target));
  close(fd);
  try {
    console.WritePicture(temporary);
  } catch (const std::runtime_error& failure) {
    fs::remove(temporary, error);
    // The message names the file the operator gave.
    std::string message = failure.what();
    const std::string shown = common::Utf8ToCp437(temporary);
    const std::size_t at = message.find(shown);
    if (at != std::string::npos) message.replace(at, shown.size(), common::Utf8ToCp437(imagePath));
    throw std::runtime_error(message);
  }
  fs::rename(temporary, target, error);
  if (error) {
    const std::string reason = error.message();
    fs::remove(temporary, error);
    throw std::runtime_error("Bild nicht geschrieben: " + common::Utf8ToCp437(imagePath) + " (" +
                             reason + ")");
  }
}

}  // namespace

int RunRendered(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
  platform::RenderScript script;
  if (!ReadScript(options, script, err)) return EXIT_CANNOT_RUN;
  std::unique_ptr<platform::RenderConsole> console;
  try {
    console = std::make_unique<platform::RenderConsole>(std::move(script), out);
    console->PreparePicture(options.renderFile);
  } catch (const std::runtime_error& error) {
    err << "telban: " << common::Cp437ToUtf8(error.what()) << std::endl;
    return EXIT_CANNOT_RUN;
  }
  auto telban = std::make_unique<Telban>(*console);
  int status = EXIT_CANNOT_RUN;
  try {
    status = RunTelban(*telban, options.commandLine);
  } catch (const platform::RenderScriptError& error) {
    err << "telban: " << common::Cp437ToUtf8(error.what()) << std::endl;
    status = EXIT_CANNOT_RUN;
  } catch (const std::exception& error) {
    err << "telban: interner Fehler: " << error.what() << std::endl;
    status = EXIT_CANNOT_RUN;
  }
  try {
    FinishRender(*console, options.renderFile);
  } catch (const std::runtime_error& error) {
    err << "telban: " << common::Cp437ToUtf8(error.what()) << std::endl;
    status = EXIT_CANNOT_RUN;
  }
  return status;
}

}  // namespace simulator
