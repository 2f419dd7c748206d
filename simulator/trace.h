#pragma once
// Line and arc tracing: every move is cut into chords of about `stepLength`. In the measuring
// pass each chord end widens the extents; in the drawing pass each chord is drawn. The pen is
// always where the last chord ended, never at a programmed end point.
#include "simulator/telban_state.h"

namespace simulator {

// A move needs at most this many chords; longer moves (kilometres, or an overflowing number)
// get longer chords instead of a trace that never ends.
constexpr double MAX_TRACE_STEPS = 1000000;

// Angle, seen from the centre, of the point from which (u, v) points to the centre; between
// -pi/2 and 3pi/2. When u and v are both 0 the angle keeps its previous value.
void DirectionAngle(float u, float v, double& angle);

// The straight move (wordX, wordY) from the pen.
void TraceLine(Telban& telban);
// The arc of direction gWord from the pen to the pen + (wordX, wordY) about the pen +
// (wordI, wordJ).
void TraceArc(Telban& telban);
// Widens the extents to include the chord end (segEndX, segEndY).
void UpdateExtents(Telban& telban);

}  // namespace simulator
