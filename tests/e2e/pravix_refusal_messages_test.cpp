// The built pravix refusing to start its work: the message names the real cause, on the
// screen and on standard error, and the status is 1. A missing PRAVIX.CFG also says which
// folder was searched and where the shipped examples are; an output place that cannot be
// written is refused at once by what is wrong with it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;

TEST(PravixRefusalMessages, AMissingConfigurationNamesTheFolderAndTheExamples) {
  const e2e::TempFolder folder("saw-refusal");
  folder.CopyExample("471.DXF");
  const e2e::RunResult run = e2e::Run(folder.path(), SAW_PRAVIX_BIN, {"471 "}, "", 30);
  const std::string first = "Datei nicht gefunden: PRAVIX.CFG";
  // The build-tree program names the examples of its sources.
  const std::string second = "Gesucht im Ordner " + fs::canonical(folder.path()).string() +
                             "; Beispiele in " + SAW_SOURCE_DIR + "/examples";
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(first + "\n" + second + "\n", run.err);
  // On the screen the two lines stand on rows of their own; a long folder name runs on over
  // the 80-column edge into the next row.
  std::string unwrapped = run.out;
  const std::size_t secondRow = unwrapped.find("\n" + first + "\n");
  ASSERT_NE(std::string::npos, secondRow) << run.out;
  unwrapped.erase(0, secondRow + first.size() + 2);
  unwrapped.erase(std::remove(unwrapped.begin(), unwrapped.end(), '\n'), unwrapped.end());
  EXPECT_EQ(0u, unwrapped.find(second)) << run.out;
  EXPECT_FALSE(fs::exists(folder.path() / "471.CNC"));
}

struct PlaceCase {
  const char* what = "";
  std::string target;  // the output argument
  std::string message;
  bool shutFolder = false;  // the folder SHUT exists without write permission
};

TEST(PravixRefusalMessages, AnOutputPlaceThatCannotBeWrittenIsNamedByItsCause) {
  const PlaceCase cases[] = {
      {"folder that does not exist", "nodir/out.cnc", "Pfad nicht gefunden: NODIR/OUT.CNC"},
      {"a file taken for a folder", "471.dxf/out.cnc", "Pfad nicht gefunden: 471.DXF/OUT.CNC"},
      {"folder that takes no file", "/proc/out.cnc", "Zugriff verweigert: /PROC/OUT.CNC"},
      {"folder without write permission", "shut/out.cnc", "Zugriff verweigert: SHUT/OUT.CNC", true},
  };
  for (const PlaceCase& c : cases) {
    if (c.shutFolder && geteuid() == 0) continue;  // root may write everywhere
    const e2e::TempFolder folder("saw-refusal");
    folder.CopyExample("PRAVIX.CFG");
    folder.CopyExample("471.DXF");
    if (c.shutFolder) {
      fs::create_directory(folder.path() / "shut");
      chmod((folder.path() / "shut").c_str(), 0555);
    }
    const e2e::RunResult run = e2e::Run(folder.path(), SAW_PRAVIX_BIN, {"471", c.target}, "", 30);
    if (c.shutFolder) chmod((folder.path() / "shut").c_str(), 0755);
    EXPECT_EQ(1, run.status) << c.what;
    EXPECT_EQ(c.message + "\n", run.err) << c.what;
    std::size_t files = 0;
    for ([[maybe_unused]] const fs::directory_entry& entry :
         fs::recursive_directory_iterator(folder.path())) {
      ++files;
    }
    EXPECT_EQ(c.shutFolder ? 3u : 2u, files) << c.what;  // PRAVIX.CFG, 471.DXF (and shut)
  }
}

}  // namespace
