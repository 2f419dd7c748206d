#include "simulator/core/run_values.h"

#include <cmath>

#include "common/cp437_text.h"
#include "common/run_error.h"

namespace simulator {

void CheckRunValues(const RunState& run) {
  // A finite value times 0 is a zero, an infinity or NaN gives NaN: the sum of the products is
  // NaN exactly when some value is no finite number, found with one test for all.
  double probe = 0;
  for (const double value :
       {double{run.pass.penX}, double{run.pass.penY}, double{run.segEndX}, double{run.segEndY},
        double{run.pass.pathLength}, double{run.pass.aAngle}, run.polarRadius, run.polarAngle,
        run.pass.aPosition, run.pass.aExpected, double{run.polarDx}, double{run.polarDy}}) {
    probe += value * 0;
  }
  if (std::isnan(probe)) throw common::Overflow(common::Cp437("Zahl außerhalb des Zahlenbereichs"));
}

}  // namespace simulator
