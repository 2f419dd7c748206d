#pragma once
// Everything the postprocessor's procedures share during one run (the DOS program's module
// globals), created at start-up; each step is handed the parts it uses.
#include <string>
#include <vector>

#include "postproc/core/contour_store.h"
#include "postproc/core/end_key.h"
#include "postproc/core/pravix_config.h"
#include "postproc/core/version.h"
#include "postproc/dxf/reader_state.h"
#include "postproc/nc/nc_writer.h"
#include "postproc/nc/nc_writer_state.h"

namespace common {
class Channels;
}
namespace platform {
class Console;
}

namespace postproc {

constexpr int INPUT_CHANNEL = 1;

struct Pravix {
  Pravix(platform::Console& c, common::Channels& ch) : console(c), channels(ch) {}

  // The writers of the program, on this run's output channel.
  NcWriter Writer() { return NcWriter{channels, console, config, nc}; }

  platform::Console& console;
  common::Channels& channels;
  PravixConfig config;
  ContourStore store;
  ReaderState reader;
  NcWriterState nc;
  EndKeyWatch keys;

  std::string dxfName;
  std::string outputAnswer;
  float nameNumber = 0;
  std::string dxfLine;
  // What the run tells beside the program (CP437 lines): standard error gets them at the end.
  std::vector<std::string> notices;
};

}  // namespace postproc
