/*
 * Checks how names typed in DOS style become paths of the host. HostForm changes the spelling
 * alone, DeviceOf picks out printer and null device, and the two Resolve functions compare the
 * parts of a name with what is on disk. The resolving tests create files in mixed case and then
 * ask for them in another case.
 */
#include "common/dos_names.h"

#include <gtest/gtest.h>

#include "common/cp437_text.h"
#include "temp_folder.h"

namespace common {
namespace {

TEST(DosNames, HostFormAndBadNames) {
  // The drive letter goes and backslashes become slashes; a name without a root, such as c:P1.CNC,
  // stays relative.
  EXPECT_EQ("/NC/P1.CNC", HostForm("C:\\NC\\P1.CNC"));
  EXPECT_EQ("P1.CNC", HostForm("c:P1.CNC"));
  EXPECT_EQ("dxf/part1.dxf", HostForm("dxf/part1.dxf"));
  EXPECT_EQ("sub/x", HostForm("sub\\x"));
  // Blanks at the end of a part are not part of the name, as on DOS.
  EXPECT_EQ("OUT.CNC", HostForm("OUT.CNC  "));
  EXPECT_EQ("NC/OUT.CNC", HostForm("NC \\OUT.CNC "));
  EXPECT_TRUE(IsBadFileName("   "));
  EXPECT_TRUE(IsBadFileName(""));
  EXPECT_TRUE(IsBadFileName("A:"));
  EXPECT_TRUE(IsBadFileName("*.DXF"));
  // A control character such as the tab makes a name bad, just as a wildcard or a drive without a
  // name does.
  EXPECT_TRUE(IsBadFileName("A\tB"));
  EXPECT_FALSE(IsBadFileName("C:\\NC\\P1.CNC"));
}

TEST(DosNames, Devices) {
  EXPECT_EQ(DeviceKind::Printer, DeviceOf("PRN"));
  EXPECT_EQ(DeviceKind::Printer, DeviceOf("prn:"));
  EXPECT_EQ(DeviceKind::Printer, DeviceOf("LPT1"));
  // Folder and ending do not matter, nor does case, but the rest must match whole: PRNX is an
  // ordinary file.
  EXPECT_EQ(DeviceKind::Printer, DeviceOf("C:\\OUT\\PRN.CNC"));
  EXPECT_EQ(DeviceKind::Null, DeviceOf("Nul"));
  EXPECT_EQ(DeviceKind::Null, DeviceOf("NUL.CNC"));
  EXPECT_EQ(DeviceKind::None, DeviceOf("PRNX"));
  EXPECT_EQ(DeviceKind::None, DeviceOf("LPT2.CNC"));
  EXPECT_EQ(DeviceKind::None, DeviceOf("PART1.CNC"));
}

TEST(DosNames, ReadingMatchesEachPartWithoutCase) {
  TempFolder folder;
  folder.Write("Dxf/part1.dxf", "x");
  folder.Write("Dxf/Müller.dxf", "x");  // UTF-8 on disk
  const std::string& root = folder.path();
  EXPECT_EQ(root + "/Dxf/part1.dxf", ResolveForReading(root + "\\DXF\\PART1.DXF"));
  EXPECT_EQ(root + "/Dxf/part1.dxf", ResolveForReading("D:" + root + "/dxf/Part1.Dxf"));
  // The name arrives in code page 437 and must find the UTF-8 name on disk; the next line asks for
  // it in UTF-8 directly.
  EXPECT_EQ(root + "/Dxf/Müller.dxf", ResolveForReading(root + Cp437("\\DXF\\MÜLLER.DXF")));
  EXPECT_EQ(root + "/Dxf/Müller.dxf", ResolveForReading(root + "/Dxf/Müller.dxf"));
  // Nothing matches: the name as written, so that opening fails.
  EXPECT_EQ(root + "/Dxf/PART2.DXF", ResolveForReading(root + "\\DXF\\PART2.DXF"));
  // From the first part without a match the spelling stays as given; in the case before, DXF was
  // still corrected to Dxf.
  EXPECT_EQ(root + "/NONE/PART1.DXF", ResolveForReading(root + "\\NONE\\PART1.DXF"));
}

TEST(DosNames, WritingKeepsTheComputedNameUnlessAMatchExists) {
  TempFolder folder;
  folder.Write("out/p1.cnc", "old");
  const std::string& root = folder.path();
  EXPECT_EQ(root + "/out/p1.cnc", ResolveForWriting(root + "\\OUT\\P1.CNC"));
  // The folder takes its spelling from disk, while the new file keeps its capitals.
  EXPECT_EQ(root + "/out/P2.CNC", ResolveForWriting(root + "\\OUT\\P2.CNC"));
  EXPECT_EQ(root + "/out/", ResolveForWriting(root + "\\OUT\\"));
}

// Both files can exist side by side only on a file system that distinguishes case.
TEST(DosNames, ExactNamesWinOverOtherCases) {
  TempFolder folder;
  folder.Write("a.txt", "lower");
  folder.Write("A.TXT", "upper");
  EXPECT_EQ(folder / "A.TXT", ResolveForReading(folder / "A.TXT"));
  EXPECT_EQ(folder / "a.txt", ResolveForReading(folder / "a.txt"));
  EXPECT_EQ(folder / "A.TXT", ResolveForReading(folder / "a.Txt"));  // first in byte order
}

}  // namespace
}  // namespace common
