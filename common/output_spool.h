#pragma once
// The bytes of an output while it is being made, kept where memory stays flat: in a file of no
// name (O_TMPFILE), which no one sees and which goes however the program ends, or in memory
// where the file system makes no such file.
#include <string>
#include <string_view>

namespace common {

class OutputSpool {
 public:
  // Held in memory.
  OutputSpool() = default;
  // In a file of no name in the folder open as `folderFd` (not kept), else in memory.
  explicit OutputSpool(int folderFd);
  ~OutputSpool();
  OutputSpool(OutputSpool&& other) noexcept;
  OutputSpool& operator=(OutputSpool&& other) noexcept;
  OutputSpool(const OutputSpool&) = delete;
  OutputSpool& operator=(const OutputSpool&) = delete;

  void Append(std::string_view bytes);
  // 0, or the errno of the first write to the file that failed; later bytes are not kept.
  int error() const { return error_; }
  // The file that holds the bytes, open for reading and writing; -1 when they are in memory.
  int fd() const { return fd_; }
  const std::string& held() const { return held_; }
  // Writes every byte kept to `fd`: 0, or the errno of the failure.
  int CopyTo(int fd) const;
  // Closes the file (the bytes go with it unless it has been given a name): 0, or the errno.
  int Close();

 private:
  int fd_ = -1;
  int error_ = 0;
  std::string held_;
};

}  // namespace common
