#pragma once
// The findings of the polar machine's block reader: A and C words of value 0, the percentage
// setting of an M word, and the three check words compared with the simulator's own path
// length, radius and table angle.
#include <string>

#include "common/cp437_text.h"
#include "simulator/core/telban_state.h"

namespace simulator {

// The message of an A word of value 0 (CP437), which the machine takes as a full turn.
inline const std::string A_FULL_TURN_MESSAGE = common::Cp437("Fehler: Achse A dreht 360°");

// Puts `message` on status row 1 for this block (replacing an earlier one of the same block)
// and marks the program start as one with findings.
void ReportFinding(RunState& run, const std::string& message);

// Called when the block has a C word (A word): a value of 0 beeps, switches the run to single
// steps, reports text 15 (the full-turn message) and sets errorSeen.
void CheckCWordZero(Telban& telban);
void CheckAWordZero(Telban& telban);

// A block with "M": the three characters behind the first M, when 700 .. 800, set saPercent
// to 0 .. 100; "SA%=" and saPercent are shown at row 1, column 72 either way.
void ShowPercentSetting(Telban& telban);

// The check words, each called when its word is in the block, with the values at the start of
// the block. A difference beyond the tolerance beeps and reports text 17 (length) or text 18
// with the difference (radius, angle).
void CheckLengthWord(Telban& telban);
void CheckRadiusWord(Telban& telban);
void CheckAngleWord(Telban& telban);

}  // namespace simulator
