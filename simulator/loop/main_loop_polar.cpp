#include "simulator/loop/main_loop_polar.h"

#include <string>

#include "platform/graphics/graphics_console.h"
#include "simulator/core/run_values.h"
#include "simulator/core/sheet_log.h"
#include "simulator/loop/main_loop.h"
#include "simulator/polar/polar_block.h"
#include "simulator/polar/polar_header.h"
#include "simulator/polar/polar_move.h"
#include "simulator/screens/finish_run.h"
#include "simulator/screens/status.h"
#include "simulator/view/view_draw.h"

namespace simulator {

namespace {

void StartPolarLine(Telban& telban) {
  BlankMessageRow(telban);
  telban.run.line = {};
}

// After the move: Escape breaks off after this block; a blank, single-step mode or a finding
// show the status rows and wait.
void CheckPolarKeys(Telban& telban) {
  RunState& run = telban.run;
  const std::string key = telban.console.PollKey();
  if (key == platform::KEY_ESCAPE) {
    run.aborted = 1;
  } else if (key == " " || run.pass.stepKey == " " || !run.line.statusMessage.empty()) {
    ShowBlockStatus(telban);
  }
}

void HandlePolarLine(Telban& telban, common::Channels& files) {
  RunState& run = telban.run;
  StartPolarLine(telban);
  ReadProgramLine(telban, files);
  if (run.pass.inHeader == 1) {
    ReadPolarHeaderLine(telban);
    CheckRunValues(run);
    return;
  }
  ReadPolarBlock(telban);
  CheckRunValues(run);
  LogLineDone(telban);  // before the status rows take the block's message
  CheckPolarKeys(telban);
  TakePolarEndValues(run);
}

}  // namespace

void RunPolarPass(Telban& telban, common::Channels& files) {
  RunState& run = telban.run;
  ResetRunState(telban);
  while (!files.AtEnd(PROGRAM_CHANNEL) && run.aborted == 0) HandlePolarLine(telban, files);
  telban.console.SetColour(COLOUR_GREY);
  FinishRun(telban, files);
}

}  // namespace simulator
