#pragma once
// The status rows of the graphics screen while stepping block by block, and the wait for a key.
#include "simulator/core/telban_state.h"

namespace simulator {

// Row 1: text 27, or the pending message once (in light red); rows 29 and 30: the block just
// read. Then waits for a key (WaitStepKey).
void ShowBlockStatus(Telban& telban);

// Waits for one key into stepKey; Escape sets `aborted` and leaves stepKey empty.
void WaitStepKey(Telban& telban);

}  // namespace simulator
