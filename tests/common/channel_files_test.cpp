#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "common/channels.h"
#include "common/run_error.h"
#include "temp_folder.h"

namespace common {
namespace {

std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunError& error) {
    return error.what();
  }
  return "no error";
}

TEST(ChannelFiles, OutputIsWrittenOnlyAtClose) {
  TempFolder folder;
  folder.Write("P1.CNC", "old text");
  Channels channels;
  channels.OpenOutput(2, folder / "P1.CNC");
  EXPECT_EQ("", folder.Read("P1.CNC"));  // emptied at open
  channels.WriteLine(2, "%");
  channels.Write(2, "N10");
  channels.WriteLine(2, " G1 X1.00");
  EXPECT_EQ("%\r\nN10 G1 X1.00\r\n", channels.Written(2));
  EXPECT_EQ("", folder.Read("P1.CNC"));
  channels.Close(2);
  EXPECT_EQ("%\r\nN10 G1 X1.00\r\n", folder.Read("P1.CNC"));
}

// The drawing named as its own output (in any case) must survive: the open is refused.
TEST(ChannelFiles, AnOutputNamingAnOpenInputIsRefused) {
  TempFolder folder;
  folder.Write("471.DXF", "  0\r\nEOF\r\n");
  Channels channels;
  channels.OpenInput(1, folder / "471.DXF");
  EXPECT_EQ("Datei bereits ge\x94" "ffnet: " + (folder / "471.dxf"),
            MessageOf([&] { channels.OpenOutput(2, folder / "471.dxf"); }));
  EXPECT_EQ("  0\r\nEOF\r\n", folder.Read("471.DXF"));
  channels.Close(1);
  channels.OpenOutput(2, folder / "471.dxf");  // once closed, it may be written
  EXPECT_EQ("", folder.Read("471.DXF"));
}

TEST(ChannelFiles, DiscardedOrAbandonedOutputLeavesTheFileEmpty) {
  TempFolder folder;
  {
    Channels channels;
    channels.OpenOutput(2, folder / "A.CNC");
    channels.OpenOutput(3, folder / "B.CNC");
    channels.WriteLine(2, "half a program");
    channels.WriteLine(3, "another half");
    channels.Discard(2);
    EXPECT_THROW(channels.WriteLine(2, "more"), RunError);
  }  // a run that ends without closing writes nothing
  EXPECT_TRUE(folder.Exists("A.CNC"));
  EXPECT_EQ("", folder.Read("A.CNC"));
  EXPECT_EQ("", folder.Read("B.CNC"));
}

TEST(ChannelFiles, CloseAllWritesEveryOutput) {
  TempFolder folder;
  Channels channels;
  channels.OpenInputText(1, "IN", "x\r\n");
  channels.OpenOutput(2, folder / "A.CNC");
  channels.OpenOutput(3, folder / "B.CNC");
  channels.WriteLine(2, "a");
  channels.WriteLine(3, "b");
  channels.CloseAll();
  EXPECT_EQ("a\r\n", folder.Read("A.CNC"));
  EXPECT_EQ("b\r\n", folder.Read("B.CNC"));
  EXPECT_THROW(channels.AtEnd(1), RunError);
}

TEST(ChannelFiles, InputFromAFileByItsDosName) {
  TempFolder folder;
  folder.Write("dxf/part1.dxf", "  0\r\nSECTION\r\n\x1A");
  Channels channels;
  channels.OpenInput(1, "C:" + folder.path() + "\\DXF\\PART1.DXF");
  EXPECT_EQ("0", channels.ReadItem(1));
  EXPECT_EQ("SECTION", channels.ReadLine(1));
  EXPECT_TRUE(channels.AtEnd(1));
  EXPECT_EQ("C:" + folder.path() + "\\DXF\\PART1.DXF", channels.Name(1));
}

TEST(ChannelFiles, OpenFailuresNameTheFileAsGiven) {
  TempFolder folder;
  folder.Write("sub/file.txt", "x");
  Channels channels;
  std::string missing = folder.path() + "\\NOFILE.DXF";
  EXPECT_EQ("Datei nicht gefunden: " + missing, MessageOf([&] { channels.OpenInput(1, missing); }));
  std::string noFolder = folder.path() + "\\NODIR\\P.DXF";
  EXPECT_EQ("Pfad nicht gefunden: " + noFolder,
            MessageOf([&] { channels.OpenInput(1, noFolder); }));
  EXPECT_EQ("Pfad nicht gefunden: " + noFolder,
            MessageOf([&] { channels.OpenOutput(2, noFolder); }));
  std::string folderName = folder.path() + "\\SUB\\";
  EXPECT_EQ("Pfad/Dateizugriffsfehler: " + folderName,
            MessageOf([&] { channels.OpenOutput(2, folderName); }));
  EXPECT_EQ("Ung\x81ltiger Dateiname: C:", MessageOf([&] { channels.OpenInput(1, "C:"); }));
  EXPECT_EQ("Ung\x81ltiger Dateiname: P*.DXF", MessageOf([&] { channels.OpenInput(1, "P*.DXF"); }));
}

TEST(ChannelFiles, UnreadableAndUnwritableFiles) {
  if (geteuid() == 0) GTEST_SKIP() << "root may read and write everything";
  TempFolder folder;
  folder.Write("locked.txt", "x");
  chmod((folder / "locked.txt").c_str(), 0);
  Channels channels;
  EXPECT_EQ("Zugriff verweigert: " + folder / "locked.txt",
            MessageOf([&] { channels.OpenInput(1, folder / "locked.txt"); }));
  EXPECT_EQ("Zugriff verweigert: " + folder / "locked.txt",
            MessageOf([&] { channels.OpenOutput(2, folder / "locked.txt"); }));
}

TEST(ChannelFiles, AFailedWriteIsReportedAndClosesTheChannel) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Channels channels;
  channels.OpenOutput(2, "/dev/full");
  channels.WriteLine(2, "N10");
  EXPECT_EQ("Datentr\x84ger voll: /dev/full", MessageOf([&] { channels.Close(2); }));
  EXPECT_THROW(channels.Written(2), RunError);
}

TEST(ChannelFiles, NulDiscardsAndReadsEmpty) {
  Channels channels;
  channels.OpenOutput(2, "nul");
  channels.WriteLine(2, "gone");
  channels.Close(2);
  channels.OpenInput(1, "NUL");
  EXPECT_TRUE(channels.AtEnd(1));
}

// Sets PATH for one test and puts it back.
class PathOverride {
 public:
  explicit PathOverride(const std::string& path) : old_(getenv("PATH") ? getenv("PATH") : "") {
    setenv("PATH", path.c_str(), 1);
  }
  ~PathOverride() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

void WriteScript(const TempFolder& folder, const std::string& name, const std::string& body) {
  folder.Write(name, "#!/bin/sh\n" + body);
  chmod((folder / name).c_str(), 0755);
}

TEST(ChannelFiles, PrinterOutputGoesToLpAtClose) {
  TempFolder folder;
  WriteScript(folder, "bin/lp", "/bin/cat > \"" + folder / "printed" + "\"\n");
  PathOverride path(folder / "bin");
  Channels channels;
  channels.OpenOutput(2, "PRN");
  channels.WriteLine(2, "N10 G1");
  EXPECT_FALSE(folder.Exists("printed"));
  channels.Close(2);
  EXPECT_EQ("N10 G1\r\n", folder.Read("printed"));
}

TEST(ChannelFiles, PrinterFailuresAreReported) {
  TempFolder folder;
  WriteScript(folder, "failing/lp", "exit 3\n");
  Channels channels;
  {
    PathOverride path(folder / "empty");
    channels.OpenOutput(2, "LPT1");
    channels.WriteLine(2, "x");
    EXPECT_EQ("Ger\x84t nicht verf\x81gbar: LPT1 (lp nicht gefunden)",
              MessageOf([&] { channels.Close(2); }));
  }
  PathOverride path(folder / "failing");
  channels.OpenOutput(2, "PRN");
  channels.WriteLine(2, "x");
  EXPECT_EQ("Ger\x84t nicht verf\x81gbar: PRN (lp meldet Fehler 3)",
            MessageOf([&] { channels.Close(2); }));
}

}  // namespace
}  // namespace common
