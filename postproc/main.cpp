// pravix: converts a DXF drawing into an NC program for the contour saw.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/cp437.h"
#include "platform/console/terminal_console.h"
#include "platform/console/terminal_mode.h"
#include "postproc/start/batch_run.h"
#include "postproc/start/command_options.h"
#include "postproc/start/run_end.h"

namespace {

// The program to standard output ("-") leaves the screen to standard error.
platform::ScreenStream ScreenStreamFor(const postproc::CommandOptions& options) {
  if (options.quiet) return platform::ScreenStream::None;
  const std::vector<std::string>& words = options.words;
  if (words.size() >= 2 && words[1] == "-") return platform::ScreenStream::StandardError;
  return platform::ScreenStream::StandardOutput;
}

int RunOne(const postproc::CommandOptions& options) {
  platform::TerminalConsole console(ScreenStreamFor(options));
  common::Channels channels;
  postproc::Pravix p(console, channels);
  postproc::TakeJoinTolerance(p.reader.settings, options);
  const postproc::RunEnd end =
      postproc::RunToEnd(p, [&] { return postproc::RunPravix(p, options.commandTail); });
  if (!end.stopMessage.empty()) postproc::ShowStopMessage(console, end.stopMessage);
  console.Finish();
  // After the screen is left standing, so that the message does not land inside it; not a
  // second time where the screen already shows it.
  if (!console.errorsOnScreen()) {
    for (const std::string& notice : p.notices) std::cerr << common::Cp437ToUtf8(notice) << '\n';
    if (!end.stopMessage.empty()) std::cerr << common::Cp437ToUtf8(end.stopMessage) << '\n';
  }
  return end.status;
}

}  // namespace

int main(int argc, char** argv) {
  // Before the terminal is taken over, so that the answers stand on it as they are.
  const postproc::CommandOptions options =
      postproc::ReadCommandOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.error.empty()) {
    std::cerr << "pravix: " << common::Cp437ToUtf8(options.error) << '\n';
    return 1;
  }
  if (options.help) {
    std::cout << common::Cp437ToUtf8(postproc::CommandOptionsHelp());
    return 0;
  }
  if (options.version) {
    std::cout << common::Cp437ToUtf8(postproc::VersionReport());
    return 0;
  }
  if (options.batch) {
    platform::ArmTerminalRestore("", false);  // Ctrl+C ends the batch with its own status
    const int status = postproc::RunBatch(options, std::cout, std::cerr,
                                          !options.quiet && isatty(STDOUT_FILENO) == 1);
    platform::RestoreTerminal();
    return status;
  }
  return RunOne(options);
}
