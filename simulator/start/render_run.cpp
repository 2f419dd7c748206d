/*
 * Runs telban on a RenderConsole instead of a window and leaves the last screen as a picture.
 * RunRendered works in three stages: it reads the script and prepares console and picture file,
 * runs the program, then finishes the console and writes the picture. A failure in the first stage
 * returns at once; one in the run is reported, but the last stage still follows. Messages held in
 * CP437 are turned into UTF-8 on their way to `err`.
 */
#include "simulator/start/render_run.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>

#include "common/cp437.h"
#include "common/durable_output.h"
#include "common/run_error.h"
#include "platform/graphics/picture_file.h"
#include "platform/graphics/render_console.h"
#include "simulator/core/program_end.h"
#include "simulator/start/telban_start.h"

namespace simulator {

namespace {

// Without --script this succeeds and leaves `script` as constructed. Otherwise the whole text is
// read before the run starts, from standard input up to its end when the name is "-".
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

}  // namespace

// The message of a picture that cannot be written, in UTF-8.
std::string NotWritten(const common::RunError& error) {
  return common::Cp437ToUtf8(platform::PictureNotWritten(error.what()));
}

int RunRendered(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
  platform::RenderScript script;
  if (!ReadScript(options, script, err)) return EXIT_CANNOT_RUN;
  // Both are declared outside the try block because the last stage still needs them after the run.
  std::unique_ptr<platform::RenderConsole> console;
  std::optional<common::DurableOutput> picture;
  try {
    console = std::make_unique<platform::RenderConsole>(std::move(script), out);
    console->PreparePicture(options.renderFile);
    // Checked before the run: a picture that cannot be written is reported at once.
    picture.emplace(options.renderFile, common::Utf8ToCp437(options.renderFile));
  } catch (const common::RunError& error) {
    // The first matching handler is taken, so RunError, which gets the wording for an unwritable
    // picture, stands before the more general std::runtime_error.
    err << "telban: " << NotWritten(error) << std::endl;
    return EXIT_CANNOT_RUN;
  } catch (const std::runtime_error& error) {
    err << "telban: " << common::Cp437ToUtf8(error.what()) << std::endl;
    return EXIT_CANNOT_RUN;
  }
  // Refers to the console and is declared after it, so it is destroyed first.
  auto telban = std::make_unique<Telban>(*console);
  int status = EXIT_CANNOT_RUN;
  try {
    status = RunTelban(*telban, options.commandLine);
  } catch (const platform::RenderScriptError& error) {
    // No return here: the screen reached when the script failed is still finished and written as
    // the picture.
    err << "telban: " << common::Cp437ToUtf8(error.what()) << std::endl;
    status = EXIT_CANNOT_RUN;
  } catch (const std::exception& error) {
    err << "telban: interner Fehler: " << error.what() << std::endl;
    status = EXIT_CANNOT_RUN;
  }
  // The last screen's rows, then its picture, replacing an old one only when written whole.
  try {
    console->Finish("");
    picture->Write(console->PictureBytes(options.renderFile));
  } catch (const common::RunError& error) {
    err << "telban: " << NotWritten(error) << std::endl;
    // Overrides the status of the run: one that ended with 0 or 1 still returns EXIT_CANNOT_RUN
    // when its picture fails. A picture that succeeds leaves the status alone.
    status = EXIT_CANNOT_RUN;
  } catch (const std::runtime_error& error) {
    err << "telban: " << common::Cp437ToUtf8(error.what()) << std::endl;
    status = EXIT_CANNOT_RUN;
  }
  return status;
}

}  // namespace simulator
