#include "common/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/dos_names.h"
#include "common/run_error.h"

namespace common {
namespace {

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder part of a host path; "." for a bare name.
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The report for a failed open, from errno as the host gave it.
RunError OpenFailure(int error, const std::string& path, std::string_view name) {
  switch (error) {
    case ENOENT:
      return IsFolder(FolderOf(path)) ? FileNotFound(name) : PathNotFound(name);
    case ENOTDIR:
      return PathNotFound(name);
    case EACCES:
    case EPERM:
    case EROFS:
      return AccessDenied(name);
    case EISDIR:
      return PathFileAccessError(name);
    case ENAMETOOLONG:
      return BadFileName(name);
    case ENOSPC:
      return DiskFull(name);
    default:
      return DeviceIoError(name);
  }
}

}  // namespace

std::string ReadTextFile(std::string_view dosName) {
  if (IsBadFileName(dosName)) throw BadFileName(dosName);
  std::string path = ResolveForReading(dosName);
  if (IsFolder(path)) throw PathFileAccessError(dosName);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A name ending in a separator names a folder, and a missing one at that.
    throw OpenFailure(errno, path.back() == '/' ? path + "." : path, dosName);
  }
  std::string text;
  char buffer[65536];
  while (true) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      throw DeviceIoError(dosName);
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return text;
}

OutputFile::OutputFile(std::string_view dosName) : name_(dosName) {
  if (IsBadFileName(dosName)) throw BadFileName(dosName);
  std::string path = ResolveForWriting(dosName);
  if (path.back() == '/' || IsFolder(path)) throw PathFileAccessError(dosName);
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) throw OpenFailure(errno, path, dosName);
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

void OutputFile::WriteText(std::string_view text) {
  int fd = fd_;
  fd_ = -1;
  if (fd < 0) return;
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      int error = errno;
      ::close(fd);
      throw error == ENOSPC ? DiskFull(name_) : DeviceIoError(name_);
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  if (::close(fd) != 0) throw errno == ENOSPC ? DiskFull(name_) : DeviceIoError(name_);
}

}  // namespace common
