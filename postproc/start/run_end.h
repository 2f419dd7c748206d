#pragma once
// How a run of pravix ends for its caller, whichever way it stopped: the exit status and the
// message that ends it. A stop discards every output the run opened.
#include <functional>
#include <string>

#include "postproc/start/pravix_run.h"

namespace postproc {

struct RunEnd {
  int status = 1;
  std::string stopMessage;  // CP437; empty when the program was written
};

RunEnd RunToEnd(Pravix& p, const std::function<RunOutcome()>& run);

}  // namespace postproc
