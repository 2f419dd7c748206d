/*
 * Maps a host errno to one of the run's error reports. Most codes decide alone; ENOENT and ENOTDIR
 * also ask the file system whether the path's folder exists, through the path helpers here.
 */
#include "common/file_failure.h"

#include <sys/stat.h>

#include <cerrno>

namespace common {

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // A slash at 0, as in "/P1.CNC", would cut to an empty string, so the root is returned.
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Without a slash, npos + 1 wraps to 0 and the whole name is kept; "a/b/" gives "".
std::string BaseOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

RunError FileFailure(int error, const std::string& path, std::string_view name, FileUse use) {
  const bool writing = use == FileUse::Writing;
  switch (error) {
    case ENOENT:
      if (!IsFolder(FolderOf(path))) return PathNotFound(name);
      return writing ? AccessDenied(name) : FileNotFound(name);
    case ENOTDIR:
      return writing && IsFolder(FolderOf(path)) ? AccessDenied(name) : PathNotFound(name);
    case ETXTBSY:
    // Opening a symbolic link with O_NOFOLLOW fails with ELOOP, so for writing it counts as a
    // refusal.
    case ELOOP:
      return writing ? AccessDenied(name) : DeviceIoError(name);
    case EACCES:
    case EPERM:
    case EROFS:
      return AccessDenied(name);
    case EISDIR:
      return PathFileAccessError(name);
    case ENAMETOOLONG:
      return BadFileName(name);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return DiskFull(name);
    default:
      return DeviceIoError(name);
  }
}

}  // namespace common
