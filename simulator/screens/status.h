#pragma once
// The status rows of the graphics screen while stepping block by block, and the wait for a key.
#include "simulator/core/telban_state.h"

namespace simulator {

// Row 1: text 27, or the pending message once (in light red); rows 29 and 30: the block just
// read. Then waits for a key (WaitStepKey).
void ShowBlockStatus(Telban& telban);

// Between blocks of the drawing pass that show no status: blanks row 1 to column 40 and row
// 30 to column 79 (XY machines), as the DOS loop did before every block. Skipped where it
// would change nothing: the same blanks are still there, untouched by print or drawing.
void BlankStatusRows(Telban& telban);
// The same for the polar machine before every line: row 1 to column 70.
void BlankMessageRow(Telban& telban);

// Waits for one key into stepKey; Escape sets `aborted` and leaves stepKey empty.
void WaitStepKey(Telban& telban);

}  // namespace simulator
