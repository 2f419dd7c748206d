#pragma once
// The values a block leaves behind must stay within the range of their reals. DOS stopped with
// an overflow (error 6) where one left it; here an infinity would pass on into the trace, the
// view and the report, and turn into "not a number" there.
#include "simulator/core/telban_state.h"

namespace simulator {

// Throws common::Overflow when the pen, the path length, the axis angle or a position of the
// polar machine is no finite number any more.
void CheckRunValues(const RunState& run);

}  // namespace simulator
