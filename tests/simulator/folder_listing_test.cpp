// Our folder listing: the names matching folder + "*" + extension, sorted or not, several to a
// row and page by page.
#include "simulator/screens/folder_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "fake_graphics_console.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Folder : testing::Test {
  test_support::TempFolder folder{"telban-folder"};
  // A reference into folder, so folder has to stay declared above it: members are initialised in
  // declaration order.
  const fs::path& dir = folder.path();
  void Touch(const std::string& name) { std::ofstream(dir / name) << "%1\r\n"; }
  std::string DosFolder() const { return dir.string() + "\\"; }
};

TEST_F(Folder, MatchesTheExtensionWithoutRegardToCaseAndSortsByName) {
  // Near misses stand among the matches: another extension, the extension's letters without a dot,
  // and the extension in mid-name.
  for (const char* name : {"b.cnc", "A.CNC", "c.CNC", "x.txt", "CNC", "d.CNC.bak"}) Touch(name);
  // A directory is left out even when its name matches.
  fs::create_directory(dir / "e.CNC");
  const std::vector<std::string> sorted = simulator::MatchingFiles(DosFolder(), ".CNC", false);
  EXPECT_EQ(sorted, (std::vector<std::string>{"A.CNC", "b.cnc", "c.CNC"}));
  // With true the order is not promised, so the result is sorted here before it is compared.
  std::vector<std::string> unsorted = simulator::MatchingFiles(DosFolder(), ".CNC", true);
  std::sort(unsorted.begin(), unsorted.end());
  EXPECT_EQ(unsorted, (std::vector<std::string>{"A.CNC", "b.cnc", "c.CNC"}));
}

TEST_F(Folder, AMissingFolderHasNoFiles) {
  // The result is an empty list; an exception would fail the test.
  EXPECT_TRUE(simulator::MatchingFiles(DosFolder() + "nowhere\\", ".CNC", false).empty());
}

TEST(ShowFileNames, FiveToARowAndAKeyPerPage) {
  simulator_test::FakeGraphicsConsole console;
  std::vector<std::string> names;
  for (int i = 0; i < 130; ++i) names.push_back("P" + std::to_string(1000 + i) + ".CNC");
  console.QueueKey(" ");
  simulator::ShowFileNames(console, names);
  // At 16 columns a name, five fill the 80 columns, and 24 rows hold P1000 to P1119. The one
  // queued key turns the page, and P1120 starts again at row 1.
  EXPECT_EQ(console.waits, 1);  // 120 names fill rows 1 to 24, the rest goes on a new page
  std::string row1 = console.screen().RowText(1);
  EXPECT_EQ(row1.substr(0, 16), "P1120.CNC       ");
  EXPECT_EQ(row1.substr(64, 9), "P1124.CNC");
  EXPECT_EQ(console.screen().RowText(2).substr(0, 9), "P1125.CNC");
}

TEST(ShowFileNames, ALongNameTakesTheColumnsItNeeds) {
  simulator_test::FakeGraphicsConsole console;
  simulator::ShowFileNames(console, {"A.CNC", "A-VERY-LONG-PROGRAM-NAME.CNC", "B.CNC", "C.CNC"});
  // The name has 28 characters from offset 16, so it ends at 43 and takes two fields; the next
  // name starts at 48, the next multiple of 16.
  EXPECT_EQ(console.screen().RowText(1).substr(16, 29), "A-VERY-LONG-PROGRAM-NAME.CNC ");
  EXPECT_EQ(console.screen().RowText(1).substr(48, 5), "B.CNC");
  EXPECT_EQ(console.screen().RowText(1).substr(64, 5), "C.CNC");
}

TEST_F(Folder, ListingShowsTheNamesAndTheirCount) {
  Touch("471.CNC");
  Touch("12.CNC");
  simulator_test::FakeGraphicsConsole console;
  simulator::ShowFolderListing(console, DosFolder(), ".CNC", false);
  // Created in the opposite order, so this row also shows that false sorts the listing.
  EXPECT_EQ(console.screen().RowText(3).substr(0, 23), "12.CNC          471.CNC");
  EXPECT_NE(console.screen().RowText(5).find("2 Datei(en)"), std::string::npos);
}

}  // namespace
