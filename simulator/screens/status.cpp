#include "simulator/screens/status.h"

#include <cmath>
#include <string>

#include "common/number_text.h"
#include "platform/graphics/graphics_console.h"
#include "simulator/view/view_draw.h"

namespace simulator {

namespace {

const std::string BLANK_ROW(79, ' ');
const char* const POLAR_BLOCK_TEMPLATE = "Satz:#### dx:+##.## dy:+##.## Xa:+####.## Ya:+####.##";
constexpr std::size_t POLAR_LINE_SHOWN = 25;
constexpr std::size_t ROW_COLUMNS = 80;

// Blanks 79 columns of `row` and leaves the cursor at its start.
void ClearStatusRow(platform::GraphicsConsole& console, int row) {
  console.Locate(row, 1);
  console.Print(BLANK_ROW);
  console.Locate(row, 1);
}

void ShowMessageRow(Telban& telban) {
  platform::GraphicsConsole& console = telban.console;
  RunState& run = telban.run;
  console.Locate(1, 1);
  if (run.line.statusMessage.empty()) {
    console.SetColour(COLOUR_WHITE);
    console.Print(telban.texts[27]);
    return;
  }
  // A message means the run found something; the exit status says so.
  run.findingsSeen = 1;
  console.SetColour(COLOUR_LIGHT_RED);
  console.Print(run.line.statusMessage);
  run.line.statusMessage.clear();
}

void ShowXyBlockRows(Telban& telban) {
  platform::GraphicsConsole& console = telban.console;
  const RunState& run = telban.run;
  console.SetColour(COLOUR_GREY);
  ClearStatusRow(console, 29);
  // Cut at the end of the row: a line running on past row 30 would scroll the picture up.
  console.Print(("\"" + run.ncLine + "\"").substr(0, ROW_COLUMNS));
  ClearStatusRow(console, 30);
  console.Print("A akt.: " + common::PrintedNumber(run.pass.aAngle));
}

void ShowPolarBlockRows(Telban& telban) {
  platform::GraphicsConsole& console = telban.console;
  const RunState& run = telban.run;
  console.SetColour(COLOUR_GREY);
  ClearStatusRow(console, 29);
  console.Print(common::TemplateNumberText(
      telban.texts[35], {run.polarRadius, 270 - run.polarAngle, run.pass.aPosition,
                         run.pass.aExpected, run.pass.aPosition - run.pass.aExpected}));
  ClearStatusRow(console, 30);
  const double angle = run.polarAngle * DEG_TO_RAD;
  const double positionX = run.polarRadius * std::cos(angle);
  const double positionY = run.polarRadius * std::sin(angle);
  console.Print(common::TemplateNumberText(
      POLAR_BLOCK_TEMPLATE, {run.pass.lineCount, run.polarDx, run.polarDy, positionX, positionY}));
  console.SetColour(COLOUR_PATH);
  console.Print(" " + run.ncLine.substr(0, POLAR_LINE_SHOWN));
  console.SetColour(COLOUR_GREY);
}

}  // namespace

void ShowBlockStatus(Telban& telban) {
  ShowMessageRow(telban);
  if (telban.config.machineCode >= MACHINE_BRESKAL) {
    ShowPolarBlockRows(telban);
  } else {
    ShowXyBlockRows(telban);
  }
  WaitStepKey(telban);
}

void WaitStepKey(Telban& telban) {
  RunState& run = telban.run;
  run.pass.stepKey = telban.console.WaitKey();
  if (run.pass.stepKey == platform::KEY_ESCAPE) {
    run.aborted = 1;
    run.pass.stepKey.clear();
  }
}

}  // namespace simulator
