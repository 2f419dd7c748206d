#pragma once
// Our own listing of the NC programs in a folder (no shell: the folder name comes from a file).
#include <string>
#include <vector>

#include "platform/console/console.h"

namespace simulator {

// Names of the regular files in the DOS folder `folder` (ending with "\" or empty for the root)
// whose names end with `extension` without regard to case, as the pattern folder + "*" +
// extension matches them. Sorted by name without regard to case, unless `unsorted`; then in
// the folder's own order. A folder that does not exist has no files.
std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& extension,
                                       bool unsorted);

// Writes `names` from the cursor's row down, several to a row. When the screen is full, waits
// for a key and goes on from the top of a cleared screen.
void ShowFileNames(platform::Console& console, const std::vector<std::string>& names);

// The folder listing of the file prompt: the matching names page by page on a cleared screen,
// with their count at the end.
void ShowFolderListing(platform::Console& console, const std::string& folder,
                       const std::string& extension, bool unsorted);

}  // namespace simulator
