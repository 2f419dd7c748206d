#pragma once
// State of the NC program writer: block numbering, the R switch, the head, and the stretch
// being walked between two saw points.
#include <string>

#include "common/cp437_text.h"
#include "postproc/core/progress_row.h"
#include "postproc/nc/block_text.h"
#include "postproc/route/saw_point_location.h"

namespace postproc {

constexpr long long BLOCK_NUMBER_STEP = 5;
inline const std::string END_MARK = "\x03";
constexpr int OUTPUT_CHANNEL = 2;

struct NcWriterState {
  // A whole number: the single-precision real of the DOS program would print from N10000000 on
  // as N1E+07 and could not count past 2^24; below that both count and print alike.
  long long blockNumber = 0;
  // The block being made, one buffer for every block.
  BlockText line;
  // A number's NC text, made before it joins the block.
  std::string numberText;
  // The digits of the block number `digitsOf`, made once for the block's "N" and its
  // block number parameter.
  long long digitsOf = -1;
  char blockDigits[24] = {};
  std::size_t blockDigitCount = 0;
  std::string programText;
  std::string parameterBlock;
  bool letterRActive = false;
  float rotaryTotal = 0;
  float headDirection = 270;

  // +1 toward higher vertex numbers, -1 toward lower, 2 start and end are one vertex.
  int direction = 0;
  int lastDirection = 0;
  SawPointLocation current;
  SawPointLocation previous;

  // Increment of straight segments skipped for being short, not yet written.
  float carriedDx = 0;
  float carriedDy = 0;

  // The saw point whose stretch is being written, on row 12.
  ProgressRow transferProgress{12, 15,
                               common::Cp437("#### Sägepunkte übertragen.                     ")};
};

}  // namespace postproc
