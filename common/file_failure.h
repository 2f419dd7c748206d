#pragma once
// What a failed open, read or write of a host file is called in the run's messages, from the
// errno the host gave, and the few path facts those reports need.
#include <string>
#include <string_view>

#include "common/run_error.h"

namespace common {

enum class FileUse { Reading, Writing };

// True when `path` names an existing folder (through links).
bool IsFolder(const std::string& path);
// The folder part of a host path; "." for a bare name.
std::string FolderOf(const std::string& path);
// The name part of a host path.
std::string BaseOf(const std::string& path);

// The report for `error` on the file `path` (named `name` in messages). A missing file in a
// folder that exists is "not found" when reading; when writing it is a refusal, since a folder
// that exists but takes no new file (/proc) says ENOENT.
RunError FileFailure(int error, const std::string& path, std::string_view name, FileUse use);

}  // namespace common
