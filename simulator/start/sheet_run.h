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

// The time of the sheet: now, or SOURCE_DATE_EPOCH (UTC) where that is set, so that a sheet
// can be made again byte for byte; as the title block shows it ("2024-05-17 09:30") and as
// the PDF keeps it ("2024-05-17T09:30:00Z" or without the Z for local time).
struct SheetTime {
  std::string shown;
  std::string iso;
};
SheetTime SheetTimeNow();

}  // namespace simulator
