#pragma once
// One whole run of telban, start-up to end, on files written into a private working folder:
// telban.cfg, both texts files and one NC program, each either an example or the fuzz input.
// The run takes the program number from its command line, so it reads the configuration and
// the texts, measures and draws the program, and ends in the end screen.
#include <memory>
#include <string>

#include "fuzz/support/fuzz_console.h"
#include "simulator/core/telban_state.h"

namespace fuzz {

struct TelbanFiles {
  std::string config;
  std::string germanTexts;
  std::string englishTexts;
  std::string programName;  // in the working folder, e.g. "1.CNC"
  std::string program;
};

struct TelbanOutcome {
  int exitStatus = 0;
  bool operatorGone = false;  // the dialogue asked more than FuzzConsole answers
  std::string standardError;  // what the run wrote there (UTF-8)
  std::unique_ptr<FuzzConsole> console;
  std::unique_ptr<simulator::Telban> telban;
};

// The example files: telban.cfg (or `configName`), telban.deu, telban.eng.
TelbanFiles ExampleTelbanFiles(const std::string& configName = "telban.cfg");

// The example files with the example program tests/fixtures/nc/471.CNC as 1.CNC.
TelbanFiles ExampleTelbanFilesWithProgram();

// Writes the files and runs telban with `commandLine`, answered by `op`.
TelbanOutcome RunTelbanOnFiles(const TelbanFiles& files, const std::string& commandLine,
                               const FuzzOperator& op);

// The lines of `text` as telban's files are read (CR LF, LF, a final Ctrl-Z).
int LinesOf(const std::string& text);

// True when the run ended through the overflow report: a number of the program beyond the
// range of its real, which ends the program with status 2.
bool StoppedWithOverflow(const TelbanOutcome& outcome);

// The general rules of every run: a known exit status, a message for a run that could not
// run, a view that maps to the screen.
void CheckTelbanOutcome(const TelbanOutcome& outcome);

}  // namespace fuzz
