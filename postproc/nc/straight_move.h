#pragma once
// Straight moves and the rotary axis that turns the head along the cut.
#include "postproc/nc/nc_writer.h"
#include "postproc/nc/walk_segment.h"

namespace postproc {

// Segments up to this length write no block.
constexpr float MIN_STRAIGHT_LENGTH = 0.1f;

// The G1 block of a straight segment of the walk, with the head turn as an A word or as a turn
// block before it.
void WriteStraightMove(NcWriter& w, const WalkSegment& segment);

// Takes a full turn out of the rotary total (and the turn about to be written) once it has
// reached 480 degrees either way.
void WrapRotaryTotal(NcWriterState& nc, float& turn);

// When the rotary total has reached the limit: halts for the operator, then writes the limit
// comment and unwinds the axis by two full turns.
void CheckRotationLimit(NcWriter& w);

// Writes the increment that skipped short segments left behind as a G1 block of its own, so
// that the machine stands where the drawing has it before an arc or a saw point.
void WriteCarriedIncrement(NcWriter& w);

}  // namespace postproc
