#include "simulator/screens/finish_run.h"

#include <string>

#include "common/number_text.h"
#include "platform/graphics/graphics_console.h"
#include "simulator/core/program_end.h"
#include "simulator/screens/status_keys.h"
#include "simulator/view/view_draw.h"

namespace simulator {

namespace {

const std::string BLANK_ROW(79, ' ');
const std::string TOP_ROW_BLANKS(80, ' ');

// The rows 29 and 30 of a complete run: the error warning and the summary. A polar program
// without its header end is still on the text screen of 25 rows: its last two rows take them.
void ShowRunSummary(Telban& telban) {
  platform::GraphicsConsole& console = telban.console;
  RunState& run = telban.run;
  const int summaryRow = console.screen().rows();
  const int warningRow = summaryRow - 1;
  run.pass.byteCount += 1;
  console.Locate(warningRow, 1);
  console.Print(BLANK_ROW);
  if (run.pass.errorSeen != 0) {
    run.findingsSeen = 1;
    console.Beep();
    console.Locate(warningRow, 1);
    console.SetColour(COLOUR_LIGHT_RED);
    console.Print(telban.texts[21]);
  }
  console.Locate(summaryRow, 1);
  console.Print(BLANK_ROW);
  console.Locate(summaryRow, 1);
  console.SetColour(COLOUR_GREY);
  const float path =
      telban.config.inchUnits == 0 ? run.pass.pathLength / 1000 : run.pass.pathLength;
  console.Print(common::TemplateNumberText(
      telban.texts[22],
      {static_cast<double>(run.pass.byteCount), run.pass.lineCount, run.pass.markCount, path}));
}

std::string ReadEndKey(Telban& telban) {
  platform::GraphicsConsole& console = telban.console;
  const int autoPause = telban.config.autoPause;
  if (autoPause > 0) console.Pause(autoPause);
  const std::string key = console.PollKey();
  if (key.empty() && autoPause <= 0) return console.WaitKey();
  return key;
}

}  // namespace

void FinishRun(Telban& telban, common::Channels& files) {
  platform::GraphicsConsole& console = telban.console;
  RunState& run = telban.run;
  std::string title;
  if (run.aborted == 1) {
    run.aborted = 0;
    title = telban.texts[20];
  } else {
    ShowRunSummary(telban);
    title = telban.texts[34];
  }
  files.CloseAll();

  // The hint or message of the last step must not show through behind a shorter title.
  console.Locate(1, 1);
  console.SetColour(COLOUR_WHITE);
  console.Print(TOP_ROW_BLANKS);
  console.Locate(1, 1);
  console.Print(title);
  console.Locate(1, 1);
  console.Print(common::TemplateNumberText(telban.texts[36],
                                           {telban.view.contourWidth, telban.view.contourHeight}));
  const std::string& prompt = telban.texts[23];
  console.SetColour(COLOUR_LIGHT_RED);
  console.Locate(1, 80 - static_cast<int>(prompt.size()));
  console.Print(prompt);

  const std::string key = ReadEndKey(telban);
  if (KeyMatches(key, telban.keys.keyRepeat)) return;
  EndProgram(telban);
}

}  // namespace simulator
