#pragma once
// Line and arc tracing: every move is cut into chords of about `stepLength`. In the measuring
// pass each chord end widens the extents; in the drawing pass each chord is drawn. The pen is
// always where the last chord ended, never at a programmed end point.
#include "simulator/core/telban_state.h"

namespace simulator {

// A move needs at most this many chords; longer moves (kilometres, or an overflowing number)
// get longer chords instead of a trace that never ends.
constexpr double MAX_TRACE_STEPS = 1000000;

// Angle, seen from the centre, of the point from which (u, v) points to the centre; between
// -pi/2 and 3pi/2. When u and v are both 0 the angle keeps its previous value.
void DirectionAngle(float u, float v, double& angle);

// A straight move: the end point less the start point.
struct LineMove {
  float wordX = 0, wordY = 0;
};

// An arc: gWord 2 clockwise, 3 counter-clockwise; the end point and the centre less the start
// point.
struct ArcMove {
  float gWord = 0, wordX = 0, wordY = 0, wordI = 0, wordJ = 0;
};

// The end of a chord, the one point of it that the extents take.
struct ChordEnd {
  float segEndX = 0, segEndY = 0;
};

// The straight move (wordX, wordY) from the pen.
void TraceLine(Telban& telban, const LineMove& move);
// The arc of direction gWord from the pen to the pen + (wordX, wordY) about the pen +
// (wordI, wordJ).
void TraceArc(Telban& telban, const ArcMove& move);
// Widens the extents to include the chord end.
void UpdateExtents(ViewState& view, const ChordEnd& end);

}  // namespace simulator
