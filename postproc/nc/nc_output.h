#pragma once
// The NC program side of a run, as the start-up calls it.
#include <string>

#include "postproc/start/pravix_state.h"

namespace postproc {

// Reads the DXF file open on the input channel to its end and returns the parameter block.
std::string BuildParameterBlock(Pravix& p);

// Sorts the saw points, walks the contours and writes the whole NC program to the output
// channel. Returns false when no program was made: no vertex in reach of saw point 1, or the
// operator broke off with END (p.lastKey says so); what was written then is to be discarded.
bool SequenceContours(Pravix& p);

}  // namespace postproc
