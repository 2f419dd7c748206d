#pragma once
// telban --render: the whole program without a window, its screens on `out`, the last one as
// a picture.
#include <ostream>

#include "simulator/start/launch_options.h"

namespace simulator {

// Runs telban with the render console; messages about the run itself go to `err`. Returns the
// exit status (2 also when the script cannot be read, the script does not answer a question,
// or the picture cannot be written). The picture replaces an existing file only when it is
// written whole; Ctrl-C ends the program as the signal does, and never in the middle of it.
int RunRendered(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace simulator
