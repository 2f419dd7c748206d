#pragma once
// telban --sheet: the program named on the command line, drawn once without a window and
// without a question (every wait takes Enter, as --render without a script does), and its job
// sheet to print (job_sheet.h) put in place by the durable write.
#include <ostream>

#include "simulator/start/launch_options.h"

namespace simulator {

// Returns the exit status of the run (1 when it had findings: the sheet lists them), or 2 with
// no sheet written when the program could not run to its end, the run asked a question or the
// sheet cannot be written (checked before the run); why goes to `err`.
int RunSheet(const LaunchOptions& options, std::ostream& err);

// The date of the title block: now, or SOURCE_DATE_EPOCH (UTC) where that is set, so that a
// sheet can be made again byte for byte.
std::string SheetDate();

}  // namespace simulator
