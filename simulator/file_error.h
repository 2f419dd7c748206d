#pragma once
// The one handler for file failures: a missing NC program offers a new name, every other
// failure ends the program.
#include <string>

#include "simulator/telban_state.h"

namespace simulator {

// The DOS error codes the handler tells apart, and the others it shows.
constexpr int ERROR_DEVICE_IO = 57;
constexpr int ERROR_FILE_NOT_FOUND = 53;
constexpr int ERROR_BAD_FILE_NAME = 64;
constexpr int ERROR_PERMISSION_DENIED = 70;
constexpr int ERROR_FILE_ACCESS = 75;
constexpr int ERROR_PATH_NOT_FOUND = 76;

enum class FailedFile { NcProgram, Configuration, Other };

struct FileFailure {
  FailedFile file = FailedFile::Other;
  int code = 0;
  std::string detail;  // the platform's message naming the file, shown under the code
};

// The code of a failed opening of `dosName` for reading, found from what is on disk.
int OpenFailureCode(const std::string& dosName);

// Clears the screen, beeps and shows `errorText` in red; the colour is then 7 again.
void ShowErrorLine(Telban& telban, const std::string& errorText);

// A missing (or badly named) NC program: text 24, the program files of `programFolder`, a key,
// and the caller asks for a name again. Every other failure: text 25 (with the code unless
// the configuration file is missing), a key, and the program ends with status 2.
void OnFileError(Telban& telban, const FileFailure& failure, const std::string& programFolder);

}  // namespace simulator
