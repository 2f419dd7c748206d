/*
 * Reports the failures that keep the program from starting. Each report settles on its line,
 * writes it to standard error, shows it on the screen and throws ProgramEnd, so control never
 * comes back to the caller. Standard error comes first so that a calling script has the message
 * before a key wait or pause holds the program up. Lines stay in CP437 for the screen and become
 * UTF-8 only on their way to standard error.
 */
#include "simulator/screens/startup_errors.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "common/cp437.h"
#include "common/examples_folder.h"
#include "common/number_text.h"
#include "platform/graphics/graphics_console.h"
#include "simulator/core/program_end.h"
#include "simulator/screens/status.h"

namespace simulator {

namespace {

constexpr int TEXT_FILE_ERROR = 25;
constexpr int TEXT_UNKNOWN_MACHINE = 28;
constexpr int TEXT_WRONG_VERSION = 29;
constexpr double VERSION_ERROR_SECONDS = 10;
// The window stays until a key: it says so, or it looks hung.
const char* const KEY_ENDS_PROGRAM = "Eine Taste beendet das Programm.";

}  // namespace

std::string SearchedFolderText() {
  std::error_code error;
  // With `error` passed in, a failure such as a deleted working folder is reported there instead
  // of thrown, and the result is "".
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) return "";
  return "Ordner " + common::Utf8ToCp437(folder.string());
}

std::string TextOrBuiltIn(const Texts& texts, int index, const std::string& builtIn) {
  const std::string& text = texts[static_cast<std::size_t>(index)];
  // An empty entry counts as not loaded: while text 25 is empty, a file error shows the caller's
  // line. `index` must lie within the texts, as nothing here checks it.
  return text.empty() ? builtIn : text;
}

void TellStandardError(const std::string& cp437Line) {
  std::cerr << "telban: " << common::Cp437ToUtf8(cp437Line) << std::endl;
}

void ReportStartupFileError(Telban& telban, int code, const std::string& builtInLine) {
  platform::GraphicsConsole& console = telban.console;
  const std::string line = TextOrBuiltIn(telban.texts, TEXT_FILE_ERROR, builtInLine);
  TellStandardError(line);
  ShowErrorLine(telban, line);
  // A missing file shows no code. If no examples folder is known either, only the empty line
  // stands between the error and the key hint.
  if (IsMissingFile(code)) {
    console.Print("", true);
    const std::string examples = common::ExamplesFolder();
    if (!examples.empty()) {
      const std::string hint = "Beispiele: " + common::Utf8ToCp437(examples);
      TellStandardError(hint);
      console.Print(hint, true);
    }
  } else {
    console.Print(common::PrintedNumber(static_cast<float>(code)), true);
  }
  console.Print(KEY_ENDS_PROGRAM, true);
  WaitStepKey(telban);
  throw ProgramEnd{EXIT_CANNOT_RUN};
}

// Looks up no numbered text: `line` appears exactly as the caller built it, on the screen and on
// standard error.
void ReportBadSetting(Telban& telban, const std::string& line) {
  TellStandardError(line);
  ShowErrorLine(telban, line);
  platform::GraphicsConsole& console = telban.console;
  console.Print("", true);
  console.Print(KEY_ENDS_PROGRAM, true);
  WaitStepKey(telban);
  throw ProgramEnd{EXIT_CANNOT_RUN};
}

// Neither clears the screen nor waits for a key, so the line joins whatever is already shown
// there.
void ReportUnknownMachine(Telban& telban, const std::string& builtInLine) {
  const std::string line = TextOrBuiltIn(telban.texts, TEXT_UNKNOWN_MACHINE, builtInLine);
  TellStandardError(line);
  platform::GraphicsConsole& console = telban.console;
  console.Beep();
  console.Print(line, true);
  throw ProgramEnd{EXIT_CANNOT_RUN};
}

void ReportWrongVersion(Telban& telban, const std::string& builtInLine) {
  const std::string line = TextOrBuiltIn(telban.texts, TEXT_WRONG_VERSION, builtInLine);
  // One line here, so that a script reads heading and reason together; the screen shows them as
  // two.
  TellStandardError("Error: Programm-Version! " + line);
  platform::GraphicsConsole& console = telban.console;
  console.Clear();
  console.Beep();
  console.Print("Error: Programm-Version!", true);
  console.Print(line, true);
  console.Pause(VERSION_ERROR_SECONDS);
  throw ProgramEnd{EXIT_CANNOT_RUN};
}

}  // namespace simulator
