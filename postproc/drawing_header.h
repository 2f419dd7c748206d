#pragma once
// What the HEADER section of a drawing says about reading it: its version, the code page its
// texts are written in, and the unit of its lengths.
#include <string>

namespace common {
class Channels;
}

namespace postproc {

struct DrawingHeader {
  std::string acadVersion;  // $ACADVER: "AC1009" (R12), "AC1015" (R2000), "AC1032" (R2018)
  std::string codePage;     // $DWGCODEPAGE as written: "ANSI_1252", "DOS850"
  int insUnits = 0;         // $INSUNITS; 0 when unitless or not given
  // The file was UTF-8 and is read in CP437 already, whatever its code page says (CAD systems
  // that write UTF-8 under an ANSI_1252 header).
  bool readAsCp437 = false;
};

// Reads `channel` from where it stands through the first ENDSEC (the end of the HEADER
// section, which comes first), or to the end of a file that has none.
DrawingHeader ReadDrawingHeader(common::Channels& channels, int channel);

// R2007 (AC1021) and later write their texts in UTF-8.
bool WritesUtf8(const DrawingHeader& header);

}  // namespace postproc
