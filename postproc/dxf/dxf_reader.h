#pragma once
// The DXF reader: turns the entities after the BLOCKS line into the contour store.
#include <string>

#include "postproc/start/pravix_state.h"

namespace postproc {

// Handles one line of the reading phase. A keyword (BLOCK, ENDBLK, POLYLINE, VERTEX, INSERT,
// ATTRIB, and LWPOLYLINE of the newer layout) makes it read that entity's group code and
// value lines from the input channel itself and act on them; so do the loose pieces of
// piece_reader.h; any other line is ignored. Going past a capacity of the store, or placing a
// contour block a second time, stops the run.
void ReadDxfEntity(Pravix& p, const std::string& line);

// After the last line: the loose pieces still waiting are joined and stored (a block's that
// had no ENDBLK, then the model space's, after every polyline read).
void FinishReading(Pravix& p);

// The reader's state as the reading phase starts.
void ResetReader(Pravix& p);

}  // namespace postproc
