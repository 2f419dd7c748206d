// pravix: converts a DXF drawing into an NC program for the contour saw.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/cp437.h"
#include "common/run_error.h"
#include "platform/console/terminal_console.h"
#include "postproc/dxf/reading_report.h"
#include "postproc/start/command_options.h"
#include "postproc/start/pravix_run.h"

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

  platform::TerminalConsole console;
  common::Channels channels;
  postproc::Pravix p(console, channels);
  postproc::TakeJoinTolerance(p.reader.settings, options);
  int status = 1;
  std::string stopMessage;
  try {
    const postproc::RunOutcome outcome = postproc::RunPravix(p, options.commandTail);
    if (outcome == postproc::RunOutcome::ProgramWritten) {
      status = 0;
    } else {
      stopMessage = postproc::OutcomeMessage(p, outcome);
    }
  } catch (const common::RunError& e) {
    channels.DiscardAll();
    stopMessage = e.what() + postproc::ReadingNotes(p.store, p.reader);
    status = e.exitStatus();
  } catch (const std::exception& e) {
    channels.DiscardAll();
    stopMessage = std::string("Interner Fehler: ") + e.what();
  }
  if (!stopMessage.empty()) postproc::ShowStopMessage(console, stopMessage);
  console.Finish();
  // After the screen is left standing, so that the message does not land inside it; not a
  // second time on the terminal that already shows it.
  if (!console.errorsOnScreen()) {
    for (const std::string& notice : p.notices) std::cerr << common::Cp437ToUtf8(notice) << '\n';
    if (!stopMessage.empty()) std::cerr << common::Cp437ToUtf8(stopMessage) << '\n';
  }
  return status;
}
