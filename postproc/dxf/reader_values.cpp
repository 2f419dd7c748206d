#include "postproc/dxf/reader_values.h"

#include <algorithm>
#include <cmath>

#include "common/channels.h"
#include "common/leading_number.h"
#include "common/number_text.h"
#include "common/run_error.h"
#include "postproc/dxf/dxf_number.h"

namespace postproc {

namespace {

constexpr std::size_t SHOWN_VALUE_LENGTH = 20;
// How far from the Z axis, relative to its Z part, an extrusion direction may stray.
constexpr double EXTRUSION_TOLERANCE = 1e-9;

}  // namespace

std::string ReaderPlace(const Pravix& p, int line) {
  return p.channels.Name(INPUT_CHANNEL) + ", Zeile " + std::to_string(line);
}

int SmallInteger(double value) {
  return static_cast<int>(std::clamp<long long>(common::RoundToInteger(value), -32768, 32767));
}

float SingleValue(const Pravix& p, double value, const std::string& v) {
  if (!common::FitsSingle(value)) {
    throw common::Overflow(v.substr(0, SHOWN_VALUE_LENGTH) + " in " +
                           ReaderPlace(p, p.channels.LineNumber(INPUT_CHANNEL)));
  }
  return static_cast<float>(value);
}

double CoordinateValue(const Pravix& p, const std::string& v) {
  const double value = DxfNumber(v) / p.reader.unitDivisor;
  SingleValue(p, value, v);
  return value;
}

// DXF's object coordinates for the extrusion direction -Z have the X axis -X and the Y axis
// +Y: the drawing plane seen from below.
bool SeenFromBelow(const Pravix& p, const Extrusion& extrusion, const std::string& keyword,
                   int keywordLine) {
  const double x = DxfNumber(extrusion[0]);
  const double y = DxfNumber(extrusion[1]);
  const double z = DxfNumber(extrusion[2]);
  const double limit = EXTRUSION_TOLERANCE * std::fabs(z);
  if (std::isfinite(limit) && limit > 0 && std::fabs(x) <= limit && std::fabs(y) <= limit) {
    return z < 0;
  }
  std::string direction;
  for (const std::string& part : extrusion) {
    direction += (direction.empty() ? "" : " ") + part.substr(0, SHOWN_VALUE_LENGTH);
  }
  throw common::RunError(keyword + " nicht in der Zeichenebene (Extrusionsrichtung " + direction +
                         "): " + ReaderPlace(p, keywordLine));
}

}  // namespace postproc
