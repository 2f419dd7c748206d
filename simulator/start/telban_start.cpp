/*
 * Brings the Telban state from its defaults to the point where the main loop can take over, and
 * turns the way the program ends into an exit status. The steps of StartTelban build on each
 * other: the configuration supplies the texts extension, the NC extension and the view edges, and
 * the texts supply the key letters and the help screen. Code below RunTelban ends the program by
 * throwing ProgramEnd, which is caught there.
 */
#include "simulator/start/telban_start.h"

#include <filesystem>
#include <system_error>

#include "common/cp437.h"
#include "common/dos_names.h"
#include "common/run_error.h"
#include "platform/graphics/graphics_console.h"
#include "simulator/loop/main_loop.h"
#include "simulator/screens/startup_errors.h"
#include "simulator/screens/status.h"
#include "simulator/start/command_line.h"
#include "simulator/start/key_letters.h"
#include "simulator/start/telban_config_reader.h"
#include "simulator/start/texts_loader.h"
#include "simulator/view/view_transform.h"

namespace simulator {

namespace {

constexpr int LINE_TEXTS_EXTENSION = 25;

bool ProgramFileExists(const Telban& telban, const std::string& program) {
  const std::string name = ProgramFolder(telban) + program + telban.config.ncExtension;
  std::error_code error;
  // With the error_code overload, a path that cannot be examined counts as no file and does not
  // throw.
  return std::filesystem::is_regular_file(common::ResolveForReading(name), error);
}

// The number's own file ("815"), or the name as typed ("0815") when only that one exists.
std::string ChooseCommandProgram(const Telban& telban, const CommandTarget& target) {
  // The typed name is tried second: if both "815" and "0815" exist, "815" is taken, and if neither
  // does, the result is "815" again.
  if (target.typedProgram.empty() || ProgramFileExists(telban, target.program)) {
    return target.program;
  }
  return ProgramFileExists(telban, target.typedProgram) ? target.typedProgram : target.program;
}

}  // namespace

void ShowHelpScreen(Telban& telban) {
  platform::GraphicsConsole& console = telban.console;
  const Texts& texts = telban.texts;
  console.Clear();
  console.Print("", true);
  console.Print(texts[0], true);
  console.Print("", true);
  console.Print("", true);
  console.Print(texts[1], true);
  console.Print("", true);
  console.Print(texts[2], true);
  console.Print(texts[3], true);
  console.Print(texts[4], true);
  WaitStepKey(telban);
  throw ProgramEnd{EXIT_NORMAL};
}

void StartTelban(Telban& telban, const std::string& commandLine) {
  // The version, DEG_TO_RAD and the polar constants are fixed values of telban_state.h; the
  // tracing needs no step tables.
  telban.texts = Texts{};
  const ConfigSource source = ReadConfiguration(telban);
  LoadTexts(telban, source.fileLine[LINE_TEXTS_EXTENSION]);
  DeriveKeyLetters(telban.texts, telban.keys);
  // Help has to wait for the texts it prints, so an unusable configuration ends the program even
  // for "/?".
  if (AsksForHelp(commandLine)) ShowHelpScreen(telban);

  const CommandTarget target = ReadCommandTarget(commandLine, telban.config.ncExtension);
  // The folder goes into the state first, because ChooseCommandProgram looks for files through
  // ProgramFolder, which is given that state.
  telban.commandFolder = target.folder;
  telban.commandProgram = ChooseCommandProgram(telban, target);

  ViewState& view = telban.view;
  view.viewLeft = telban.config.viewLeft;
  view.viewRight = telban.config.viewRight;
  view.viewBottom = telban.config.viewBottom;
  // The transform is computed from the view, so the three edges must have been copied before.
  ComputeViewTransform(view, telban.config.inchUnits);

  telban.run.pass.aPosition = A_START_ANGLE;
  telban.run.pass.aExpected = A_START_ANGLE;
  telban.run.measurePass = 1;
}

int RunTelban(Telban& telban, const std::string& commandLine) {
  try {
    // Arguments come in UTF-8, like every line typed on this system.
    StartTelban(telban, common::Utf8ToCp437(commandLine));
    RunMainLoop(telban);
  } catch (const ProgramEnd& end) {
    return end.exitStatus;
  } catch (const common::RunError& error) {
    TellStandardError(error.what());
    return error.exitStatus();
  }
}

}  // namespace simulator
