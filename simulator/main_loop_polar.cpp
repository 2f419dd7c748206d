#include "simulator/main_loop_polar.h"

#include "platform/graphics/graphics_console.h"
#include "simulator/main_loop.h"
#include "simulator/status.h"
#include "simulator/view_draw.h"

namespace simulator {

// The polar block reader and its rotary axis checks are not built yet: say so plainly rather
// than draw a polar program wrongly.
void RunPolarPass(Telban& telban, common::Channels& files) {
  files.CloseAll();
  platform::GraphicsConsole& console = *telban.console;
  console.Clear();
  console.Beep();
  console.SetColour(COLOUR_RED);
  console.Print("Die Polarmaschine " + telban.config.machineName +
                    " wird in dieser Version noch nicht simuliert.",
                true);
  console.SetColour(COLOUR_GREY);
  WaitStepKey(telban);
  throw ProgramEnd{EXIT_CANNOT_RUN};
}

}  // namespace simulator
