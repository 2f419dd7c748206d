/*
 * Runs the simulator inside the calling process on a given set of files and gathers what is needed
 * to judge the run. RunTelbanOnFiles enters the working folder before it writes, because the file
 * names are relative, then lets the program run against the given operator. Exit status, error
 * text, console and simulator state come back in one outcome, which the checks read after the run
 * has ended.
 */
#include "fuzz/support/telban_run.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "common/channels.h"
#include "common/cp437.h"
#include "common/run_error.h"
#include "fuzz/support/example_files.h"
#include "fuzz/support/rules.h"
#include "simulator/core/program_end.h"
#include "simulator/start/telban_start.h"
#include "tests/support/temp_folder.h"

namespace fuzz {

namespace {

// The process works in a folder of its own, made at the first run and removed when the
// process ends normally: telban reads its files from the current folder.
void EnterWorkFolder() {
  // One that cannot be made or entered throws, which ends the run as a finding.
  static const test_support::CurrentFolder folder("saw-fuzz");
}

// Binary mode keeps the bytes of a fuzz input exactly as given; truncation replaces what an
// earlier run left under the same name.
void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
  Require(out.good(), "the run's file is written", name);
}

// Standard error goes into `capture` while it lives.
class ErrorCapture {
 public:
  explicit ErrorCapture(std::ostringstream& capture)
      : previous_(std::cerr.rdbuf(capture.rdbuf())) {}
  // Restoring here also covers a run left by an exception; the capturing stream must outlive this
  // object.
  ~ErrorCapture() { std::cerr.rdbuf(previous_); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

 private:
  std::streambuf* previous_ = nullptr;
};

// The screen as it stands, trailing blanks cut, for a finding's report.
std::string ScreenText(const FuzzConsole& console) {
  std::string text;
  for (int row = 1; row <= console.screen().rows(); ++row) {
    std::string line = console.screen().RowText(row);
    // In an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole row goes;
    // "AB  " gives 1 and is cut from 2.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

}  // namespace

TelbanFiles ExampleTelbanFiles(const std::string& configName) {
  TelbanFiles files;
  files.config = ExampleText(configName);
  files.germanTexts = ExampleText("telban.deu");
  files.englishTexts = ExampleText("telban.eng");
  return files;
}

TelbanFiles ExampleTelbanFilesWithProgram() {
  TelbanFiles files = ExampleTelbanFiles();
  files.programName = "1.CNC";
  files.program = SourceText("tests/fixtures/nc/471.CNC");
  return files;
}

TelbanOutcome RunTelbanOnFiles(const TelbanFiles& files, const std::string& commandLine,
                               const FuzzOperator& op) {
  EnterWorkFolder();
  WriteFile("telban.cfg", files.config);
  WriteFile("telban.deu", files.germanTexts);
  WriteFile("telban.eng", files.englishTexts);
  if (!files.programName.empty()) WriteFile(files.programName, files.program);

  TelbanOutcome outcome;
  outcome.console = std::make_unique<FuzzConsole>(op);
  // Both objects live on the heap, so moving the outcome leaves their addresses unchanged; being
  // declared after the console, the simulator is destroyed before it.
  outcome.telban = std::make_unique<simulator::Telban>(*outcome.console);
  std::ostringstream errors;
  {
    ErrorCapture capture(errors);
    try {
      outcome.exitStatus = simulator::RunTelban(*outcome.telban, commandLine);
    } catch (const OperatorGone&) {
      // The throw skips the assignment, so exitStatus keeps its initial 0 and says nothing about
      // this run; other exceptions go on to the caller.
      outcome.operatorGone = true;
    }
  }
  outcome.standardError = errors.str();
  return outcome;
}

int LinesOf(const std::string& text) {
  common::Channels channels;
  channels.OpenInputText(1, "COUNT", text);
  int lines = 0;
  while (!channels.AtEnd(1)) {
    channels.ReadLine(1);
    ++lines;
  }
  return lines;
}

bool StoppedWithOverflow(const TelbanOutcome& outcome) {
  // Taken from the error type itself and converted, since standardError holds UTF-8; the substring
  // search allows other text around it.
  const std::string overflow = common::Cp437ToUtf8(common::Overflow("").what());
  return outcome.exitStatus == simulator::EXIT_CANNOT_RUN &&
         outcome.standardError.find(overflow) != std::string::npos;
}

void CheckTelbanOutcome(const TelbanOutcome& outcome) {
  if (outcome.operatorGone) return;
  const int status = outcome.exitStatus;
  Require(status == simulator::EXIT_NORMAL || status == simulator::EXIT_FINDINGS ||
              status == simulator::EXIT_CANNOT_RUN,
          "the exit status is 0, 1 or 2", std::to_string(status));
  if (status == simulator::EXIT_CANNOT_RUN) {
    Require(!outcome.standardError.empty(), "a run that could not run says why on stderr",
            ScreenText(*outcome.console));
    return;
  }
  const simulator::ViewState& view = outcome.telban->view;
  // The finite test is needed besides the zero test, because NaN != 0 is true.
  Require(std::isfinite(view.unitsPerPixelX) && view.unitsPerPixelX != 0 &&
              std::isfinite(view.unitsPerPixelY) && view.unitsPerPixelY != 0,
          "the view maps to the screen");
}

}  // namespace fuzz
