/*
 * Shows the limits of the view window and lets the operator change them. Each pass of the loop
 * prints the limits, with input while editView is 1, computes the transform and then reads a key.
 * keyYes sets editView and starts another pass; a key that is neither keyYes nor Escape clears it,
 * so the next call begins without input.
 */
#include "simulator/screens/view_panel.h"

#include "common/leading_number.h"
#include "common/number_text.h"
#include "platform/graphics/graphics_console.h"
#include "simulator/core/program_end.h"
#include "simulator/screens/status_keys.h"
#include "simulator/view/view_draw.h"
#include "simulator/view/view_transform.h"

namespace simulator {

namespace {

// One limit on its row: its label and value, and in edit mode the operator's new value.
void ShowLimit(Telban& telban, int row, int textIndex, float& limit) {
  platform::GraphicsConsole& console = telban.console;
  console.Locate(row, 20);
  console.Print(telban.texts[textIndex] + " " + common::PrintedNumber(limit));
  // The same variable can serve as both arguments, because InputNumber takes the current value by
  // copy.
  if (telban.view.editView == 1) InputNumber(console, limit, limit);
}

std::string ReadPanelKey(Telban& telban) {
  platform::GraphicsConsole& console = telban.console;
  // A poll can give an empty key, which matches nothing, so the panel then returns without an
  // operator.
  if (telban.config.autoPause > 0) return console.PollKey();
  return console.WaitKey();
}

}  // namespace

void ShowViewPanel(Telban& telban) {
  platform::GraphicsConsole& console = telban.console;
  ViewState& view = telban.view;
  for (;;) {
    console.SetColour(COLOUR_GREY);
    ShowLimit(telban, 20, 9, view.viewLeft);
    ShowLimit(telban, 21, 10, view.viewRight);
    ShowLimit(telban, 22, 11, view.viewBottom);
    // Must follow the three inputs, so that the transform is computed from the values just typed;
    // the top limit below is shown but never asked for.
    ComputeViewTransform(view, telban.config.inchUnits);
    console.Locate(23, 20);
    console.Print(telban.texts[12] + " " + common::PrintedNumber(view.viewTop));
    console.Locate(25, 20);
    console.SetColour(COLOUR_WHITE);
    console.Print(telban.texts[13]);

    const std::string key = ReadPanelKey(telban);
    // keyYes shows the panel again, now asking for each limit (and may be pressed again).
    if (KeyMatches(key, telban.keys.keyYes)) {
      view.editView = 1;
      continue;
    }
    if (key == platform::KEY_ESCAPE) EndProgram(telban);
    view.editView = 0;
    return;
  }
}

void InputNumber(platform::Console& console, float current, float& result) {
  console.Print("? ");
  const std::string line = console.ReadLine();
  result = line.empty() ? current : static_cast<float>(common::LeadingNumber(line));
}

}  // namespace simulator
