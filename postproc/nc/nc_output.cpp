#include "postproc/nc/nc_output.h"

#include <utility>

#include "platform/console/console.h"
#include "postproc/nc/nc_program.h"
#include "postproc/dxf/parameter_block.h"
#include "postproc/route/sequencing.h"

namespace postproc {

std::string BuildParameterBlock(Pravix& p) {
  p.nc.parameterBlock = ReadParameterBlock(p.channels, INPUT_CHANNEL);
  return p.nc.parameterBlock;
}

bool SequenceContours(Pravix& p) {
  NcWriterState& nc = p.nc;
  nc.lastDirection = 0;
  SortSawPoints(p.store);
  KeepPolylineEnds(p.store);
  const ContourGrid grid(p.store, p.config.sawPointTolerance);
  nc.current = LocateSawPoint(p, grid, 1);
  if (nc.current.candidateCount == 0) return false;

  WriteProgramHeader(p);
  WriteLetterCommands(p, p.store.sawPointText[1]);
  bool brokenOff = false;
  for (int k = 2; k <= p.store.sawPointCount && !brokenOff; ++k) {
    // END breaks off between two saw points as it does between two entities while reading;
    // the console's poll is cheap enough for every saw point.
    if (EndKeyPressed(p)) {
      brokenOff = true;
      break;
    }
    nc.previous = std::move(nc.current);
    nc.current = LocateSawPoint(p, grid, k);
    Stretch stretch = ChooseStretch(p, k);
    nc.direction = DecideDirection(p.store, stretch.start, stretch.end, nc.lastDirection);
    SettleStretchEnds(p.store, nc, stretch);
    nc.lastDirection = nc.direction;
    ShowTransferProgress(p, k);
    brokenOff = !WalkStretch(p, stretch);
    if (!brokenOff) WriteLetterCommands(p, p.store.sawPointText[k]);
  }
  nc.transferProgress.Settle(p.console);
  if (brokenOff) return false;
  WriteProgramEnd(p);
  return true;
}

}  // namespace postproc
