/*
 * Makes a uniquely named folder, resolves file names against it and deletes it in the destructor.
 * CurrentFolder also enters the folder and leaves it again. The current folder belongs to the
 * whole process, so nested CurrentFolder objects must end in reverse order, and other threads'
 * relative paths are affected too.
 */
#include "tests/support/temp_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <system_error>

#include "tests/support/files.h"

namespace test_support {

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the six X's in place, so `pattern` holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code error;
  fs::remove_all(path_, error);
  if (error) std::cerr << "cannot remove " << path_.string() << ": " << error.message() << "\n";
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
  fs::create_directories((path_ / name).parent_path());
  WriteFile(path_ / name, bytes);
}

void TempFolder::WriteLines(const std::string& name, const std::vector<std::string>& lines) const {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  Write(name, bytes);
}

std::string TempFolder::Read(const std::string& name) const { return ReadFile(path_ / name); }

bool TempFolder::Exists(const std::string& name) const { return fs::exists(path_ / name); }

std::vector<std::string> TempFolder::Names(const std::string& sub) const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(sub.empty() ? path_ : path_ / sub)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void TempFolder::CopyExample(const std::string& name, const std::string& as) const {
  fs::copy_file(ExamplePath(name), path_ / (as.empty() ? name : as),
                fs::copy_options::overwrite_existing);
}

// previous_ is read before the body changes the folder.
CurrentFolder::CurrentFolder(const std::string& prefix)
    : TempFolder(prefix), previous_(fs::current_path()) {
  fs::current_path(path());
}

// Runs before ~TempFolder, so the process has normally left the folder when it is removed.
CurrentFolder::~CurrentFolder() {
  std::error_code ignored;  // the folder is removed either way
  fs::current_path(previous_, ignored);
}

}  // namespace test_support
