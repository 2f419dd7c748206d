/*
 * Scans the header item by item, without pairing group codes and values, until ENDSEC or the end
 * of the channel. A variable name found on the way triggers the reading of its value, and what was
 * gathered so far is returned even when the input stops early.
 */
#include "postproc/drawing_header.h"

#include "common/channels.h"
#include "common/leading_number.h"

namespace postproc {

namespace {

constexpr double FIRST_UTF8_VERSION = 1021;  // AC1021, R2007

// The value of a header variable: the item after its group code.
bool ReadVariableValue(common::Channels& channels, int channel, std::string& value) {
  // The first pass reads the group code and the second overwrites it with the value.
  for (int item = 0; item < 2; ++item) {
    if (channels.AtEnd(channel)) return false;
    value = channels.ReadItem(channel);
  }
  return true;
}

}  // namespace

DrawingHeader ReadDrawingHeader(common::Channels& channels, int channel) {
  DrawingHeader header;
  while (!channels.AtEnd(channel)) {
    const std::string item = channels.ReadItem(channel);
    if (item == "ENDSEC") break;
    std::string value;
    if (item == "$ACADVER") {
      if (!ReadVariableValue(channels, channel, value)) break;
      header.acadVersion = value;
    } else if (item == "$DWGCODEPAGE") {
      if (!ReadVariableValue(channels, channel, value)) break;
      header.codePage = value;
    } else if (item == "$INSUNITS") {
      if (!ReadVariableValue(channels, channel, value)) break;
      header.insUnits = static_cast<int>(common::RoundToInteger(common::LeadingNumber(value)));
    }
  }
  return header;
}

bool WritesUtf8(const DrawingHeader& header) {
  const std::string& v = header.acadVersion;
  // The length test comes first because it guards both indexes and the substr: "AC1032" gives 1032
  // and passes, "AC1015" fails, and so does an empty version.
  return v.size() > 2 && (v[0] == 'A' || v[0] == 'a') && (v[1] == 'C' || v[1] == 'c') &&
         common::LeadingNumber(v.substr(2)) >= FIRST_UTF8_VERSION;
}

}  // namespace postproc
