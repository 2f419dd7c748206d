#pragma once
// Files named the DOS way, opened on the host: the whole text of an input file, and an
// output file that is checked when it is opened and written in one go later.
#include <string>
#include <string_view>

namespace common {

// The bytes of the file `dosName`. Throws FileNotFound, PathNotFound, BadFileName,
// AccessDenied or PathFileAccessError, each naming the file as given.
std::string ReadTextFile(std::string_view dosName);

// An output file. Opening checks that the place can take it and leaves an existing file as
// it is; WriteText writes the whole text to a new file beside the target and renames it over
// the target, so the target holds either its old bytes or the complete new text. Terminating
// signals wait until the rename is done. A device, or an existing file in a folder that takes
// no new file, is written where it stands.
class OutputFile {
 public:
  // Throws PathNotFound, BadFileName, AccessDenied, PathFileAccessError, DiskFull or
  // DeviceIoError, from the cause the host gave.
  explicit OutputFile(std::string_view dosName);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Writes the whole text. Throws as the constructor does; then the target is as it was and
  // the temporary file is gone.
  void WriteText(std::string_view text);

 private:
  std::string name_;      // as the program gave it, for messages
  std::string path_;      // the host path written (the file a symbolic link points to)
  bool inPlace_ = false;  // written where it stands, without a temporary file
};

}  // namespace common
