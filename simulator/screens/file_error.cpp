/*
 * Splits file failures into the one the run can recover from and those that end it. OnFileError
 * shows the red line through ShowErrorLine, adds what is known about the failure, sends one line
 * to standard error and waits for a key. After a missing NC program it returns to its caller;
 * after anything else it throws ProgramEnd. The start-up reports share ShowErrorLine and
 * IsMissingFile.
 */
#include "simulator/screens/file_error.h"

#include "common/number_text.h"
#include "platform/graphics/graphics_console.h"
#include "simulator/core/program_end.h"
#include "simulator/screens/folder_listing.h"
#include "simulator/screens/startup_errors.h"
#include "simulator/screens/status.h"
#include "simulator/view/view_draw.h"

namespace simulator {

namespace {

bool IsNotFound(const FileFailure& failure) { return IsMissingFile(failure.code); }

}  // namespace

bool IsMissingFile(int code) {
  return code == common::ERROR_FILE_NOT_FOUND || code == common::ERROR_BAD_FILE_NAME;
}

void ShowErrorLine(Telban& telban, const std::string& errorText) {
  platform::GraphicsConsole& console = telban.console;
  console.Clear();
  console.Beep();
  console.SetColour(COLOUR_RED);
  console.Print(errorText);
  console.SetColour(COLOUR_GREY);
}

void OnFileError(Telban& telban, const FileFailure& failure, const std::string& programFolder) {
  platform::GraphicsConsole& console = telban.console;
  // Both conditions must hold: an NC program that fails with another code takes the fatal path
  // below, and so does a missing file of another kind.
  if (failure.file == FailedFile::NcProgram && IsNotFound(failure)) {
    // A script learns which name failed, before whatever the next question brings.
    TellStandardError(failure.detail.empty() ? TextOrBuiltIn(telban.texts, 24, "NC-Programm fehlt")
                                             : failure.detail);
    ShowErrorLine(telban, telban.texts[24]);
    console.Print("", true);
    console.Print("", true);
    ShowFileNames(console, MatchingFiles(programFolder, telban.config.ncExtension,
                                         telban.config.dirUnsorted == 1));
    WaitStepKey(telban);
    return;
  }
  ShowErrorLine(telban, telban.texts[25]);
  // A missing file of kind Other still shows its code and detail; only the missing configuration
  // goes without both.
  if (!(failure.file == FailedFile::Configuration && IsNotFound(failure))) {
    console.Print(common::PrintedNumber(static_cast<float>(failure.code)), true);
    if (!failure.detail.empty()) console.Print(failure.detail, true);
  }
  // A script that started telban learns there why it could not run.
  TellStandardError(failure.detail.empty() ? TextOrBuiltIn(telban.texts, 25, "Dateifehler") + " " +
                                                 std::to_string(failure.code)
                                           : failure.detail);
  WaitStepKey(telban);
  // Escape ends up here like any other key, since the result of the wait is not looked at.
  throw ProgramEnd{EXIT_CANNOT_RUN};
}

}  // namespace simulator
