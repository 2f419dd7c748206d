/*
 * Calls the run it is given and turns its result, or the exception that stopped it, into a status
 * and a closing message.
 */
#include "postproc/start/run_end.h"

#include <exception>

#include "common/channels.h"
#include "common/run_error.h"
#include "postproc/dxf/reading_report.h"

namespace postproc {

RunEnd RunToEnd(Pravix& p, const std::function<RunOutcome()>& run) {
  RunEnd end;
  try {
    const RunOutcome outcome = run();
    if (outcome == RunOutcome::ProgramWritten) {
      end.status = 0;
    } else {
      // Status stays at its initial 1, and output already written is not discarded here.
      end.stopMessage = OutcomeMessage(p, outcome);
    }
  } catch (const common::RunError& e) {
    p.channels.DiscardAll();
    end.stopMessage = e.what() + ReadingNotes(p.store, p.reader);
    end.status = e.exitStatus();
  } catch (const std::exception& e) {
    p.channels.DiscardAll();
    end.stopMessage = std::string("Interner Fehler: ") + e.what();
  }
  return end;
}

}  // namespace postproc
