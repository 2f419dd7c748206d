#include "postproc/nc/nc_output.h"

#include <utility>
#include <vector>

#include "postproc/nc/nc_program.h"
#include "postproc/nc/walk.h"
#include "postproc/route/saw_point_location.h"
#include "postproc/route/saw_point_sort.h"
#include "postproc/route/stretch.h"

namespace postproc {

bool SequenceContours(NcWriter& w, ContourStore& store, EndKeyWatch& keys, float nameNumber,
                      const std::string& dxfName) {
  NcWriterState& nc = w.nc;
  const float tolerance = w.config.sawPointTolerance;
  nc.lastDirection = 0;
  SortSawPoints(store);
  KeepPolylineEnds(store);
  std::vector<SawPointLocation> locations = LocateSawPoints(store, tolerance);
  // Without saw points slot 1 still holds a position, found by every vertex.
  nc.current =
      store.sawPointCount >= 1 ? std::move(locations[1]) : LocateSawPoint(store, tolerance, 1);
  if (nc.current.candidateCount == 0) return false;

  WriteProgramHeader(w, nameNumber);
  WriteLetterCommands(w, store.sawPointText[1]);
  bool brokenOff = false;
  for (int k = 2; k <= store.sawPointCount && !brokenOff; ++k) {
    // END breaks off between two saw points as it does between two entities while reading;
    // the console's poll is cheap enough for every saw point.
    if (keys.Poll(w.console)) {
      brokenOff = true;
      break;
    }
    nc.previous = std::move(nc.current);
    nc.current = std::move(locations[static_cast<std::size_t>(k)]);
    Stretch stretch = ChooseStretch(store, nc.previous, nc.current, k, dxfName);
    nc.direction = DecideDirection(store, stretch.start, stretch.end, nc.lastDirection);
    SettleStretchEnds(store, nc.previous, nc.current, nc.direction, stretch);
    nc.lastDirection = nc.direction;
    nc.transferProgress.Show(w.console, k);
    brokenOff = !WalkStretch(w, store, keys, stretch);
    if (!brokenOff) WriteLetterCommands(w, store.sawPointText[k]);
  }
  nc.transferProgress.Settle(w.console);
  if (brokenOff) return false;
  WriteProgramEnd(w);
  return true;
}

}  // namespace postproc
