#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/cp437_text.h"
#include "common/run_error.h"
#include "temp_folder.h"

namespace common {
namespace {

// Gives the text of the RunError that the action throws, or "no error" when it returns normally,
// so a missing error shows up as a plain text difference. Exceptions of other types pass through
// and fail the test.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunError& error) {
    return error.what();
  }
  return "no error";
}

// Permission bits without the file type. A name that cannot be looked up gives 0, which no
// expected mode here equals; stat follows a link to its target.
unsigned ModeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(ChannelFiles, OutputIsWrittenOnlyAtClose) {
  TempFolder folder;
  folder.Write("P1.CNC", "old text");
  Channels channels;
  channels.OpenOutput(2, folder / "P1.CNC");
  EXPECT_EQ("old text", folder.Read("P1.CNC"));  // untouched until the text is complete
  channels.WriteLine(2, "%");
  channels.Write(2, "N10");
  channels.WriteLine(2, " G1 X1.00");
  // Written shows the text still waiting. WriteLine adds CR LF and Write adds nothing, so the two
  // calls make one line.
  EXPECT_EQ("%\r\nN10 G1 X1.00\r\n", channels.Written(2));
  EXPECT_EQ("old text", folder.Read("P1.CNC"));
  channels.Close(2);
  EXPECT_EQ("%\r\nN10 G1 X1.00\r\n", folder.Read("P1.CNC"));
}

// The drawing named as its own output (in any case) must survive: the open is refused.
TEST(ChannelFiles, AnOutputNamingAnOpenInputIsRefused) {
  TempFolder folder;
  folder.Write("471.DXF", "  0\r\nEOF\r\n");
  Channels channels;
  channels.OpenInput(1, folder / "471.DXF");
  // The names differ only in case, yet count as the same file; the message repeats the name given
  // to OpenOutput, not the one already open.
  EXPECT_EQ(Cp437("Datei bereits geöffnet: ") + (folder / "471.dxf"),
            MessageOf([&] { channels.OpenOutput(2, folder / "471.dxf"); }));
  EXPECT_EQ("  0\r\nEOF\r\n", folder.Read("471.DXF"));
  channels.Close(1);
  channels.OpenOutput(2, folder / "471.dxf");  // once closed, it may be written
  channels.WriteLine(2, "%");
  channels.Close(2);
  // Read back under the capital name: the text went into the existing file, not into a second one
  // beside it.
  EXPECT_EQ("%\r\n", folder.Read("471.DXF"));
}

TEST(ChannelFiles, DiscardedOrAbandonedOutputLeavesEveryFileAsItWas) {
  TempFolder folder;
  folder.Write("A.CNC", "good program");
  {
    // The inner block ends the life of the channels while 3 is still open, which is the abandoned
    // case; 2 is discarded by hand.
    Channels channels;
    channels.OpenOutput(2, folder / "A.CNC");
    channels.OpenOutput(3, folder / "B.CNC");
    channels.WriteLine(2, "half a program");
    channels.WriteLine(3, "another half");
    channels.Discard(2);
    // Discard also closes the channel, so a later write to it is an error.
    EXPECT_THROW(channels.WriteLine(2, "more"), RunError);
  }  // a run that ends without closing writes nothing
  EXPECT_EQ("good program", folder.Read("A.CNC"));
  EXPECT_FALSE(folder.Exists("B.CNC"));
  EXPECT_EQ(std::vector<std::string>{"A.CNC"}, folder.Names());
}

// The new text replaces the file whole: the mode stays, a link stays a link to the replaced
// file, a name matched without regard to case is the file replaced, and no temporary file
// is left beside it.
TEST(ChannelFiles, CloseReplacesTheFileWholeAndLeavesNothingBeside) {
  TempFolder folder;
  folder.Write("p1.cnc", "old");
  // A mode other than the usual one for new files, so that keeping it can be told from making the
  // file anew.
  chmod((folder / "p1.cnc").c_str(), 0640);
  folder.Write("real/P2.CNC", "old");
  std::filesystem::create_symlink(folder / "real/P2.CNC", folder / "P2.CNC");
  Channels channels;
  channels.OpenOutput(2, folder / "P1.CNC");
  channels.OpenOutput(3, folder / "P2.CNC");
  channels.OpenOutput(4, folder / "NEW.CNC");
  // Each text carries its channel number, which shows below that every output landed in its own
  // file.
  for (int channel : {2, 3, 4}) channels.WriteLine(channel, "N" + std::to_string(channel));
  channels.CloseAll();
  EXPECT_EQ("N2\r\n", folder.Read("p1.cnc"));
  EXPECT_EQ(0640u, ModeOf(folder / "p1.cnc"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "P2.CNC"));
  EXPECT_EQ("N3\r\n", folder.Read("real/P2.CNC"));
  EXPECT_EQ("N4\r\n", folder.Read("NEW.CNC"));
  // A leftover temporary file would be an extra name here. Capitals sort before small letters.
  EXPECT_EQ((std::vector<std::string>{"NEW.CNC", "P2.CNC", "p1.cnc", "real"}), folder.Names());
  // The link's target lies in this folder, so it is checked for leftovers too.
  EXPECT_EQ(std::vector<std::string>{"P2.CNC"}, folder.Names("real"));
}

// An output longer than a piece passes its pieces on as it is made: nothing of them shows in
// the folder until the close puts the whole text in place (the mode kept), and a discarded,
// abandoned or failed one leaves every file as it was. NUL drops its pieces.
TEST(ChannelFiles, ALongOutputWaitsUnseenUntilTheClose) {
  std::string line(99, 'x');
  // Each line takes 99 + 2 = 101 bytes. The division rounds down by less than one line and the 7
  // extra lines more than make up for it, so the text is longer than three pieces. With a piece of
  // 1010 bytes it would be 30 + 7 = 37 lines, 3737 bytes against 3030.
  const std::size_t lines = 3 * Channels::OUTPUT_PIECE / (line.size() + 2) + 7;
  std::string whole;
  for (std::size_t k = 0; k < lines; ++k) whole += line + "\r\n";
  // Abandon has no branch of its own below: the channels simply go out of scope unclosed.
  enum class End { Close, Discard, Abandon, FolderTakesTheName };
  for (const End end : {End::Close, End::Discard, End::Abandon, End::FolderTakesTheName}) {
    SCOPED_TRACE(static_cast<int>(end));
    TempFolder folder;
    folder.Write("P1.CNC", "old");
    chmod((folder / "P1.CNC").c_str(), 0640);
    {
      Channels channels;
      channels.OpenOutput(2, folder / "P1.CNC");
      channels.OpenOutput(3, "NUL");
      for (std::size_t k = 0; k < lines; ++k) {
        channels.WriteLine(2, line);
        channels.WriteLine(3, line);
      }
      // Only the part not yet passed on is still held, so it stays below one piece however long
      // the output grows.
      EXPECT_LT(channels.Written(2).size(), Channels::OUTPUT_PIECE);
      EXPECT_LT(channels.Written(3).size(), Channels::OUTPUT_PIECE);
      EXPECT_EQ("old", folder.Read("P1.CNC"));
      EXPECT_EQ(std::vector<std::string>{"P1.CNC"}, folder.Names());
      if (end == End::Close) channels.CloseAll();
      if (end == End::Discard) channels.Discard(2);
      if (end == End::FolderTakesTheName) {
        // A folder with something in it takes the place of the file, so the finished text cannot
        // be moved onto the name.
        std::filesystem::remove(folder / "P1.CNC");
        folder.Write("P1.CNC/keep", "x");
        EXPECT_EQ("Pfad/Dateizugriffsfehler: " + folder / "P1.CNC",
                  MessageOf([&] { channels.Close(2); }));
      }
    }
    if (end == End::FolderTakesTheName) {
      EXPECT_EQ("x", folder.Read("P1.CNC/keep"));
    } else {
      EXPECT_EQ(end == End::Close ? whole : "old", folder.Read("P1.CNC"));
      // The mode is 0640 in all three cases: carried over by the close, untouched otherwise.
      EXPECT_EQ(0640u, ModeOf(folder / "P1.CNC"));
    }
    // File or folder, the name is the same, so one check finds leftovers for every ending.
    EXPECT_EQ(std::vector<std::string>{"P1.CNC"}, folder.Names());
  }
}

// A new file gets the usual mode: what the umask leaves of 0666.
TEST(ChannelFiles, ANewFileTakesTheUmask) {
  TempFolder folder;
  // 0666 without the bits of 027 leaves 0640. The umask belongs to the whole process, so it is
  // held over open and close and then put back for the other tests.
  const mode_t previous = umask(027);
  Channels channels;
  channels.OpenOutput(2, folder / "NEW.CNC");
  // Nothing was written, but the close still creates the file; otherwise ModeOf would give 0.
  channels.Close(2);
  umask(previous);
  EXPECT_EQ(0640u, ModeOf(folder / "NEW.CNC"));
}

TEST(ChannelFiles, AFailedReplaceKeepsTheFileAndLeavesNoTemporaryFile) {
  TempFolder folder;
  Channels channels;
  channels.OpenOutput(2, folder / "P.CNC");
  channels.WriteLine(2, "N10");
  // Between open and close a folder took the name: the rename must fail.
  folder.Write("P.CNC/keep", "x");
  EXPECT_EQ("Pfad/Dateizugriffsfehler: " + folder / "P.CNC", MessageOf([&] { channels.Close(2); }));
  // The folder that took the name is all that may remain; the unsaved text leaves no file behind.
  EXPECT_EQ(std::vector<std::string>{"P.CNC"}, folder.Names());
  EXPECT_EQ("x", folder.Read("P.CNC/keep"));
}

TEST(ChannelFiles, CloseAllWritesEveryOutput) {
  TempFolder folder;
  Channels channels;
  // An input held in memory under a name, open beside the outputs to show that CloseAll closes
  // inputs as well: AtEnd on it throws afterwards.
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
  // The last byte, \x1A, is the DOS end-of-file mark: AtEnd is true once it is next, although a
  // byte is left.
  folder.Write("dxf/part1.dxf", "  0\r\nSECTION\r\n\x1A");
  Channels channels;
  // Drive letter, backslashes and capitals must all be resolved to reach dxf/part1.dxf, while Name
  // keeps the spelling given.
  channels.OpenInput(1, "C:" + folder.path() + "\\DXF\\PART1.DXF");
  // ReadItem drops the leading blanks of "  0".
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
  // Here the folder is missing rather than the file, which has its own message, the same for input
  // and output.
  std::string noFolder = folder.path() + "\\NODIR\\P.DXF";
  EXPECT_EQ("Pfad nicht gefunden: " + noFolder,
            MessageOf([&] { channels.OpenInput(1, noFolder); }));
  EXPECT_EQ("Pfad nicht gefunden: " + noFolder,
            MessageOf([&] { channels.OpenOutput(2, noFolder); }));
  // A trailing backslash names a folder, which cannot be opened as an output.
  std::string folderName = folder.path() + "\\SUB\\";
  EXPECT_EQ("Pfad/Dateizugriffsfehler: " + folderName,
            MessageOf([&] { channels.OpenOutput(2, folderName); }));
  // Messages are held in code page 437, so an expected text with an umlaut has to be converted
  // before comparing.
  EXPECT_EQ(Cp437("Ungültiger Dateiname: C:"), MessageOf([&] { channels.OpenInput(1, "C:"); }));
  EXPECT_EQ(Cp437("Ungültiger Dateiname: P*.DXF"),
            MessageOf([&] { channels.OpenInput(1, "P*.DXF"); }));
}

TEST(ChannelFiles, UnreadableAndUnwritableFiles) {
  // Permission bits do not hold root back, so the refusals below would not happen.
  if (geteuid() == 0) GTEST_SKIP() << "root may read and write everything";
  TempFolder folder;
  folder.Write("locked.txt", "x");
  chmod((folder / "locked.txt").c_str(), 0);
  Channels channels;
  EXPECT_EQ("Zugriff verweigert: " + folder / "locked.txt",
            MessageOf([&] { channels.OpenInput(1, folder / "locked.txt"); }));
  EXPECT_EQ("Zugriff verweigert: " + folder / "locked.txt",
            MessageOf([&] { channels.OpenOutput(2, folder / "locked.txt"); }));
  folder.Write("shut/old.cnc", "old");
  // Without write permission in the folder no new name can be made in it, though files already
  // there may still be written.
  chmod((folder / "shut").c_str(), 0555);
  EXPECT_EQ("Zugriff verweigert: " + folder / "shut/new.cnc",
            MessageOf([&] { channels.OpenOutput(2, folder / "shut/new.cnc"); }));
  // A file that takes writing in a folder that takes no new file is written where it stands.
  channels.OpenOutput(2, folder / "shut/old.cnc");
  channels.WriteLine(2, "new");
  channels.Close(2);
  EXPECT_EQ("new\r\n", folder.Read("shut/old.cnc"));
  // Entries of a folder can be removed only with write permission in it, so the mode is put back
  // before the temporary folder goes.
  chmod((folder / "shut").c_str(), 0755);
}

// A folder that exists but takes no new file refuses access, whoever runs the test.
TEST(ChannelFiles, AFolderThatTakesNoFileIsRefusedAtOpen) {
  // The test relies on a mounted /proc, which refuses new files even to root.
  if (!std::filesystem::is_directory("/proc/self")) GTEST_SKIP() << "no /proc";
  Channels channels;
  EXPECT_EQ("Zugriff verweigert: /proc/out.cnc",
            MessageOf([&] { channels.OpenOutput(2, "/proc/out.cnc"); }));
  // The folder is found in spite of the capitals, or the answer would be that the path is missing;
  // the message keeps them.
  EXPECT_EQ("Zugriff verweigert: /PROC/OUT.CNC",
            MessageOf([&] { channels.OpenOutput(2, "/PROC/OUT.CNC"); }));
}

TEST(ChannelFiles, AFailedWriteIsReportedAndClosesTheChannel) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Channels channels;
  // This device opens normally and fails every write for lack of space, so the error appears only
  // at the close.
  channels.OpenOutput(2, "/dev/full");
  channels.WriteLine(2, "N10");
  EXPECT_EQ(Cp437("Datenträger voll: /dev/full"), MessageOf([&] { channels.Close(2); }));
  // The failed close has still freed the channel, so asking for its text is an error.
  EXPECT_THROW(channels.Written(2), RunError);
}

TEST(ChannelFiles, NulDiscardsAndReadsEmpty) {
  Channels channels;
  // The device name works in either case; as an input it is at its end from the start.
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
  // A copy of the text, since the pointer from getenv may no longer hold after setenv.
  std::string old_;
};

// The first line and the execute bits let the file be started by name through PATH like a real
// command.
void WriteScript(const TempFolder& folder, const std::string& name, const std::string& body) {
  folder.Write(name, "#!/bin/sh\n" + body);
  chmod((folder / name).c_str(), 0755);
}

TEST(ChannelFiles, PrinterOutputGoesToLpAtClose) {
  TempFolder folder;
  // The script saves its standard input to a file. It calls cat by full path because PATH will
  // hold nothing but the script's folder.
  WriteScript(folder, "bin/lp", "/bin/cat > \"" + folder / "printed" + "\"\n");
  PathOverride path(folder / "bin");
  Channels channels;
  channels.OpenOutput(2, "PRN");
  channels.WriteLine(2, "N10 G1");
  // The command has not run yet: lp gets the text at the close, not line by line.
  EXPECT_FALSE(folder.Exists("printed"));
  channels.Close(2);
  EXPECT_EQ("N10 G1\r\n", folder.Read("printed"));
}

TEST(ChannelFiles, PrinterFailuresAreReported) {
  TempFolder folder;
  WriteScript(folder, "failing/lp", "exit 3\n");
  Channels channels;
  {
    // This folder is never created, so no lp can be found on the PATH. The block ends the override
    // before the next one begins.
    PathOverride path(folder / "empty");
    channels.OpenOutput(2, "LPT1");
    channels.WriteLine(2, "x");
    EXPECT_EQ(Cp437("Gerät nicht verfügbar: LPT1 (lp nicht gefunden)"),
              MessageOf([&] { channels.Close(2); }));
  }
  PathOverride path(folder / "failing");
  channels.OpenOutput(2, "PRN");
  channels.WriteLine(2, "x");
  // The 3 is the exit status of the script, and the device appears under the name it was opened
  // with.
  EXPECT_EQ(Cp437("Gerät nicht verfügbar: PRN (lp meldet Fehler 3)"),
            MessageOf([&] { channels.Close(2); }));
}

}  // namespace
}  // namespace common
