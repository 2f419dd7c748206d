#include "common/dos_names.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "common/ascii_case.h"
#include "common/cp437.h"

namespace common {
namespace {

namespace fs = std::filesystem;

// Upper case of a CP437 character: ASCII letters and the accented letters that have a
// capital in the code page.
unsigned char UpperCp437(unsigned char c) {
  switch (c) {
    case 0x81:
      return 0x9A;  // ü
    case 0x82:
      return 0x90;  // é
    case 0x84:
      return 0x8E;  // ä
    case 0x86:
      return 0x8F;  // å
    case 0x87:
      return 0x80;  // ç
    case 0x91:
      return 0x92;  // æ
    case 0x94:
      return 0x99;  // ö
    case 0xA4:
      return 0xA5;  // ñ
    default:
      return AsciiUpper(c);
  }
}

std::string UpperCp437(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(UpperCp437(static_cast<unsigned char>(c)));
  return upper;
}

bool Exists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::path(path), error);
}

std::string Join(const std::string& folder, const std::string& part) {
  if (folder.empty()) return part;
  if (folder.back() == '/') return folder + part;
  return folder + "/" + part;
}

// The entry of `folder` whose name equals `part` (CP437) without regard to case; empty when
// there is none. Of several, the first in byte order, so the choice does not depend on the
// order of the folder.
std::string MatchInFolder(const std::string& folder, std::string_view part) {
  std::string wanted = UpperCp437(part);
  std::vector<std::string> matches;
  std::error_code error;
  fs::directory_iterator entries(folder.empty() ? fs::path(".") : fs::path(folder), error);
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    std::string name = entries->path().filename().string();
    if (UpperCp437(Utf8ToCp437(name)) == wanted) matches.push_back(name);
  }
  if (matches.empty()) return {};
  return *std::min_element(matches.begin(), matches.end());
}

std::vector<std::string> SplitParts(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = std::min(path.find('/', start), path.size());
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Walks the name part by part: a part that exists as written is taken, else its match
// without regard to case; from the first part with neither, the rest stays as written.
std::string Resolve(std::string_view dosName) {
  std::string host = HostForm(dosName);
  // A name that came from the host as it is (a UTF-8 command line) is taken unchanged.
  if (Exists(host)) return host;
  std::string written = Cp437ToUtf8(host);
  if (Exists(written)) return written;
  std::string resolved = host.size() > 0 && host[0] == '/' ? "/" : "";
  bool matching = true;
  for (const std::string& part : SplitParts(host)) {
    std::string asWritten = Cp437ToUtf8(part);
    std::string next = Join(resolved, asWritten);
    if (matching && !Exists(next) && part != "." && part != "..") {
      std::string match = MatchInFolder(resolved, part);
      if (match.empty()) {
        matching = false;
      } else {
        next = Join(resolved, match);
      }
    }
    resolved = next;
  }
  if (!host.empty() && host.back() == '/' && (resolved.empty() || resolved.back() != '/')) {
    resolved += '/';
  }
  return resolved;
}

}  // namespace

std::string HostForm(std::string_view dosName) {
  std::string name(dosName);
  bool drive = name.size() >= 2 && name[1] == ':' &&
               ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  if (drive) name.erase(0, 2);
  std::replace(name.begin(), name.end(), '\\', '/');
  // DOS ignored blanks at the end of a name: "OUT.CNC " is OUT.CNC, never a name with a blank.
  std::string host;
  std::size_t begin = 0;
  while (begin <= name.size()) {
    std::size_t end = name.find('/', begin);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(begin, end - begin);
    while (!part.empty() && part.back() == ' ') part.pop_back();
    host += part;
    if (end < name.size()) host += '/';
    begin = end + 1;
  }
  return host;
}

bool IsBadFileName(std::string_view dosName) {
  std::string host = HostForm(dosName);
  if (host.empty()) return true;
  for (char c : host) {
    if (static_cast<unsigned char>(c) < 0x20) return true;
    if (std::string_view("*?\"<>|").find(c) != std::string_view::npos) return true;
  }
  return false;
}

DeviceKind DeviceOf(std::string_view dosName) {
  if (dosName == "-") return DeviceKind::StandardOutput;
  std::string host = HostForm(dosName);
  std::string last = host.substr(host.find_last_of('/') + 1);
  if (!last.empty() && last.back() == ':') last.pop_back();
  std::string base = UpperCp437(last.substr(0, last.find('.')));
  if (base == "PRN" || base == "LPT1") return DeviceKind::Printer;
  if (base == "NUL") return DeviceKind::Null;
  return DeviceKind::None;
}

std::string ResolveForReading(std::string_view dosName) { return Resolve(dosName); }

std::string ResolveForWriting(std::string_view dosName) { return Resolve(dosName); }

}  // namespace common
