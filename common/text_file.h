#pragma once
// Files named the DOS way, opened on the host: the whole text of an input file, and an
// output file created (or emptied) at once and filled in one go later.
#include <string>
#include <string_view>

namespace common {

// The bytes of the file `dosName`. Throws FileNotFound, PathNotFound, BadFileName,
// AccessDenied or PathFileAccessError, each naming the file as given.
std::string ReadTextFile(std::string_view dosName);

// An output file, created or emptied when it is opened; its text is written by WriteText.
class OutputFile {
 public:
  // Throws PathNotFound, BadFileName, AccessDenied, PathFileAccessError or DiskFull.
  explicit OutputFile(std::string_view dosName);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Writes the whole text and closes the file. Throws DiskFull or DeviceIoError.
  void WriteText(std::string_view text);

 private:
  std::string name_;
  int fd_ = -1;
};

}  // namespace common
