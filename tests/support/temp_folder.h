#pragma once
// A fresh folder under the system's temporary folder for a test, a fuzz run or a benchmark,
// removed with everything in it at the end; and one that is the current folder meanwhile.
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

class TempFolder {
 public:
  // Throws std::system_error when no folder can be made: without it every file would land in
  // the working folder of the tests.
  explicit TempFolder(const std::string& prefix = "saw-test");
  // A folder that cannot be removed is reported on standard error.
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Writes `bytes` as the file `name`, making its folders; throws when it cannot be written.
  void Write(const std::string& name, const std::string& bytes) const;
  // The lines as a file, each ending with CR LF.
  void WriteLines(const std::string& name, const std::vector<std::string>& lines) const;
  // The file's bytes; empty when it cannot be read.
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // The names in the folder or in its subfolder `sub`, sorted.
  std::vector<std::string> Names(const std::string& sub = "") const;
  // The example file `name`, stored here as `as` (default: its own name).
  void CopyExample(const std::string& name, const std::string& as = "") const;

 private:
  std::filesystem::path path_;
};

// A TempFolder that is the current folder while it lives (the programs read their files from
// there); the previous current folder is restored at the end.
class CurrentFolder : public TempFolder {
 public:
  explicit CurrentFolder(const std::string& prefix = "saw-test");
  ~CurrentFolder();

  const std::filesystem::path& dir() const { return path(); }

 private:
  std::filesystem::path previous_;
};

}  // namespace test_support
