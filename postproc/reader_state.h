#pragma once
// State of the DXF reader that lasts from call to call.
#include <array>
#include <string>

namespace postproc {

constexpr int MAX_BLOCKS = 50;

struct ReaderState {
  bool blockOpen = false;
  int blockCount = 0;
  bool attribPending = false;
  std::array<std::string, MAX_BLOCKS + 1> blockName{};
  std::array<int, MAX_BLOCKS + 1> blockLastPolyline{};
  std::string layerName;
  float insertX = 0;
  float insertY = 0;
  float unitDivisor = 1;  // dxfUnitsPerMetre * 0.001
};

}  // namespace postproc
