#pragma once
// Files named the DOS way, opened on the host: an input file read piece by piece, and an
// output file that is checked when it is opened and written in one go later.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "common/durable_output.h"

namespace common {

// An input file, open for reading from its start.
class InputFile {
 public:
  // Throws FileNotFound, PathNotFound, BadFileName, AccessDenied or PathFileAccessError, each
  // naming the file as given.
  explicit InputFile(std::string_view dosName);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads up to `size` bytes where the last read stopped; 0 at the end of the file. Throws
  // DeviceIoError.
  std::size_t Read(char* buffer, std::size_t size);
  // Reads up to `size` bytes at `offset` without moving the place of Read; -1 where the file
  // cannot be read out of order (a pipe or a device). Throws DeviceIoError.
  ssize_t ReadAt(char* buffer, std::size_t size, off_t offset);
  const std::string& name() const { return name_; }

 private:
  std::string name_;  // as the program gave it, for messages
  int fd_ = -1;
};

// An output file named the DOS way. Opening checks that the place can take it and leaves an
// existing file as it is; WriteText puts the whole text in its place (durable_output.h: the
// target holds either its old bytes or the complete new text; links of other users are not
// followed; a pipe or a device is written where it stands).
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
  // The text in pieces as it is made, put in place by Finish (DurableOutput::Append).
  void Append(std::string_view text) { output_.Append(text); }
  void Finish() { output_.Finish(); }

 private:
  DurableOutput output_;
};

}  // namespace common
