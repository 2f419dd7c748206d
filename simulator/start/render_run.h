#pragma once
// telban --render: the whole program without a window, its screens on `out`, the last one as
// a picture.
#include <ostream>

#include "simulator/start/launch_options.h"

namespace simulator {

// Runs telban with the render console; messages about the run itself go to `err`. Returns the
// exit status (2 also when the script cannot be read, the script does not answer a question,
// or the picture cannot be written: checked before the run and when it is written, the cause
// named). The picture is put in place by the durable write of common/durable_output.h.
int RunRendered(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace simulator
