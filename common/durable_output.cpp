#include "common/durable_output.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

#include "common/cp437.h"
#include "common/file_failure.h"
#include "common/leftover_files.h"
#include "common/output_links.h"
#include "common/run_error.h"
#include "common/write_all.h"

namespace common {
namespace {

constexpr int TEMP_ATTEMPTS = 100;

RunError WriteFailure(int error, const std::string& path, std::string_view name) {
  return FileFailure(error, path, name, FileUse::Writing);
}

// Holds back the signals that end a run while the new file exists under its temporary name,
// so that none leaves it behind; they act when the hold ends.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      sigaddset(&held, signalNumber);
    }
    ::sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool CanWrite(const std::string& path) {
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// A new file of a temporary name in the folder, created with the usual mode (0666 less the
// umask); -1 with errno set when the folder takes none.
int CreateTemp(int folderFd, const std::string& targetName, std::string& tempName) {
  for (int attempt = 0; attempt < TEMP_ATTEMPTS; ++attempt) {
    tempName = TempNameFor(targetName);
    const int fd = ::openat(folderFd, tempName.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The new file takes the mode and, where allowed, the owner of the file it replaces.
void KeepModeOf(int folderFd, const std::string& targetName, int fd) {
  struct stat info {};
  if (::fstatat(folderFd, targetName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(info.st_mode)) {
    return;
  }
  ::fchmod(fd, info.st_mode & 07777);
  if (info.st_uid != ::geteuid() || info.st_gid != ::getegid()) {
    [[maybe_unused]] const int ignored = ::fchown(fd, info.st_uid, info.st_gid);
  }
}

// Whether the temporary name still names the file written through `fd`: in a folder others
// may write to, someone may have put another file under it.
bool StillNamed(int folderFd, const std::string& tempName, int fd) {
  struct stat named {};
  struct stat written {};
  return ::fstatat(folderFd, tempName.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(fd, &written) == 0 && named.st_dev == written.st_dev &&
         named.st_ino == written.st_ino;
}

// A file system that cannot sync (EINVAL) keeps the file all the same.
int Sync(int fd) { return ::fsync(fd) != 0 && errno != EINVAL ? errno : 0; }

// Gives the file of no name open as `fd` a temporary name in the folder: through the
// descriptor itself, else through its entry in /proc. 0, or the errno of the failure.
int NameUnnamed(int folderFd, int fd, const std::string& targetName, std::string& tempName) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < TEMP_ATTEMPTS; ++attempt) {
    tempName = TempNameFor(targetName);
    if (::linkat(fd, "", folderFd, tempName.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (errno == EEXIST) continue;
    if (::linkat(AT_FDCWD, self.c_str(), folderFd, tempName.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

}  // namespace

DurableOutput::DurableOutput(std::string path, std::string name) : name_(std::move(name)) {
  if (path.empty()) throw BadFileName(name_);
  if (path.back() == '/' || IsFolder(path)) throw PathFileAccessError(name_);
  // A device name (/dev/stdout, /dev/tty) is written where it stands, even where its link
  // leads to a regular file: that file belongs to whoever redirected the stream.
  deviceName_ = path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0;
  path_ = deviceName_ ? path : FollowOwnLinks(path, name_);
  if (BaseOf(path_).size() > NAME_MAX) throw BadFileName(name_);

  struct stat info {};
  const bool exists =
      (deviceName_ ? ::stat(path_.c_str(), &info) : ::lstat(path_.c_str(), &info)) == 0;
  if (exists && S_ISDIR(info.st_mode)) throw PathFileAccessError(name_);
  // A file that refuses writing is refused now, as DOS refused a read-only one. A pipe is
  // not opened: its reader would take the open and close for the end of the output.
  if (exists && !CanWrite(path_)) throw WriteFailure(errno, path_, name_);
  if (exists && (deviceName_ || !S_ISREG(info.st_mode))) {
    kind_ = Kind::Device;
    return;
  }
  // The folder must take the temporary file: one is made and removed again.
  const Descriptor folder(::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) throw WriteFailure(errno, path_, name_);
  const SignalsHeld held;
  std::string probe;
  const int fd = CreateTemp(folder.get(), BaseOf(path_), probe);
  if (fd < 0) {
    const int error = errno;
    if (exists && (error == EACCES || error == EPERM)) {
      kind_ = Kind::InPlace;
      return;
    }
    throw WriteFailure(error, path_, name_);
  }
  ::close(fd);
  ::unlinkat(folder.get(), probe.c_str(), 0);
}

void DurableOutput::Write(std::string_view bytes) {
  switch (kind_) {
    case Kind::Device:
      // Not held: a pipe without a reader waits in the open, and Ctrl-C must end that.
      WriteInPlace(bytes);
      return;
    case Kind::InPlace: {
      const SignalsHeld held;
      WriteInPlace(bytes);
      return;
    }
    case Kind::Replace:
      Replace(bytes);
      return;
  }
}

DurableOutput::~DurableOutput() {
  if (folderFd_ >= 0) ::close(folderFd_);
}

void DurableOutput::Append(std::string_view bytes) {
  if (!appending_) {
    appending_ = true;
    // A pipe or a device takes the bytes from memory; a file's wait beside it.
    if (kind_ == Kind::Replace) {
      folderFd_ = ::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (folderFd_ >= 0) {
        RemoveLeftovers(folderFd_);
        spool_ = OutputSpool(folderFd_);
      }
    }
  }
  spool_.Append(bytes);
}

void DurableOutput::Finish() {
  if (!appending_) {
    Write("");
    return;
  }
  appending_ = false;
  if (kind_ == Kind::Replace && spool_.fd() >= 0) {
    PlaceSpool();
    return;
  }
  OutputSpool spool = std::move(spool_);
  if (folderFd_ >= 0) ::close(std::exchange(folderFd_, -1));
  Write(spool.held());
}

// The spool beside the target takes its place as Replace puts a new file there.
void DurableOutput::PlaceSpool() {
  const std::string target = BaseOf(path_);
  const Descriptor folder(std::exchange(folderFd_, -1));
  OutputSpool spool = std::move(spool_);
  if (spool.error() != 0) throw WriteFailure(spool.error(), path_, name_);
  KeepModeOf(folder.get(), target, spool.fd());
  int error = Sync(spool.fd());
  {
    const SignalsHeld held;
    std::string temp;
    bool named = false;
    // Where the file cannot be named, its bytes go to a new one of a temporary name.
    int copy = -1;
    if (error == 0) {
      named = NameUnnamed(folder.get(), spool.fd(), target, temp) == 0;
      if (!named) {
        copy = CreateTemp(folder.get(), target, temp);
        named = copy >= 0;
        error = copy < 0 ? errno : spool.CopyTo(copy);
        if (error == 0) KeepModeOf(folder.get(), target, copy);
        if (error == 0) error = Sync(copy);
      }
    }
    const int written = copy >= 0 ? copy : spool.fd();
    const bool swapped = error == 0 && !StillNamed(folder.get(), temp, written);
    if (copy >= 0 && ::close(copy) != 0 && error == 0 && errno != EINTR) error = errno;
    const int closeError = spool.Close();
    if (error == 0) error = closeError;
    if (error == 0 && !swapped &&
        ::renameat(folder.get(), temp.c_str(), folder.get(), target.c_str()) != 0) {
      error = errno;
    }
    if (swapped || error != 0) {
      if (named) ::unlinkat(folder.get(), temp.c_str(), 0);
      if (swapped) {
        throw AccessDenied(name_ + " (die neue Datei " + Utf8ToCp437(temp) +
                           " wurde im Ordner ausgetauscht)");
      }
      throw WriteFailure(error, path_, name_);
    }
  }
  const int error2 = Sync(folder.get());
  if (error2 != 0) throw WriteFailure(error2, path_, name_);
}

void DurableOutput::WriteInPlace(std::string_view bytes) {
  const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (deviceName_ ? 0 : O_NOFOLLOW);
  int fd = -1;
  do {
    fd = ::open(path_.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw WriteFailure(errno, path_, name_);
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  int error = regular && ::ftruncate(fd, 0) != 0 ? errno : 0;
  if (error == 0) error = WriteAll(fd, bytes);
  if (error == 0 && regular) error = Sync(fd);
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) throw WriteFailure(error, path_, name_);
}

void DurableOutput::Replace(std::string_view bytes) {
  const std::string target = BaseOf(path_);
  const Descriptor folder(::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) throw WriteFailure(errno, path_, name_);
  RemoveLeftovers(folder.get());
  {
    const SignalsHeld held;
    std::string temp;
    const int fd = CreateTemp(folder.get(), target, temp);
    if (fd < 0) throw WriteFailure(errno, path_, name_);
    KeepModeOf(folder.get(), target, fd);
    int error = WriteAll(fd, bytes);
    if (error == 0) error = Sync(fd);
    const bool swapped = error == 0 && !StillNamed(folder.get(), temp, fd);
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error == 0 && !swapped &&
        ::renameat(folder.get(), temp.c_str(), folder.get(), target.c_str()) != 0) {
      error = errno;
    }
    if (swapped || error != 0) {
      ::unlinkat(folder.get(), temp.c_str(), 0);
      if (swapped) {
        throw AccessDenied(name_ + " (die neue Datei " + Utf8ToCp437(temp) +
                           " wurde im Ordner ausgetauscht)");
      }
      throw WriteFailure(error, path_, name_);
    }
  }
  // The rename reaches the disk with the folder; where it cannot, the run says so.
  const int error = Sync(folder.get());
  if (error != 0) throw WriteFailure(error, path_, name_);
}

}  // namespace common
