/*
 * Remembers only the latest poll's key: a poll that finds nothing clears an earlier END.
 */
#include "postproc/core/end_key.h"

#include "platform/console/console.h"

namespace postproc {

bool EndKeyWatch::Poll(platform::Console& console) {
  lastKey_ = console.PollKey();
  return Pressed();
}

bool EndKeyWatch::Pressed() const { return lastKey_ == platform::KEY_END; }

}  // namespace postproc
