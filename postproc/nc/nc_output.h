#pragma once
// The NC program side of a run, as the start-up calls it.
#include <string>

#include "postproc/core/contour_store.h"
#include "postproc/core/end_key.h"
#include "postproc/nc/nc_writer.h"

namespace postproc {

// Sorts the saw points, walks the contours and writes the whole NC program to the output
// channel; `nameNumber` is the program number the DXF name gives, `dxfName` names the drawing
// in a stop. Returns false when no program was made: no vertex in reach of saw point 1, or the
// operator broke off with END (keys says so); what was written then is to be discarded.
bool SequenceContours(NcWriter& w, ContourStore& store, EndKeyWatch& keys, float nameNumber,
                      const std::string& dxfName);

}  // namespace postproc
