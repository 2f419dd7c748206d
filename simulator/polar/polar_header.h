#pragma once
// The header of a polar program: its start radius and start angle, and the line that ends it.
#include "simulator/core/telban_state.h"

namespace simulator {

// Interprets `ncLine` as a header line: the rest of the line behind startRadiusWord or
// startAngleWord is that start value. The line with headerEndWord ends the header: missing
// start values are asked for (both), the machine position is set from them, and the graphics
// screen opens with the axes, the machine's circles and the view corners.
void ReadPolarHeaderLine(Telban& telban);

}  // namespace simulator
