#pragma once
// The pass of the polar machine (machine code 10): a header of start values, then every line a
// block drawn about the rotation centre with the rotary axis checked.
#include "common/channels.h"
#include "simulator/core/telban_state.h"

namespace simulator {

// Runs the polar pass over the program open on channel 1 and ends in the end screen; returns
// when the operator asks for the program again.
void RunPolarPass(Telban& telban, common::Channels& files);

}  // namespace simulator
