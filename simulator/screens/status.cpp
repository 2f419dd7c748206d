#include "simulator/screens/status.h"

#include <cmath>
#include <string>

#include "common/number_text.h"
#include "platform/graphics/graphics_console.h"
#include "simulator/view/view_draw.h"

namespace simulator {

namespace {

const char* const POLAR_BLOCK_TEMPLATE = "Satz:#### dx:+##.## dy:+##.## Xa:+####.## Ya:+####.##";
constexpr std::size_t POLAR_LINE_SHOWN = 25;
constexpr std::size_t ROW_COLUMNS = 80;
constexpr std::size_t BLANKED_COLUMNS = 79;

// The blankings between blocks, by the rows and columns they clear.
constexpr int XY_ROWS_BLANKED = 1;    // row 1 to column 40, row 30 to column 79
constexpr int POLAR_ROW_BLANKED = 2;  // row 1 to column 70
constexpr std::size_t XY_MESSAGE_COLUMNS = 40;
constexpr std::size_t POLAR_MESSAGE_COLUMNS = 70;  // columns 72 on keep the percentage

// Writes a status row whole: `text` over 79 blanks, in one print. The cursor stays after the
// text, as it would after blanking the row and printing the text.
void PrintStatusRow(platform::GraphicsConsole& console, int row, const std::string& text) {
  console.Locate(row, 1);
  if (text.size() >= BLANKED_COLUMNS) {
    console.Print(text);
    return;
  }
  console.Print(text + std::string(BLANKED_COLUMNS - text.size(), ' '));
  console.Locate(row, static_cast<int>(text.size()) + 1);
}

// True when blanking would leave the screen exactly as it is: the same rows were blanked
// last, nothing has been printed since, nothing drawn over them, and colour and cursor are
// where the blanking leaves them.
bool AlreadyBlank(const Telban& telban, int rows, int cursorRow, int cursorCol) {
  const BlankRowsState& state = telban.run.blankRows;
  const platform::TextScreen& screen = telban.console.screen();
  return state.blanked == rows && !state.drawnOver && state.screenVersion == screen.version() &&
         state.colour == screen.colour() && screen.cursorRow() == cursorRow &&
         screen.cursorCol() == cursorCol;
}

void NoteBlank(Telban& telban, int rows) {
  const platform::TextScreen& screen = telban.console.screen();
  telban.run.blankRows = BlankRowsState{rows, screen.version(), screen.colour(), false};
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
  // Cut at the end of the row: a line running on past row 30 would scroll the picture up.
  PrintStatusRow(console, 29, ("\"" + run.ncLine + "\"").substr(0, ROW_COLUMNS));
  PrintStatusRow(console, 30, "A akt.: " + common::PrintedNumber(run.pass.aAngle));
}

void ShowPolarBlockRows(Telban& telban) {
  platform::GraphicsConsole& console = telban.console;
  const RunState& run = telban.run;
  console.SetColour(COLOUR_GREY);
  PrintStatusRow(
      console, 29,
      common::TemplateNumberText(telban.texts[35],
                                 {run.polarRadius, 270 - run.polarAngle, run.pass.aPosition,
                                  run.pass.aExpected, run.pass.aPosition - run.pass.aExpected}));
  const double angle = run.polarAngle * DEG_TO_RAD;
  const double positionX = run.polarRadius * std::cos(angle);
  const double positionY = run.polarRadius * std::sin(angle);
  PrintStatusRow(
      console, 30,
      common::TemplateNumberText(POLAR_BLOCK_TEMPLATE, {run.pass.lineCount, run.polarDx,
                                                        run.polarDy, positionX, positionY}));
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

void BlankStatusRows(Telban& telban) {
  if (AlreadyBlank(telban, XY_ROWS_BLANKED, 30, static_cast<int>(BLANKED_COLUMNS) + 1)) return;
  platform::GraphicsConsole& console = telban.console;
  console.Locate(1, 1);
  console.Print(std::string(XY_MESSAGE_COLUMNS, ' '));
  console.Locate(30, 1);
  console.Print(std::string(BLANKED_COLUMNS, ' '));
  NoteBlank(telban, XY_ROWS_BLANKED);
}

void BlankMessageRow(Telban& telban) {
  if (AlreadyBlank(telban, POLAR_ROW_BLANKED, 1, static_cast<int>(POLAR_MESSAGE_COLUMNS) + 1)) {
    return;
  }
  platform::GraphicsConsole& console = telban.console;
  console.Locate(1, 1);
  console.Print(std::string(POLAR_MESSAGE_COLUMNS, ' '));
  NoteBlank(telban, POLAR_ROW_BLANKED);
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
