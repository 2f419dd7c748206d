#pragma once
// The view panel: the view window shown on the text screen, with the operator's chance to type
// new limits.
#include <string>

#include "platform/console/console.h"
#include "simulator/core/telban_state.h"

namespace simulator {

// Shows the view window and recomputes the transform, then reads a key: keyYes shows the
// panel again with input for each limit, Escape ends the program, any other key returns. With
// autoPause above 0 it does not wait for a key.
void ShowViewPanel(Telban& telban);

// Prints "? " at the cursor and reads a line: an empty line keeps `current`, any other line
// gives its leading number.
void InputNumber(platform::Console& console, float current, float& result);

}  // namespace simulator
