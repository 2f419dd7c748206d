// pravix: converts a DXF drawing into an NC program for the contour saw.
#include <exception>
#include <iostream>
#include <string>

#include "common/channels.h"
#include "common/cp437.h"
#include "common/run_error.h"
#include "platform/console/terminal_console.h"
#include "postproc/pravix_run.h"

namespace {

// The DOS command tail: the arguments as one text, separated by blanks.
std::string CommandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail;
}


}  // namespace

int main(int argc, char** argv) {
  platform::TerminalConsole console;
  common::Channels channels;
  postproc::Pravix p(console, channels);
  int status = 1;
  std::string stopMessage;
  try {
    const postproc::RunOutcome outcome = postproc::RunPravix(p, CommandTail(argc, argv));
    if (outcome == postproc::RunOutcome::ProgramWritten) {
      status = 0;
    } else {
      stopMessage = postproc::OutcomeMessage(p, outcome);
    }
  } catch (const common::RunError& e) {
    channels.DiscardAll();
    stopMessage = e.what();
    status = e.exitStatus();
  } catch (const std::exception& e) {
    channels.DiscardAll();
    stopMessage = std::string("Interner Fehler: ") + e.what();
  }
  if (!stopMessage.empty()) postproc::ShowStopMessage(console, stopMessage);
  console.Finish();
  // After the screen is left standing, so that the message does not land inside it.
  if (!stopMessage.empty()) std::cerr << common::Cp437ToUtf8(stopMessage) << '\n';
  return status;
}
