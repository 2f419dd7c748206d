/*
 * Builds hidden temporary file names and clears old files bearing them from a folder. TempNameFor
 * and IsTempName share the tag, digit count and ending, so a change to the form must suit both.
 * RemoveLeftovers deletes by that form, then by file type, owner and age.
 */
#include "common/leftover_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace common {
namespace {

constexpr std::string_view TAG = ".saw-";
constexpr std::string_view ENDING = ".tmp";
constexpr std::size_t RANDOM_DIGITS = 8;
// Longer target names give the temporary file a name of its own, within the name limit.
constexpr std::size_t MAX_NAME_IN_TEMP = 200;

// Random enough that no one guesses the next name; the clock where the kernel gives nothing.
std::uint32_t RandomTag() {
  std::uint32_t tag = 0;
  if (::getrandom(&tag, sizeof tag, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof tag)) {
    return tag;
  }
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(now ^ (now >> 32) ^ ::getpid());
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::string TempNameFor(std::string_view targetName) {
  if (targetName.size() > MAX_NAME_IN_TEMP) targetName = "output";
  char digits[RANDOM_DIGITS + 1] = {};
  // Zero padding and lowercase matter: IsTempName expects exactly eight digits and rejects A to F.
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(RandomTag()));
  std::string name = ".";
  name += targetName;
  name += TAG;
  name += digits;
  name += ENDING;
  return name;
}

bool IsTempName(std::string_view name) {
  // 5 + 8 + 4 = 17 characters, so with the leading dot the shortest accepted name has 18, its
  // target empty.
  const std::size_t tail = TAG.size() + RANDOM_DIGITS + ENDING.size();
  if (name.size() < 1 + tail || name.front() != '.') return false;
  std::string_view end = name.substr(name.size() - tail);
  if (end.substr(0, TAG.size()) != TAG || end.substr(tail - ENDING.size()) != ENDING) return false;
  for (const char c : end.substr(TAG.size(), RANDOM_DIGITS)) {
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

void RemoveLeftovers(int folderFd) {
  // closedir also closes the descriptor given to fdopendir, so a duplicate keeps the caller's
  // open. Both share one read position, hence the rewind.
  const int listFd = ::dup(folderFd);
  if (listFd < 0) return;
  DIR* folder = ::fdopendir(listFd);
  if (folder == nullptr) {
    ::close(listFd);
    return;
  }
  ::rewinddir(folder);
  const std::time_t now = std::time(nullptr);
  const uid_t user = ::geteuid();
  while (const dirent* entry = ::readdir(folder)) {
    if (!IsTempName(entry->d_name)) continue;
    struct stat info {};
    // A symbolic link is examined itself, not its target, and so fails the regular-file test.
    if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != user) continue;
    // A file exactly 3600 seconds old stays, as does one dated in the future, whose difference is
    // negative.
    if (now - info.st_mtime <= LEFTOVER_AGE_S) continue;
    ::unlinkat(folderFd, entry->d_name, 0);
  }
  ::closedir(folder);
}

}  // namespace common
