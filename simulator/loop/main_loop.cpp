#include "simulator/loop/main_loop.h"

#include <string>

#include "common/channels.h"
#include "common/run_error.h"
#include "platform/graphics/graphics_console.h"
#include "simulator/core/run_values.h"
#include "simulator/core/sheet_log.h"
#include "simulator/core/xy_words.h"
#include "simulator/loop/main_loop_polar.h"
#include "simulator/screens/file_error.h"
#include "simulator/screens/finish_run.h"
#include "simulator/screens/folder_listing.h"
#include "simulator/screens/status.h"
#include "simulator/screens/status_keys.h"
#include "simulator/screens/view_panel.h"
#include "simulator/view/view_draw.h"
#include "simulator/view/view_fit.h"
#include "simulator/xy/xy_reader.h"

namespace simulator {

namespace {

constexpr int ANSWER_ROW = 10;
constexpr int ANSWER_COLUMN = 50;
constexpr float STEP_LENGTH_MM = 5;
constexpr float STEP_LENGTH_INCH = 0.19685039f;  // 5 mm

void ShowStartScreen(Telban& telban) {
  platform::GraphicsConsole& console = telban.console;
  console.SetColour(COLOUR_GREY);
  console.Locate(4, 5);
  console.Print(telban.texts[5]);
  console.SetColour(COLOUR_YELLOW);
  console.Print(" - " + telban.config.machineName, true);
  console.SetColour(COLOUR_GREY);
  console.Print(std::string(53, ' ') + "Version " + PROGRAM_VERSION, true);
}

// The file prompt; a known name is shown for 2 seconds and taken. Returns false when the loop
// must start again (after the folder listing).
bool AskForProgram(Telban& telban) {
  platform::GraphicsConsole& console = telban.console;
  RunState& run = telban.run;
  for (;;) {
    console.Locate(ANSWER_ROW, 1);
    console.Print(std::string(80, ' '));
    console.Locate(ANSWER_ROW, 1);
    console.Print(telban.texts[6] + run.programName, true);
    console.Print(telban.texts[7]);
    run.answer.clear();
    if (run.programName.empty()) {
      console.Locate(ANSWER_ROW, ANSWER_COLUMN);
      run.answer = console.ReadLine();
    } else {
      console.Pause(2);
    }
    if (!run.answer.empty() || !run.programName.empty()) break;
  }
  if (!run.answer.empty()) run.programName = run.answer;
  if (KeyMatches(run.answer, telban.keys.keyEnd)) EndProgram(telban);
  if (KeyMatches(run.answer, telban.keys.keyList)) {
    run.programName.clear();
    ShowFolderListing(console, telban.config.ncFolder + "\\", telban.config.ncExtension,
                      telban.config.dirUnsorted == 1);
    console.WaitKey();
    return false;
  }
  console.Locate(ANSWER_ROW, ANSWER_COLUMN);
  console.Print(std::string(29, ' '));
  console.Locate(ANSWER_ROW, ANSWER_COLUMN);
  console.Print(run.programName, true);
  return true;
}

// Opens the program on its channel. A failure goes to the file error report; when that lets
// the operator try another name, returns false and the loop starts again.
bool OpenProgram(Telban& telban, common::Channels& files) {
  RunState& run = telban.run;
  const std::string folder = ProgramFolder(telban);
  const std::string name = folder + run.programName + telban.config.ncExtension;
  try {
    files.OpenInput(PROGRAM_CHANNEL, name);
    return true;
  } catch (const common::RunError& error) {
    const FileFailure failure{FailedFile::NcProgram, error.errorCode(), error.what()};
    OnFileError(telban, failure, folder);
  }
  // The same name would fail again: a program from the command line is not taken again, and
  // the operator is asked for a name even where the drawing pass would not ask.
  if (run.programName == telban.commandProgram) telban.commandProgram.clear();
  run.programName.clear();
  run.measurePass = 1;
  return false;
}

void StartXyPass(Telban& telban) {
  platform::GraphicsConsole& console = telban.console;
  RunState& run = telban.run;
  if (run.measurePass == 0) {
    console.ShowGraphicsScreen();
    run.line.drawColour = COLOUR_GREY;
    DrawAxes(telban);
    // The colour the view panel's prompt left for the first drawing; a repeat comes from the
    // end screen, whose prompt is light red.
    console.SetColour(COLOUR_WHITE);
    ShowViewCorners(telban);
    console.Pause(2);
  } else {
    // Each program is measured on its own, from the origin, not inside the last one's box.
    ViewState& view = telban.view;
    view.extentMinX = 0;
    view.extentMaxX = 0;
    view.extentMinY = 0;
    view.extentMaxY = 0;
    console.Clear();
    console.Locate(12, 20);
    console.Print(telban.texts[31]);
  }
  // The axes leave the pen at their last point; the program is drawn from the origin.
  run.pass.penX = 0;
  run.pass.penY = 0;
}

// Between lines of the drawing pass: Escape breaks off after this line; a blank, single-step
// mode or a pending message show the status rows and wait; otherwise rows 1 and 30 are blanked.
void CheckKeys(Telban& telban) {
  platform::GraphicsConsole& console = telban.console;
  RunState& run = telban.run;
  const std::string key = console.PollKey();
  if (key == platform::KEY_ESCAPE) {
    run.aborted = 1;
  } else if (key == " " || run.pass.stepKey == " " || !run.line.statusMessage.empty()) {
    ShowBlockStatus(telban);
  } else {
    BlankStatusRows(telban);
  }
}

}  // namespace

std::string ProgramFolder(const Telban& telban) {
  if (!telban.commandFolder.empty()) return telban.commandFolder;
  return telban.config.ncFolder + "\\";
}

void ResetRunState(Telban& telban) {
  telban.run.pass = PassState{telban.config.inchUnits == 0 ? STEP_LENGTH_MM : STEP_LENGTH_INCH};
}

void ReadProgramLine(Telban& telban, common::Channels& files) {
  RunState& run = telban.run;
  try {
    run.ncLine = files.ReadLineView(PROGRAM_CHANNEL);
  } catch (const common::RunError& error) {
    OnFileError(telban, FileFailure{FailedFile::Other, error.errorCode(), error.what()},
                ProgramFolder(telban));
  }
  run.pass.lineCount += 1;
  run.pass.byteCount += static_cast<std::int32_t>(run.ncLine.size()) + 2;
}

namespace {

void HandleXyLine(Telban& telban, common::Channels& files) {
  RunState& run = telban.run;
  run.line = {};
  ReadProgramLine(telban, files);
  // Once the header has ended, nothing sets it back: the word need not be looked for again.
  if (run.pass.inHeader != 0 && ContainsText(run.ncLine, telban.config.headerEndWord)) {
    run.pass.inHeader = 0;
  }
  if (run.measurePass == 0) CheckKeys(telban);
  ReadXyLine(telban);
  CheckRunValues(run);
  LogLineDone(telban);
}

// The measuring pass (extents only, then the view panel) or the drawing pass (then the end
// screen). Returns to the loop start.
void RunXyPass(Telban& telban, common::Channels& files) {
  RunState& run = telban.run;
  ResetRunState(telban);
  StartXyPass(telban);
  while (!files.AtEnd(PROGRAM_CHANNEL) && run.aborted == 0) HandleXyLine(telban, files);
  telban.console.SetColour(COLOUR_GREY);
  if (run.measurePass == 0) {
    FinishRun(telban, files);
    return;
  }
  FitViewToContour(telban);
  ShowViewPanel(telban);
  files.Close(PROGRAM_CHANNEL);
  run.measurePass = 0;
}

// A number of the program beyond its range ends the program through the file error report,
// as DOS's overflow did, naming the program and its line.
[[noreturn]] void ReportOverflow(Telban& telban, const common::Channels& files,
                                 const common::RunError& error) {
  const std::string place =
      files.Name(PROGRAM_CHANNEL) + ", Zeile " + std::to_string(files.LineNumber(PROGRAM_CHANNEL));
  OnFileError(telban,
              FileFailure{FailedFile::Other, common::ERROR_OVERFLOW,
                          std::string(error.what()) + " in " + place},
              ProgramFolder(telban));
  throw ProgramEnd{EXIT_CANNOT_RUN};
}

// One round of the loop, from its start to the point where it starts again.
void RunLoopOnce(Telban& telban, common::Channels& files) {
  platform::GraphicsConsole& console = telban.console;
  RunState& run = telban.run;
  console.ShowTextScreen();
  console.Clear();
  if (!telban.commandProgram.empty()) run.programName = telban.commandProgram;
  if (run.measurePass == 1) {
    ShowStartScreen(telban);
    if (!AskForProgram(telban)) return;
  }
  if (!OpenProgram(telban, files)) return;
  try {
    if (telban.config.machineCode == MACHINE_BRESKAL) {
      ShowViewPanel(telban);
      RunPolarPass(telban, files);
    } else {
      RunXyPass(telban, files);
    }
  } catch (const common::RunError& error) {
    if (error.errorCode() != common::ERROR_OVERFLOW) throw;
    ReportOverflow(telban, files, error);
  }
}

}  // namespace

void RunMainLoop(Telban& telban) {
  common::Channels files;
  for (;;) RunLoopOnce(telban, files);
}

}  // namespace simulator
