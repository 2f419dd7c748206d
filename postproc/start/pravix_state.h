#pragma once
// Everything the postprocessor's procedures share during one run (the DOS program's module
// globals), created at start-up and passed by reference.
#include <string>

#include "postproc/core/contour_store.h"
#include "postproc/nc/nc_writer_state.h"
#include "postproc/core/pravix_config.h"
#include "postproc/dxf/reader_state.h"

namespace common {
class Channels;
}
namespace platform {
class Console;
}

namespace postproc {

inline const std::string VERSION_TEXT = "3.4";
constexpr int INPUT_CHANNEL = 1;

struct Pravix {
  Pravix(platform::Console& c, common::Channels& ch) : console(c), channels(ch) {}

  platform::Console& console;
  common::Channels& channels;
  PravixConfig config;
  ContourStore store;
  ReaderState reader;
  NcWriterState nc;

  std::string dxfName;
  std::string outputAnswer;
  float nameNumber = 0;
  std::string lastKey;
  std::string dxfLine;
};

}  // namespace postproc
