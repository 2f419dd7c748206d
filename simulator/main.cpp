// telban: the simulator. Draws an NC program in a window, or with --render without one.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "platform/window/window_console.h"
#include "simulator/core/program_end.h"
#include "simulator/start/launch_options.h"
#include "simulator/start/render_run.h"
#include "simulator/start/sheet_run.h"
#include "simulator/start/telban_start.h"

namespace {

// An explicit --scale that the display cannot hold is reduced, and the operator told why.
void NoteReducedScale(int wantedScale, const platform::WindowConsole::Fit& fit) {
  // A wanted scale of 0 stays silent, as does a request met in full: asked for 3 and given 3
  // prints nothing, asked for 3 and given 2 prints the note.
  if (wantedScale == 0 || fit.scale >= wantedScale) return;
  std::cerr << "telban: --scale " << wantedScale << " passt nicht auf den Bildschirm ("
            << fit.areaWidth << " x " << fit.areaHeight << " frei), das Fenster nimmt --scale "
            << fit.scale << std::endl;
}

// Opening the window has its own try block, so a runtime_error there gives status 2 before any
// simulator state exists. Later exceptions are told apart: a closed window yields an ordinary exit
// status, any other standard exception status 2.
int RunInWindow(const simulator::LaunchOptions& options) {
  std::unique_ptr<platform::WindowConsole> window;
  try {
    window = std::make_unique<platform::WindowConsole>(options.scale);
  } catch (const std::runtime_error& error) {
    std::cerr << "telban: " << common::Cp437ToUtf8(error.what()) << std::endl;
    return simulator::EXIT_CANNOT_RUN;
  }
  NoteReducedScale(options.scale, window->fit());
  // Declared after the window it works on, so it is destroyed first, and outside the try block, so
  // the handler for a closed window can still read findingsSeen.
  auto telban = std::make_unique<simulator::Telban>(*window);
  try {
    return simulator::RunTelban(*telban, options.commandLine);
  } catch (const platform::WindowClosed&) {
    // Closing the window ends the program as its end key would.
    return telban->run.findingsSeen != 0 ? simulator::EXIT_FINDINGS : simulator::EXIT_NORMAL;
  } catch (const std::exception& error) {
    std::cerr << "telban: interner Fehler: " << error.what() << std::endl;
    return simulator::EXIT_CANNOT_RUN;
  }
}

}  // namespace

// The order of the tests ranks the options: an error in the command line stops everything else,
// then help goes before version, and both before any run.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const simulator::LaunchOptions options = simulator::ReadLaunchOptions(args);
  if (!options.error.empty()) {
    std::cerr << "telban: " << common::Cp437ToUtf8(options.error) << std::endl;
    return simulator::EXIT_CANNOT_RUN;
  }
  if (options.help) {
    std::cout << common::Cp437ToUtf8(simulator::LaunchOptionsHelp());
    return simulator::EXIT_NORMAL;
  }
  if (options.version) {
    std::cout << common::Cp437ToUtf8(simulator::VersionReport());
    return simulator::EXIT_NORMAL;
  }
  // With both options set, render wins over sheet; the window opens only when neither is set.
  if (options.render) return simulator::RunRendered(options, std::cout, std::cerr);
  if (options.sheet) return simulator::RunSheet(options, std::cerr);
  return RunInWindow(options);
}
