/*
 * Turns a failed file access into an error code and a screen for the operator, and decides whether
 * the dialogue can go on. The code is worked out after the failure from what is on disk. A missing
 * NC program lets OnFileError return, while other failures leave it by throwing ProgramEnd. Both
 * ways wait for a key first, so that the screen can be read.
 */
#include "simulator/file_error.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "common/dos_names.h"
#include "common/number_text.h"
#include "platform/graphics/graphics_console.h"
#include "simulator/folder_listing.h"
#include "simulator/program_end.h"
#include "simulator/startup_errors.h"
#include "simulator/status.h"
#include "simulator/view_draw.h"

namespace simulator {

namespace {

bool IsNotFound(const FileFailure& failure) {
  return failure.code == ERROR_FILE_NOT_FOUND || failure.code == ERROR_BAD_FILE_NAME;
}

}  // namespace

int OpenFailureCode(const std::string& dosName) {
  // Tested before anything on disk, since a name with wildcards does not name one file.
  if (dosName.find_first_of("*?") != std::string::npos) return ERROR_BAD_FILE_NAME;
  const std::filesystem::path host = common::ResolveForReading(dosName);
  // With an error code these queries do not throw; one that fails counts as "not there".
  std::error_code error;
  const std::filesystem::path folder = host.parent_path();
  // The folder is checked before the file, because a missing folder would otherwise be reported as
  // a missing file. A name without a folder part skips the check.
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    return ERROR_PATH_NOT_FOUND;
  }
  if (!std::filesystem::exists(host, error)) return ERROR_FILE_NOT_FOUND;
  if (std::filesystem::is_directory(host, error)) return ERROR_FILE_ACCESS;
  if (access(host.c_str(), R_OK) != 0) return ERROR_PERMISSION_DENIED;
  // Reached when the file exists and is readable, so the opening failed for some other reason.
  return ERROR_FILE_ACCESS;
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
  // A missing folder (code 76) is not in IsNotFound, so it ends the program even for an NC
  // program.
  if (failure.file == FailedFile::NcProgram && IsNotFound(failure)) {
    ShowErrorLine(telban, telban.texts[24]);
    console.Print("", true);
    console.Print("", true);
    ShowFileNames(console, MatchingFiles(programFolder, telban.config.ncExtension,
                                         telban.config.dirUnsorted == 1));
    WaitStepKey(telban);
    return;
  }
  ShowErrorLine(telban, telban.texts[25]);
  // For a missing configuration file the screen shows text 25 alone; standard error still gets the
  // detail, or the code when there is none.
  if (!(failure.file == FailedFile::Configuration && IsNotFound(failure))) {
    console.Print(common::PrintedNumber(static_cast<float>(failure.code)), true);
    if (!failure.detail.empty()) console.Print(failure.detail, true);
  }
  // A script that started telban learns there why it could not run.
  TellStandardError(failure.detail.empty() ? TextOrBuiltIn(telban.texts, 25, "Dateifehler") + " " +
                                                 std::to_string(failure.code)
                                           : failure.detail);
  WaitStepKey(telban);
  throw ProgramEnd{EXIT_CANNOT_RUN};
}

}  // namespace simulator
