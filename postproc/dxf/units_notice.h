#pragma once
// The notice that a drawing names another unit than PRAVIX.CFG line 15 reads it in. Line 15
// still decides every number; the notice only says what the drawing claims.
#include <string>

namespace postproc {

// "Zeichnung in Zoll, PRAVIX.CFG Zeile 15 = 1000: Maße als Millimeter gelesen" (CP437) when
// `insUnits` ($INSUNITS) names a unit whose length differs from 1 m / `dxfUnitsPerMetre`;
// empty when they agree, and for 0 (unitless) and codes that name no unit.
std::string UnitsNotice(int insUnits, float dxfUnitsPerMetre);

}  // namespace postproc
