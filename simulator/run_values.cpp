/*
 * Throws an overflow error when one of the run's checked coordinates, lengths or angles is
 * infinite or NaN.
 */
#include "simulator/run_values.h"

#include <cmath>

#include "common/run_error.h"

namespace simulator {

void CheckRunValues(const RunState& run) {
  for (const double value :
       {double{run.penX}, double{run.penY}, double{run.segEndX}, double{run.segEndY},
        double{run.pathLength}, double{run.aAngle}, run.polarRadius, run.polarAngle, run.aPosition,
        run.aExpected, double{run.polarDx}, double{run.polarDy}}) {
    if (!std::isfinite(value)) {
      // The literal is split because the e would otherwise be read as another digit of the hex
      // escape.
      throw common::Overflow(
          "Zahl au\xe1"
          "erhalb des Zahlenbereichs");
    }
  }
}

}  // namespace simulator
