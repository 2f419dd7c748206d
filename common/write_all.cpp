/*
 * The part not yet written goes to write() until nothing is left, so a short write simply
 * continues where it stopped; an empty text returns 0 without a call.
 */
#include "common/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace common {

namespace {
constexpr int FULL_WAIT_MS = 100;
}  // namespace

int WriteAll(int fd, std::string_view text, bool waitWhenFull) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN && waitWhenFull) {
      // The result is not needed: ready or timed out, the loop tries the write again.
      pollfd out{fd, POLLOUT, 0};
      ::poll(&out, 1, FULL_WAIT_MS);
      continue;
    }
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace common
