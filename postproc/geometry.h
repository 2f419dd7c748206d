#pragma once
// Plane geometry on 32-bit floats in millimetres and radians. Thresholds, angle ranges and
// result codes are the ones the reader, the scaling and the NC output depend on.
namespace postproc {

constexpr float PI = 3.1415927f;

float PointDistance(float x1, float y1, float x2, float y2);
// Direction from point 1 to point 2, in -pi/2 .. 3pi/2; a vertical direction (|dx| < 0.0001)
// gives +-pi/2, two equal points give 0.
float DirectionAngle(float x1, float y1, float x2, float y2);
void Midpoint(float x1, float y1, float x2, float y2, float& mx, float& my);
// The point at signed distance h from the chord's middle, square to it (positive h to the
// left). ok = 0 and px, py unchanged for a chord shorter than 0.001.
void ChordNormalPoint(float x1, float y1, float x2, float y2, float h, float& px, float& py,
                      int& ok);
// Centre of the circle through point 1, m and point 2. code 1: a circle; 0: collinear (centre
// = midpoint of 1 and 2); 2: points 1 and 2 coincide (full circle, centre = midpoint of 1, m).
void CircleThroughThreePoints(float x1, float y1, float xm, float ym, float x2, float y2,
                              float& cx, float& cy, int& code);
void PointOnCircle(float cx, float cy, float angle, float r, float& x, float& y);
// The sweep e from a1 to a2 and the offset f of t from a1, counter-clockwise, each brought
// into [0, 2pi] by one correction (enough for inputs in the range of DirectionAngle).
void SweepOffsets(float a1, float a2, float t, float& e, float& f);
// True (-1) when t lies on the counter-clockwise sweep from a1 to a2, both ends included.
int AngleInSweep(float a1, float a2, float t);

}  // namespace postproc
