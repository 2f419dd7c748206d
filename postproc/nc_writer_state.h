#pragma once
// State of the NC program writer: block numbering, the R switch and the head.
#include <string>

namespace postproc {

constexpr float BLOCK_NUMBER_STEP = 5;
inline const std::string END_MARK = "\x03";
constexpr int OUTPUT_CHANNEL = 2;

struct NcWriterState {
  float blockNumber = 0;
  std::string programText;
  std::string parameterBlock;
  bool letterRActive = false;
  float rotaryTotal = 0;
  float headDirection = 270;
};

}  // namespace postproc
