#pragma once
// A complete output put in its place at a host path, the one way both programs write their
// files (NC programs, pictures, job sheets):
// - A regular file (or none) is replaced whole: the bytes go to a new file beside the target,
//   created exclusively under a hidden name and written through the descriptor that created
//   it, synced, and renamed over the target; then the folder is synced. The target holds
//   either its old bytes or the new ones, and a hard link to it keeps the old. Terminating
//   signals wait while a file of a temporary name exists. Leftovers of killed runs in the
//   folder are removed first (leftover_files.h).
// - A symbolic link at the name is followed only when it belongs to the user running the
//   program (output_links.h); the file it leads to is the one replaced.
// - A pipe or a device is written where it stands, once, when the bytes are complete; waiting
//   for a pipe's reader can be ended by Ctrl-C. Nothing opens it before.
// - An existing file in a folder that takes no new file is written where it stands.
#include <string>
#include <string_view>

#include "common/output_spool.h"

namespace common {

class DurableOutput {
 public:
  // Checks now that `path` can take the output, creating and changing nothing there; `name`
  // (CP437) is what messages name. Throws PathNotFound, AccessDenied (also for a link of
  // another user), PathFileAccessError (a folder), BadFileName, DiskFull or DeviceIoError.
  DurableOutput(std::string path, std::string name);
  ~DurableOutput();

  DurableOutput(const DurableOutput&) = delete;
  DurableOutput& operator=(const DurableOutput&) = delete;

  // Writes all of `bytes`. Throws as the constructor does; the target then holds what it held,
  // and no temporary file is left.
  void Write(std::string_view bytes);

  // The same in pieces as they are made: Append keeps them in a file of no name beside the
  // target (output_spool.h; in memory for a pipe, a device, or a folder whose file system makes
  // no such file), and Finish puts them in place as Write does, throwing what a failed write of
  // a piece came to. An output never finished leaves nothing, however the program ends.
  void Append(std::string_view bytes);
  void Finish();

  // The host path written: the file a link leads to.
  const std::string& path() const { return path_; }

 private:
  enum class Kind { Replace, InPlace, Device };

  void Replace(std::string_view bytes);
  void WriteInPlace(std::string_view bytes);
  void PlaceSpool();

  std::string name_;
  std::string path_;
  Kind kind_ = Kind::Replace;
  bool deviceName_ = false;  // under /dev or /proc: its links are the system's
  bool appending_ = false;
  int folderFd_ = -1;  // the target's folder while the spool lies in it
  OutputSpool spool_;
};

}  // namespace common
