/*
 * Finds the files of a folder that have a given ending and prints their names in columns. The
 * folder is turned into a host path, its regular files are converted to CP437 and filtered, and
 * the names are laid out in cells with a pause when the screen is full. The full listing puts a
 * heading and a count around these two steps.
 */
#include "simulator/screens/folder_listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/ascii_case.h"
#include "common/cp437.h"
#include "common/dos_names.h"

namespace simulator {

namespace {

constexpr int NAME_WIDTH = 16;
constexpr int NAMES_PER_ROW = 5;
const char* const MORE_PROMPT = "Weiter mit einer beliebigen Taste . . .";

bool EndsWithIgnoringCase(const std::string& name, const std::string& ending) {
  // The length test must come first: for a name shorter than the ending the subtraction would wrap
  // around and substr would throw.
  return name.size() >= ending.size() &&
         common::AsciiUpperText(name.substr(name.size() - ending.size())) ==
             common::AsciiUpperText(ending);
}

// The host folder of a DOS folder that ends with a separator.
std::filesystem::path HostFolder(const std::string& folder) {
  std::string trimmed = folder;
  while (!trimmed.empty() && (trimmed.back() == '\\' || trimmed.back() == '/')) trimmed.pop_back();
  // A lone separator is trimmed to nothing and means the root, while a folder that was empty from
  // the start means the current one.
  if (trimmed.empty()) return folder.empty() ? "." : "/";
  const std::string host = common::ResolveForReading(trimmed);
  return host.empty() ? std::filesystem::path(".") : std::filesystem::path(host);
}

}  // namespace

std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& extension,
                                       bool unsorted) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code the constructor does not throw; a folder that cannot be opened gives an
  // empty list.
  std::filesystem::directory_iterator entries(HostFolder(folder), error);
  if (error) return names;
  for (const auto& entry : entries) {
    if (!entry.is_regular_file(error)) continue;
    const std::string name = common::Utf8ToCp437(entry.path().filename().string());
    if (EndsWithIgnoringCase(name, extension)) names.push_back(name);
  }
  if (!unsorted) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
      const std::string upperA = common::AsciiUpperText(a);
      const std::string upperB = common::AsciiUpperText(b);
      // Names that differ only in case are ordered by their bytes, so A.NC comes before a.nc
      // whatever order the folder gives.
      return upperA != upperB ? upperA < upperB : a < b;
    });
  }
  return names;
}

void ShowFileNames(platform::Console& console, const std::vector<std::string>& names) {
  const int promptRow = console.screen().rows();
  int column = 0;
  for (const std::string& name : names) {
    // A long name takes as many columns as it needs, with a blank behind it.
    const int cells = static_cast<int>(name.size()) / NAME_WIDTH + 1;
    // A name of 15 characters takes 15 / 16 + 1 = 1 cell, one of 16 takes 2; with 4 cells used,
    // the second starts a new row.
    if (column > 0 && column + cells > NAMES_PER_ROW) {
      console.Print("", true);
      column = 0;
    }
    // Tested only at the start of a row and with a name still to print, so no row is split and no
    // prompt follows the last name.
    if (column == 0 && console.screen().cursorRow() >= promptRow) {
      console.Locate(promptRow, 1);
      console.Print(MORE_PROMPT);
      console.WaitKey();
      console.Clear();
    }
    std::string cell = name;
    cell.resize(static_cast<std::size_t>(cells * NAME_WIDTH), ' ');
    console.Print(cell);
    column += cells;
    if (column >= NAMES_PER_ROW) {
      console.Print("", true);
      column = 0;
    }
  }
  if (column != 0) console.Print("", true);
}

void ShowFolderListing(platform::Console& console, const std::string& folder,
                       const std::string& extension, bool unsorted) {
  const std::vector<std::string> names = MatchingFiles(folder, extension, unsorted);
  console.Clear();
  console.Print(" Verzeichnis " + folder + "*" + extension, true);
  console.Print("", true);
  ShowFileNames(console, names);
  console.Print("", true);
  console.Print("     " + std::to_string(names.size()) + " Datei(en)", true);
}

}  // namespace simulator
