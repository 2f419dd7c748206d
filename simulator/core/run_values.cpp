/*
 * Stops the run when a position, length or angle in the run state has become infinite or not a
 * number.
 */
#include "simulator/core/run_values.h"

#include <cmath>

#include "common/cp437_text.h"
#include "common/run_error.h"

namespace simulator {

void CheckRunValues(const RunState& run) {
  // Every value tested, the results joined without a branch each.
  bool finite = true;
  // The double{} casts give the list one element type; widening a float keeps an infinity
  // infinite.
  for (const double value :
       {double{run.pass.penX}, double{run.pass.penY}, double{run.segEndX}, double{run.segEndY},
        double{run.pass.pathLength}, double{run.pass.aAngle}, run.polarRadius, run.polarAngle,
        run.pass.aPosition, run.pass.aExpected, double{run.polarDx}, double{run.polarDy}}) {
    finite &= std::isfinite(value);
  }
  if (!finite) throw common::Overflow(common::Cp437("Zahl außerhalb des Zahlenbereichs"));
}

}  // namespace simulator
