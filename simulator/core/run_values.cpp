#include "simulator/core/run_values.h"

#include <cmath>

#include "common/run_error.h"

namespace simulator {

void CheckRunValues(const RunState& run) {
  for (const double value :
       {double{run.pass.penX}, double{run.pass.penY}, double{run.segEndX}, double{run.segEndY},
        double{run.pass.pathLength}, double{run.pass.aAngle}, run.polarRadius, run.polarAngle,
        run.pass.aPosition, run.pass.aExpected, double{run.polarDx}, double{run.polarDy}}) {
    if (!std::isfinite(value)) {
      throw common::Overflow(
          "Zahl au\xe1"
          "erhalb des Zahlenbereichs");
    }
  }
}

}  // namespace simulator
