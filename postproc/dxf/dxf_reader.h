#pragma once
// The DXF reader: turns the entities after the BLOCKS line into the contour store, one entity
// at a time through a table from its keyword to the reader of its kind.
#include <string_view>

#include "postproc/dxf/entity_reading.h"

namespace postproc {

// Handles one item of the reading phase. The keyword of an entity the reader takes makes it
// read that entity's groups and act on them; any other item is passed over. Going past a
// capacity of memory, or placing a contour block a second time, stops the run. `item` is a
// text of its own (not a view into the channel's buffer): it names the entity in messages.
void ReadDxfEntity(DxfReading& r, std::string_view item);

// After the last item: the loose pieces still waiting are joined and stored (a block's that
// had no ENDBLK, then the model space's, after every polyline read).
void FinishReading(DxfReading& r);

// The reader's state as the reading phase starts: the drawing, the block being defined, the
// latest reference, the polyline in progress, the tallies and the progress row all start anew;
// the settings stay.
void ResetReader(ReaderState& reader, ContourStore& store);

}  // namespace postproc
