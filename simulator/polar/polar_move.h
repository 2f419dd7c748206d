#pragma once
// The move of one block of the polar machine: the head position about the rotation centre
// before and after the block, the direction of the cut, the A axis position and the position
// that the cut requires, the check of the two, and the drawn chord.
#include "simulator/core/telban_state.h"

namespace simulator {

// The message of a rotary axis that does not follow the cut.
inline const std::string A_POSITION_MESSAGE = "Position Achse A falsch !!!";

// The point of the drawing plane at `radius` from the rotation centre (0, ROTATION_CENTRE_Y),
// at `angle` degrees from the +X direction.
void PolarPoint(double radius, double angle, float& x, float& y);

// Direction of the move (dx, dy) in degrees, 0 .. 360 (0 is +X, 90 is +Y); -1 when the head
// does not move.
float MoveDirection(float dx, float dy);

// How far the axis stands from where the cut wants it; a difference across 0 degrees counts
// the short way round.
double AxisPositionError(double aPosition, double aExpected, float aTolerance);

// The last step of a block: start and end point, the chord counted in pathLength, the
// direction, aPosition and aExpected, the position check, and the chord drawn.
void TracePolarMove(Telban& telban);

// After the key check of the block: the machine position takes the block's end values, so
// the status rows showed the position before the move.
void TakePolarEndValues(RunState& run);

}  // namespace simulator
