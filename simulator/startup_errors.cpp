/*
 * Reports what stops the start and then throws ProgramEnd with EXIT_CANNOT_RUN, so none of the
 * three reports returns to its caller. Each takes its line from the loaded texts, or the caller's
 * built-in line while that entry is empty. The line goes to standard error and to
 * `telban.console`, which must be set by then.
 */
#include "simulator/startup_errors.h"

#include <iostream>

#include "common/cp437.h"
#include "common/number_text.h"
#include "platform/graphics/graphics_console.h"
#include "simulator/main_loop.h"
#include "simulator/status.h"

namespace simulator {

namespace {

constexpr int TEXT_FILE_ERROR = 25;
constexpr int TEXT_UNKNOWN_MACHINE = 28;
constexpr int TEXT_WRONG_VERSION = 29;
constexpr double VERSION_ERROR_SECONDS = 10;

}  // namespace

std::string TextOrBuiltIn(const Texts& texts, int index, const std::string& builtIn) {
  const std::string& text = texts[static_cast<std::size_t>(index)];
  return text.empty() ? builtIn : text;
}

// std::endl flushes, so the line is out before a report waits for a key or pauses.
void TellStandardError(const std::string& cp437Line) {
  std::cerr << "telban: " << common::Cp437ToUtf8(cp437Line) << std::endl;
}

void ReportStartupFileError(Telban& telban, FailedFile file, int code,
                            const std::string& builtInLine) {
  const std::string line = TextOrBuiltIn(telban.texts, TEXT_FILE_ERROR, builtInLine);
  TellStandardError(line);
  ShowErrorLine(telban, line);
  // A missing configuration, or a bad name for it, shows the line alone; other failures also print
  // the error code.
  const bool missingConfiguration = file == FailedFile::Configuration &&
                                    (code == ERROR_FILE_NOT_FOUND || code == ERROR_BAD_FILE_NAME);
  if (!missingConfiguration) {
    telban.console->Print(common::PrintedNumber(static_cast<float>(code)), true);
  }
  WaitStepKey(telban);
  throw ProgramEnd{EXIT_CANNOT_RUN};
}

void ReportUnknownMachine(Telban& telban, const std::string& builtInLine) {
  const std::string line = TextOrBuiltIn(telban.texts, TEXT_UNKNOWN_MACHINE, builtInLine);
  TellStandardError(line);
  platform::GraphicsConsole& console = *telban.console;
  console.Beep();
  console.Print(line, true);
  throw ProgramEnd{EXIT_CANNOT_RUN};
}

void ReportWrongVersion(Telban& telban, const std::string& builtInLine) {
  const std::string line = TextOrBuiltIn(telban.texts, TEXT_WRONG_VERSION, builtInLine);
  // Standard error gets heading and text as one line; the screen gets them as two.
  TellStandardError("Error: Programm-Version! " + line);
  platform::GraphicsConsole& console = *telban.console;
  console.Clear();
  console.Beep();
  console.Print("Error: Programm-Version!", true);
  console.Print(line, true);
  console.Pause(VERSION_ERROR_SECONDS);
  throw ProgramEnd{EXIT_CANNOT_RUN};
}

}  // namespace simulator
