#pragma once
// pravix --batch: every drawing named converted to NAME.CNC beside it, asking nothing (each
// question answered as Enter answers it), one line per drawing, on after a drawing that failed.
#include <ostream>
#include <string>
#include <vector>

#include "postproc/start/command_options.h"

namespace postproc {

struct BatchLine {
  bool converted = false;
  std::string text;  // CP437: the drawing, then "OK" with the program and what it holds, or
                     // the stop message on one line
  std::vector<std::string> notices;  // what the run tells beside it, each naming the drawing
};

BatchLine ConvertInBatch(const std::string& drawing, const CommandOptions& options);

// Every drawing of options.words in turn, each line on `out` (UTF-8) as it is done, the
// notices on `errors`; with options.quiet only the lines of drawings that failed, on `errors`. With
// `progress` (a terminal) the drawing being converted and its count stand on the line until its
// result replaces them, and a count ends the batch. Returns 0 when every drawing was converted,
// else 1.
int RunBatch(const CommandOptions& options, std::ostream& out, std::ostream& errors, bool progress);

}  // namespace postproc
