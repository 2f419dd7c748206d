#include "postproc/dxf/dxf_values.h"

#include <cmath>

#include "common/leading_number.h"
#include "common/number_text.h"
#include "common/run_error.h"

namespace postproc {

namespace {

constexpr std::size_t SHOWN_VALUE_LENGTH = 20;
constexpr std::size_t LAYER_COLUMNS = 6;
// How far from the Z axis, relative to its Z part, an extrusion direction may stray.
constexpr double EXTRUSION_TOLERANCE = 1e-9;

}  // namespace

void ThrowOverflowOf(const GroupReader& groups, std::string_view v) {
  throw common::Overflow(std::string(v.substr(0, SHOWN_VALUE_LENGTH)) + " in " + groups.Place());
}

std::string LayerOf(const std::string& layer) { return layer.substr(0, LAYER_COLUMNS); }

namespace {

// ASCII letters and the umlauts of CP437 (\x84 \x8E, \x94 \x99, \x81 \x9A) in upper case.
char UpperLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 'a' + 'A');
  switch (u) {
    case 0x84:
      return '\x8E';
    case 0x94:
      return '\x99';
    case 0x81:
      return '\x9A';
    default:
      return c;
  }
}

}  // namespace

bool SameLayer(const std::string& drawingLayer, const std::string& configLayer) {
  if (drawingLayer.size() != configLayer.size()) return false;
  for (std::size_t i = 0; i < drawingLayer.size(); ++i) {
    if (UpperLetter(drawingLayer[i]) != UpperLetter(configLayer[i])) return false;
  }
  return true;
}

float CutBulge(float bulge, float minBulge) { return std::fabs(bulge) < minBulge ? 0.0f : bulge; }

bool IsExtrusionGroup(int code) { return code == 210 || code == 220 || code == 230; }

void TakeExtrusion(Extrusion& extrusion, const GroupPair& group) {
  extrusion[static_cast<std::size_t>(group.code / 10 - 21)] = group.value;
}

// DXF's object coordinates for the extrusion direction -Z have the X axis -X and the Y axis
// +Y: the drawing plane seen from below.
std::optional<bool> PlaneSide(const Extrusion& extrusion) {
  const double x = DxfNumber(extrusion[0]);
  const double y = DxfNumber(extrusion[1]);
  const double z = DxfNumber(extrusion[2]);
  const double limit = EXTRUSION_TOLERANCE * std::fabs(z);
  if (std::isfinite(limit) && limit > 0 && std::fabs(x) <= limit && std::fabs(y) <= limit) {
    return z < 0;
  }
  return std::nullopt;
}

bool SeenFromBelow(const GroupReader& groups, const Extrusion& extrusion, std::string_view keyword,
                   int keywordLine) {
  if (const std::optional<bool> side = PlaneSide(extrusion)) return *side;
  std::string direction;
  for (const std::string& part : extrusion) {
    direction += (direction.empty() ? "" : " ") + part.substr(0, SHOWN_VALUE_LENGTH);
  }
  throw common::RunError(std::string(keyword) + " nicht in der Zeichenebene (Extrusionsrichtung " +
                         direction + "): " + groups.Place(keywordLine));
}

}  // namespace postproc
