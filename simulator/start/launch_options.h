#pragma once
// The options of telban that DOS did not have, all beginning with "--". They are taken out of
// the command line before the start-up reads it:
//   --render FILE   no window: the screens go to standard output, the last one to FILE
//                   (.png, or .svg or .pdf in vectors)
//   --script FILE   render mode: the keys and typed lines ("-" reads standard input)
//   --sheet FILE    no window and no questions: the program's job sheet to print, .pdf or .svg
//   --scale N       window: pixels per screen pixel (1 to 8; without it, and when N does
//                   not fit, the largest scale whose window fits the display)
//   --help          the options
//   --version       the version
#include <string>
#include <vector>

namespace simulator {

struct LaunchOptions {
  bool render = false;
  std::string renderFile;
  bool script = false;
  std::string scriptFile;
  bool sheet = false;
  std::string sheetFile;
  int scale = 0;  // 0: the largest that fits the display
  bool help = false;
  bool version = false;
  std::string commandLine;  // the rest, words joined by one blank
  std::string error;        // CP437 message for a misspelt option; empty when all is well
};

LaunchOptions ReadLaunchOptions(const std::vector<std::string>& args);

// The --help text and the --version text (CP437, lines ending in "\n").
std::string LaunchOptionsHelp();
std::string VersionReport();

}  // namespace simulator
