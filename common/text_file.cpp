#include "common/text_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>

#include "common/dos_names.h"
#include "common/run_error.h"
#include "common/write_all.h"

namespace common {
namespace {

constexpr std::size_t MAX_NAME_LENGTH = NAME_MAX;
// Longer target names give the temporary file a name of its own, within the name limit.
constexpr std::size_t MAX_NAME_IN_TEMP = 200;
constexpr int TEMP_ATTEMPTS = 100;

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

std::string BaseOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The report for a failed open for reading, from errno as the host gave it.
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

// The report for a file that could not be made, written or put in place. A folder that
// exists but takes no new file (/proc) says ENOENT: that is a refusal, not a missing file.
RunError WriteFailure(int error, const std::string& path, std::string_view name) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return IsFolder(FolderOf(path)) ? AccessDenied(name) : PathNotFound(name);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return AccessDenied(name);
    case EISDIR:
      return PathFileAccessError(name);
    case ENAMETOOLONG:
      return BadFileName(name);
    case ENOSPC:
    case EDQUOT:
      return DiskFull(name);
    default:
      return DeviceIoError(name);
  }
}

// A symbolic link stays a link: the file it points to is the one replaced.
std::string FollowLink(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* target = ::realpath(path.c_str(), nullptr);
  if (target == nullptr) return path;
  std::string resolved = target;
  ::free(target);
  return resolved;
}

// A new, empty file beside `path`, created with the usual mode (0666 less the umask); -1 with
// errno set when the folder takes none.
int CreateTempBeside(const std::string& path, std::string& tempPath) {
  std::string base = BaseOf(path);
  if (base.size() > MAX_NAME_IN_TEMP) base = "output";
  const auto seed = static_cast<unsigned long>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^ ::getpid());
  for (int attempt = 0; attempt < TEMP_ATTEMPTS; ++attempt) {
    const unsigned long tag = (seed + static_cast<unsigned long>(attempt) * 7919) % 0xFFFFFF;
    char suffix[16] = {};
    std::snprintf(suffix, sizeof suffix, ".%06lx", tag);
    tempPath = FolderOf(path) + "/." + base + suffix + ".tmp";
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Holds back the signals that end a run while the new file is written and put in place, so
// that none leaves the temporary file behind; they act when the hold ends.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
      sigaddset(&held, signalNumber);
    ::sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

// The new file takes the mode and, where allowed, the owner of the file it replaces.
void KeepModeOf(const std::string& path, int fd) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  ::fchmod(fd, info.st_mode & 07777);
  if (info.st_uid != ::geteuid() || info.st_gid != ::getegid()) {
    [[maybe_unused]] const int ignored = ::fchown(fd, info.st_uid, info.st_gid);
  }
}

// A file system that cannot sync a file (EINVAL) keeps it all the same.
int SyncAndClose(int fd) {
  int error = ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// The rename reaches the disk with the folder.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

InputFile::InputFile(std::string_view dosName) : name_(dosName) {
  if (IsBadFileName(dosName)) throw BadFileName(dosName);
  std::string path = ResolveForReading(dosName);
  if (IsFolder(path)) throw PathFileAccessError(dosName);
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    // A name ending in a separator names a folder, and a missing one at that.
    throw OpenFailure(errno, path.back() == '/' ? path + "." : path, dosName);
  }
}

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

OutputFile::OutputFile(std::string_view dosName) : name_(dosName) {
  if (IsBadFileName(dosName)) throw BadFileName(dosName);
  const std::string path = ResolveForWriting(dosName);
  if (path.back() == '/' || IsFolder(path)) throw PathFileAccessError(dosName);
  // A device name (/dev/stdout, /dev/tty) is written where it stands, even where its link
  // leads to a regular file: that file belongs to whoever redirected the stream.
  const bool deviceName = path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0;
  path_ = deviceName ? path : FollowLink(path);
  if (BaseOf(path_).size() > MAX_NAME_LENGTH) throw BadFileName(dosName);

  struct stat info {};
  const bool exists = ::stat(path_.c_str(), &info) == 0;
  if (exists) {
    // A file that refuses writing is refused now, as DOS refused a read-only one; opening
    // it without truncating changes nothing.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw WriteFailure(errno, path_, name_);
    ::close(fd);
    if (deviceName || !S_ISREG(info.st_mode)) {
      inPlace_ = true;  // a device or a pipe cannot be replaced
      return;
    }
  }
  // The folder must take the temporary file: try one and remove it.
  std::string probe;
  const int fd = CreateTempBeside(path_, probe);
  if (fd < 0) {
    const int error = errno;
    if (exists && (error == EACCES || error == EPERM)) {
      inPlace_ = true;
      return;
    }
    throw WriteFailure(error, path_, name_);
  }
  ::close(fd);
  ::unlink(probe.c_str());
}

void OutputFile::WriteText(std::string_view text) {
  SignalsHeld held;
  if (inPlace_) {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw WriteFailure(errno, path_, name_);
    int error = WriteAll(fd, text);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) throw WriteFailure(error, path_, name_);
    return;
  }
  std::string temp;
  const int fd = CreateTempBeside(path_, temp);
  if (fd < 0) throw WriteFailure(errno, path_, name_);
  KeepModeOf(path_, fd);
  int error = WriteAll(fd, text);
  const int closeError = SyncAndClose(fd);
  if (error == 0) error = closeError;
  if (error == 0 && ::rename(temp.c_str(), path_.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    throw WriteFailure(error, path_, name_);
  }
  SyncFolder(FolderOf(path_));
}

}  // namespace common
