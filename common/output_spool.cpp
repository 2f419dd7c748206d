/*
 * Collects output bytes in an unnamed file or, where none could be opened, in a string; a negative
 * fd_ selects the string in Append and CopyTo. The first write error stays in error_ and ends
 * further writing to the file. CopyTo has to run before Close, which gives up the descriptor that
 * reaches the bytes.
 */
#include "common/output_spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "common/write_all.h"

namespace common {
namespace {

// The copy to the place of the output goes in pieces of this size.
constexpr std::size_t COPY_PIECE = 1 << 20;

int OpenUnnamed(int folderFd) {
  int fd = -1;
  do {
    fd = ::openat(folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

OutputSpool::OutputSpool(int folderFd) : fd_(OpenUnnamed(folderFd)) {}

OutputSpool::~OutputSpool() {
  if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor cannot close the descriptor that now belongs here.
OutputSpool::OutputSpool(OutputSpool&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_), held_(std::move(other.held_)) {}

OutputSpool& OutputSpool::operator=(OutputSpool&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    error_ = other.error_;
    held_ = std::move(other.held_);
  }
  return *this;
}

void OutputSpool::Append(std::string_view bytes) {
  if (fd_ < 0) {
    held_ += bytes;
  } else if (error_ == 0) {
    error_ = WriteAll(fd_, bytes);
  }
}

int OutputSpool::Close() {
  if (fd_ < 0) return 0;
  // fd_ is cleared before the result is known, so the destructor never closes it twice. On Linux
  // an interrupted close has already released the descriptor, hence no retry.
  const int error = ::close(std::exchange(fd_, -1)) != 0 && errno != EINTR ? errno : 0;
  return error;
}

int OutputSpool::CopyTo(int fd) const {
  if (fd_ < 0) return WriteAll(fd, held_);
  std::vector<char> piece(COPY_PIECE);
  for (off_t offset = 0;;) {
    // Reading at an explicit offset leaves the file position where Append needs it.
    const ssize_t got = ::pread(fd_, piece.data(), piece.size(), offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    const int error = WriteAll(fd, std::string_view(piece.data(), static_cast<std::size_t>(got)));
    if (error != 0) return error;
    offset += got;
  }
}

}  // namespace common
