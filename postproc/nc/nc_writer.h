#pragma once
// What the writers of the NC program work with: the output channel, the operator's console
// (questions, progress), the configuration and the writer's own state.
#include "postproc/core/pravix_config.h"
#include "postproc/nc/nc_writer_state.h"

namespace common {
class Channels;
}
namespace platform {
class Console;
}

namespace postproc {

struct NcWriter {
  common::Channels& channels;
  platform::Console& console;
  const PravixConfig& config;
  NcWriterState& nc;
};

}  // namespace postproc
