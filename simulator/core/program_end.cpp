/*
 * Throws instead of exiting, so destructors run while the stack unwinds.
 */
#include "simulator/core/program_end.h"

namespace simulator {

void EndProgram(const Telban& telban) {
  throw ProgramEnd{telban.run.findingsSeen != 0 ? EXIT_FINDINGS : EXIT_NORMAL};
}

}  // namespace simulator
