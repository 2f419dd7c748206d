#pragma once
// What the entity readers share: where in the drawing a value stands, whole numbers and reals
// as the store keeps them, and the plane an entity lies in.
#include <array>
#include <string>

#include "postproc/start/pravix_state.h"

namespace postproc {

// "TEIL.DXF, Zeile 12"
std::string ReaderPlace(const Pravix& p, int line);

// Whole numbers are 16-bit, as the DOS program kept them.
int SmallInteger(double value);

// A value the reals of the store cannot hold stops the run, as DOS stopped with an overflow
// where it stored it; `v` is the value as written, shown in the message.
float SingleValue(const Pravix& p, double value, const std::string& v);

// A coordinate in mm: the value divided by the unit divisor, in double precision, after the
// same check as a vertex coordinate.
double CoordinateValue(const Pravix& p, const std::string& v);

// Groups 210, 220 and 230 as written; DXF's default is +Z.
using Extrusion = std::array<std::string, 3>;
inline const Extrusion DEFAULT_EXTRUSION = {"0", "0", "1"};

// True for the extrusion direction -Z (the drawing plane seen from below), false for +Z. Any
// direction off the Z axis tilts the entity out of the plane, where no contour of the saw
// lies: that stops the run, naming the entity's keyword and line.
bool SeenFromBelow(const Pravix& p, const Extrusion& extrusion, const std::string& keyword,
                   int keywordLine);

}  // namespace postproc
