#pragma once
// The one handler for file failures: a missing NC program offers a new name, every other
// failure ends the program.
#include <string>

#include "common/run_error.h"
#include "simulator/core/telban_state.h"

namespace simulator {

enum class FailedFile { NcProgram, Configuration, Other };

struct FileFailure {
  FailedFile file = FailedFile::Other;
  int code = 0;        // one of common's ERROR_ numbers
  std::string detail;  // the platform's message naming the file, shown under the code
};

// A file that is not there, or whose name no file may have.
bool IsMissingFile(int code);

// Clears the screen, beeps and shows `errorText` in red; the colour is then 7 again.
void ShowErrorLine(Telban& telban, const std::string& errorText);

// A missing (or badly named) NC program: text 24, the program files of `programFolder`, a key,
// and the caller asks for a name again. Every other failure: text 25 (with the code unless
// the configuration file is missing), a key, and the program ends with status 2.
void OnFileError(Telban& telban, const FileFailure& failure, const std::string& programFolder);

}  // namespace simulator
