#pragma once
// The failures of the start-up, which come before the texts are loaded: the texts they would
// show are still empty then, so each shows a built-in line that names the file and the
// problem instead. Every such line also goes to standard error, and the program ends with
// status 2.
#include <string>

#include "simulator/core/telban_state.h"
#include "simulator/screens/file_error.h"

namespace simulator {

// Text `index`, or `builtIn` while that text is empty.
std::string TextOrBuiltIn(const Texts& texts, int index, const std::string& builtIn);

// A start-up file that cannot be opened or read: the error line (text 25); for a missing file
// the folder of the shipped examples, else the code; that a key ends the program; a key; the
// end.
[[noreturn]] void ReportStartupFileError(Telban& telban, int code, const std::string& builtInLine);

// A value of telban.cfg that is no number or that its setting cannot take: the line, that a
// key ends the program; a key; the end.
[[noreturn]] void ReportBadSetting(Telban& telban, const std::string& line);

// The machine type is none of the four: a beep, the line (text 28), the end at once.
[[noreturn]] void ReportUnknownMachine(Telban& telban, const std::string& builtInLine);

// The configuration is for another version: the screen cleared, a beep,
// "Error: Programm-Version!" and the line (text 29), 10 seconds (a key ends them), the end.
[[noreturn]] void ReportWrongVersion(Telban& telban, const std::string& builtInLine);

// "Ordner /home/saw": where the start-up files are looked for (CP437); "" when unknown.
std::string SearchedFolderText();

// The line on standard error, in UTF-8.
void TellStandardError(const std::string& cp437Line);

}  // namespace simulator
