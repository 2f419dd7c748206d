#pragma once
// The test-support TempFolder with the names in it as plain strings, the form the common
// module's procedures take.
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace common {

class TempFolder {
 public:
  TempFolder() : folder_("saw-common"), path_(folder_.path().string()) {}

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  void Write(const std::string& name, const std::string& bytes) const {
    folder_.Write(name, bytes);
  }
  std::string Read(const std::string& name) const { return folder_.Read(name); }
  bool Exists(const std::string& name) const { return folder_.Exists(name); }
  // The names in the folder or in its subfolder `sub`, sorted.
  std::vector<std::string> Names(const std::string& sub = "") const { return folder_.Names(sub); }

 private:
  test_support::TempFolder folder_;
  std::string path_;
};

}  // namespace common
