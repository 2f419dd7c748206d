/*
 * Decides whether the unit a drawing names and the configured number of units per metre mean
 * different lengths, and words the German notice if they do. Both sides are looked up in one pass
 * over the unit table: the drawing's by its code, the configured one by its length, since the
 * configuration gives only a number. Equal lengths or an unlisted code give an empty string.
 */
#include "postproc/dxf/units_notice.h"

#include <cmath>
#include <cstdio>

#include "common/cp437_text.h"

namespace postproc {

namespace {

struct DrawingUnit {
  int code = 0;  // $INSUNITS
  double perMetre = 0;
};

// The units $INSUNITS names, with how many of them make a metre.
constexpr DrawingUnit UNITS[] = {
    {1, 1 / 0.0254},
    {2, 1 / 0.3048},
    {3, 1 / 1609.344},
    {4, 1000},
    {5, 100},
    {6, 1},
    {7, 0.001},
    {8, 1 / 0.0254e-6},
    {9, 1 / 0.0254e-3},
    {10, 1 / 0.9144},
    {11, 1e10},
    {12, 1e9},
    {13, 1e6},
    {14, 10},
    {15, 0.1},
    {16, 0.01},
    {17, 1e-9},
    {18, 1 / 149597870700.0},
    {19, 1 / 9460730472580800.0},
    {20, 1 / 3.0856775814913673e16},
    {21, 3937.0 / 1200},
};

// "in Zoll", "als Zoll gelesen": one form serves both.
std::string UnitName(int code) {
  switch (code) {
    case 1:
      return "Zoll";
    case 2:
      return common::Cp437("Fuß");
    case 3:
      return "Meilen";
    case 4:
      return "Millimeter";
    case 5:
      return "Zentimeter";
    case 6:
      return "Meter";
    case 7:
      return "Kilometer";
    case 8:
      return "Mikrozoll";
    case 9:
      return "Mil";
    case 10:
      return "Yard";
    case 11:
      return "Angstrom";
    case 12:
      return "Nanometer";
    case 13:
      return "Mikrometer";
    case 14:
      return "Dezimeter";
    case 15:
      return "Dekameter";
    case 16:
      return "Hektometer";
    case 17:
      return "Gigameter";
    case 18:
      return "Astronomischen Einheiten";
    case 19:
      return "Lichtjahren";
    case 20:
      return "Parsec";
    case 21:
      return common::Cp437("US-Fuß");
    default:
      return "";
  }
}

// Units per metre closer than this, relative, are the same unit.
constexpr double SAME_UNIT = 1e-4;

// The tolerance scales with `a`, so it suits a parsec as well as an angstrom, and it absorbs
// rounded settings: 39.37 against 39.37008 for the inch differs by 0.00008, within the allowed
// 0.0039.
bool SameUnit(double a, double b) { return std::fabs(a - b) <= SAME_UNIT * std::fabs(a); }

std::string NumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

}  // namespace

std::string UnitsNotice(int insUnits, float dxfUnitsPerMetre) {
  const DrawingUnit* drawing = nullptr;
  const DrawingUnit* configured = nullptr;
  for (const DrawingUnit& unit : UNITS) {
    if (unit.code == insUnits) drawing = &unit;
    // The first match stays: the foot and the US foot lie within SAME_UNIT of each other, so
    // 3.28084 is named as code 2.
    if (configured == nullptr && SameUnit(unit.perMetre, dxfUnitsPerMetre)) configured = &unit;
  }
  if (drawing == nullptr || SameUnit(drawing->perMetre, dxfUnitsPerMetre)) return "";
  const std::string line15 = NumberText(dxfUnitsPerMetre);
  // A number that fits no table entry is shown as a fraction: 500 reads as "1/500 Meter".
  const std::string readAs =
      configured != nullptr ? UnitName(configured->code) : "1/" + line15 + " Meter";
  return "Zeichnung in " + UnitName(drawing->code) + ", PRAVIX.CFG Zeile 15 = " + line15 +
         common::Cp437(": Maße als ") + readAs + " gelesen";
}

}  // namespace postproc
