#pragma once
// The values of a drawing as the store keeps them, each in one place: reals,
// coordinates in mm (the one division by the unit), layer names (the six characters the reader
// compares), bulges (the one cut at minBulge), and the plane an entity lies in.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/leading_number.h"
#include "postproc/dxf/dxf_number.h"
#include "postproc/dxf/group_reader.h"

namespace postproc {

// A value the reals of the store cannot hold stops the run, as DOS stopped with an overflow
// where it stored it; `v` is the value as written, shown with the place of the item read last.
[[noreturn]] void ThrowOverflowOf(const GroupReader& groups, std::string_view v);
inline float SingleValue(const GroupReader& groups, double value, std::string_view v) {
  if (!common::FitsSingle(value)) ThrowOverflowOf(groups, v);
  return static_cast<float>(value);
}
// The value of `v` as a single, after the same check.
inline float Number(const GroupReader& groups, std::string_view v) {
  return SingleValue(groups, DxfNumber(v), v);
}

// A coordinate in mm: the value divided by the unit divisor (dxfUnitsPerMetre * 0.001), in
// double precision, after the check of a single.
inline double CoordinateValue(const GroupReader& groups, float unitDivisor, std::string_view v) {
  const double value = DxfNumber(v) / unitDivisor;
  SingleValue(groups, value, v);
  return value;
}
// The same as a single, as the store keeps it.
inline float Coordinate(const GroupReader& groups, float unitDivisor, std::string_view v) {
  return static_cast<float>(CoordinateValue(groups, unitDivisor, v));
}

// The part of a layer name the reader compares with the layers of PRAVIX.CFG: its first six
// characters.
std::string LayerOf(const std::string& layer);
// Whether the drawing's layer (its six characters) is the layer of PRAVIX.CFG: layer names are
// compared without regard to case, as CAD systems treat them (the umlauts of CP437 too).
bool SameLayer(const std::string& drawingLayer, const std::string& configLayer);

// A bulge whose magnitude is below minBulge is a straight segment.
float CutBulge(float bulge, float minBulge);

// Groups 210, 220 and 230 as written; DXF's default is +Z.
using Extrusion = std::array<std::string, 3>;
inline const Extrusion DEFAULT_EXTRUSION = {"0", "0", "1"};
// The value of group 210, 220 or 230 in its place.
void TakeExtrusion(Extrusion& extrusion, const GroupPair& group);
bool IsExtrusionGroup(int code);

// True for the extrusion direction -Z, false for +Z, nothing for a direction off the Z axis.
std::optional<bool> PlaneSide(const Extrusion& extrusion);

// True for the extrusion direction -Z (the drawing plane seen from below), false for +Z. Any
// direction off the Z axis tilts the entity out of the plane, where no contour of the saw
// lies: that stops the run, naming the entity's keyword and line.
bool SeenFromBelow(const GroupReader& groups, const Extrusion& extrusion, std::string_view keyword,
                   int keywordLine);

}  // namespace postproc
