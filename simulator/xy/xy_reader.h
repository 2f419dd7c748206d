#pragma once
// The block reader of the XY dialect that pravix writes: "G1" straight and "G2"/"G3" arc blocks
// with incremental X, Y (I, J) and a head turn A, marks, move-mode and highlight words.
#include "simulator/core/telban_state.h"

namespace simulator {

// Interprets `ncLine`: move-mode and highlight words, an arc block, a straight block (a line
// whose X and Y are both 0 stops there) and a mark. The moves go to the tracing.
void ReadXyLine(Telban& telban);

// Turns aAngle by `change` degrees, with one correction into 0 .. 360.
void TurnAxis(RunState& run, float change);

}  // namespace simulator
