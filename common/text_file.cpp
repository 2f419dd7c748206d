/*
 * Opens files under DOS names on the host and turns the host's failures into the program's run
 * errors. Both kinds of file refuse a malformed name before it is resolved to a host path. An
 * input file holds its descriptor from constructor to destructor and reads from it directly, while
 * an output file passes the resolved path and the given name on to its DurableOutput. Errors carry
 * the name as given, not the resolved path.
 */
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

// The report for a failed open for reading, from errno as the host gave it.
RunError OpenFailure(int error, const std::string& path, std::string_view name) {
  switch (error) {
    case ENOENT:
      // The host gives ENOENT for a missing file and for a missing folder alike. For /a/b.txt the
      // report is FileNotFound if /a is a folder, otherwise PathNotFound.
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

std::string ResolveOutput(std::string_view dosName) {
  if (IsBadFileName(dosName)) throw BadFileName(dosName);
  return ResolveForWriting(dosName);
}

}  // namespace

InputFile::InputFile(std::string_view dosName) : name_(dosName) {
  if (IsBadFileName(dosName)) throw BadFileName(dosName);
  std::string path = ResolveForReading(dosName);
  // Opening a folder with O_RDONLY succeeds on the host and only a later read fails, so folders
  // are turned away here.
  if (IsFolder(path)) throw PathFileAccessError(dosName);
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    // A name ending in a separator names a folder, and a missing one at that.
    throw OpenFailure(errno, path.back() == '/' ? path + "." : path, dosName);
  }
}

// A constructor that throws never gets here, so fd_ is an open descriptor.
InputFile::~InputFile() { ::close(fd_); }

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw DeviceIoError(name_);
  }
}

ssize_t InputFile::ReadAt(char* buffer, std::size_t size, off_t offset) {
  for (;;) {
    const ssize_t got = ::pread(fd_, buffer, size, offset);
    if (got >= 0) return got;
    if (errno == ESPIPE || errno == EINVAL) return -1;
    if (errno != EINTR) throw DeviceIoError(name_);
  }
}

OutputFile::OutputFile(std::string_view dosName)
    : output_(ResolveOutput(dosName), std::string(dosName)) {}

void OutputFile::WriteText(std::string_view text) { output_.Write(text); }

}  // namespace common
