#pragma once
// The block reader of the polar machine: a radial move X, a table turn C, an axis turn A,
// marks, move-mode words, the percentage setting M and the check words, then the move.
#include "simulator/core/telban_state.h"

namespace simulator {

// Interprets `ncLine` as a block, in this order: X, C (zero check), A (zero check), the mark
// (its value becomes aWord), the alert mark, the move-mode words, M, the length, radius and
// angle checks; then TracePolarMove. Every line is a block, whatever it holds.
void ReadPolarBlock(Telban& telban);

}  // namespace simulator
