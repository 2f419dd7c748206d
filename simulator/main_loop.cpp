#include "simulator/main_loop.h"

namespace simulator {

// Replaced by the real loop; until then the program ends at once.
void RunMainLoop(Telban&) { throw ProgramEnd{2}; }

}  // namespace simulator
