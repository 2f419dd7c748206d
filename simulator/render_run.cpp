/*
 * Runs the simulator on a console that takes its input from a script and is written out to a
 * render file. The script is read first, so a missing one ends the run before a console exists;
 * then the console is built from it, the run uses it, and last it is finished into the file. A
 * failure caught on the way goes to the error stream and gives EXIT_CANNOT_RUN; otherwise the
 * status of the run itself is returned.
 */
#include "simulator/render_run.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "common/cp437.h"
#include "platform/graphics/render_console.h"
#include "simulator/main_loop.h"
#include "simulator/telban_start.h"

namespace simulator {

namespace {

bool ReadScript(const LaunchOptions& options, platform::RenderScript& script, std::ostream& err) {
  // Running without a script is valid: the caller's default-constructed script stays in use.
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

}  // namespace

int RunRendered(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
  platform::RenderScript script;
  if (!ReadScript(options, script, err)) return EXIT_CANNOT_RUN;
  // Declared before telban, so it is destroyed after it and outlives the raw pointer stored there.
  std::unique_ptr<platform::RenderConsole> console;
  try {
    console = std::make_unique<platform::RenderConsole>(std::move(script), out);
  } catch (const std::runtime_error& error) {
    err << "telban: " << common::Cp437ToUtf8(error.what()) << std::endl;
    return EXIT_CANNOT_RUN;
  }
  auto telban = std::make_unique<Telban>();
  telban->console = console.get();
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
  // Also reached after a failed run; an error here turns even a successful status into
  // EXIT_CANNOT_RUN.
  try {
    console->Finish(options.renderFile);
  } catch (const std::runtime_error& error) {
    err << "telban: " << common::Cp437ToUtf8(error.what()) << std::endl;
    status = EXIT_CANNOT_RUN;
  }
  return status;
}

}  // namespace simulator
