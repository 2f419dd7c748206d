#pragma once
// Fitting the view window to the contour after the measuring pass.
#include "simulator/core/telban_state.h"

namespace simulator {

// Reports the contour's width and height (blinking, below the cursor's row), widens the
// extents by the margins, gives them the screen's 4:3 shape about the origin and takes them,
// truncated to whole numbers, as the view window.
void FitViewToContour(Telban& telban);

}  // namespace simulator
