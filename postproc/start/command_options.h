#pragma once
// The options of pravix that DOS did not have, in the GNU form: -h or --help, --version,
// --join-tolerance MM (or --join-tolerance=MM), --quiet and --batch.
// They are taken out of the arguments before the rest becomes the DOS command tail; "--" ends
// them, so that a name beginning with "-" can still be given. The other arguments are CP437:
// one in UTF-8 with non-ASCII characters is converted, as a typed line is.
#include <string>
#include <vector>

#include "postproc/dxf/reader_state.h"

namespace postproc {

struct CommandOptions {
  bool help = false;
  bool version = false;
  double joinTolerance = DEFAULT_JOIN_TOLERANCE;  // mm
  bool joinToleranceGiven = false;
  bool quiet = false;  // no screen: only what goes to standard error
  bool batch = false;  // every word is a drawing, converted beside itself without questions
  std::vector<std::string> words;  // the other arguments
  std::string commandTail;         // the words, joined by one blank each
  std::string error;               // CP437 message for a misspelt option; empty when all is well
};

CommandOptions ReadCommandOptions(const std::vector<std::string>& args);

// The join tolerance for the reader; given on the command line, it also closes a polyline whose
// ends lie within it (the closing distance never falls below its own 0.001 mm).
void TakeJoinTolerance(ReadingSettings& settings, const CommandOptions& options);

// The --help text and the --version text (CP437, lines ending in "\n").
std::string CommandOptionsHelp();
std::string VersionReport();

}  // namespace postproc
