/*
 * Resolves the symbolic links at the last part of an output path one step at a time, so that each
 * link's owner is checked before its target is used. FollowOwnLinks asks lstat about the current
 * name, has ReadLink fetch the target and joins a relative one to the folder from FolderOf.
 * Nothing is opened here: the caller gets a path or an AccessDenied.
 */
#include "common/output_links.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "common/cp437.h"
#include "common/run_error.h"

namespace common {
namespace {

// As many links as the kernel follows in one name.
constexpr int MAX_LINKS = 40;

// The text of the link at `path`; false when it cannot be read.
bool ReadLink(const std::string& path, std::size_t sizeHint, std::string& target) {
  std::vector<char> text(sizeHint + 2);
  for (;;) {
    const ssize_t got = ::readlink(path.c_str(), text.data(), text.size());
    if (got < 0) return false;
    // readlink cuts a long target without saying so; only a result shorter than the buffer is
    // known to be whole.
    if (static_cast<std::size_t>(got) < text.size()) {
      target.assign(text.data(), static_cast<std::size_t>(got));
      return true;
    }
    text.resize(text.size() * 2);  // the link changed meanwhile and grew
  }
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string UserName(unsigned uid) {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(4096);
  // An unknown uid also returns 0, with `found` left null.
  if (::getpwuid_r(static_cast<uid_t>(uid), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr) {
    return found->pw_name;
  }
  return std::to_string(uid);
}

std::string FollowOwnLinks(const std::string& path, std::string_view name) {
  std::string current = path;
  // Forty links may be followed; the extra pass checks that the fortieth led to something other
  // than a link.
  for (int links = 0; links <= MAX_LINKS; ++links) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    if (info.st_uid != ::geteuid()) {
      const std::string link = current == path ? "" : Utf8ToCp437(current) + " ";
      throw AccessDenied(std::string(name) + " (symbolischer Verweis " + link + "des Benutzers " +
                         Utf8ToCp437(UserName(info.st_uid)) + ")");
    }
    std::string target;
    if (!ReadLink(current, static_cast<std::size_t>(info.st_size), target)) return current;
    current = !target.empty() && target[0] == '/' ? target : FolderOf(current) + "/" + target;
  }
  throw AccessDenied(std::string(name) + " (zu viele symbolische Verweise)");
}

}  // namespace common
