#pragma once
// The walk along a stretch of contour from one saw point to the next: segment by segment in the
// sense of travel, each handed to the writer of its kind.
#include "postproc/core/contour_store.h"
#include "postproc/core/end_key.h"
#include "postproc/nc/nc_writer.h"
#include "postproc/nc/walk_segment.h"
#include "postproc/route/stretch.h"

namespace postproc {

// The segment of the walk that ends at vertex e, in the direction nc.direction, with the saw
// points nc.previous and nc.current.
WalkSegment SegmentOfWalk(const ContourStore& store, const NcWriterState& nc, int e);

// Writes the moves of every segment from stretch.start to stretch.end in w.nc.direction. Along
// a long stretch the keyboard is polled now and then: false when END broke the walk off.
bool WalkStretch(NcWriter& w, const ContourStore& store, EndKeyWatch& keys, const Stretch& stretch);

}  // namespace postproc
