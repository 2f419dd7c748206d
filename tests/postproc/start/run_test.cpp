// The start-up and dialogue: the banner, the command tail, the two prompts with their
// conditions, the output target rules, the path split, the program number from the name,
// and whole runs in a folder with their ends.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "common/channels.h"
#include "common/cp437_text.h"
#include "common/run_error.h"
#include "platform/console/console.h"
#include "postproc/start/pravix_run.h"
#include "tests/postproc/reader_test_rig.h"

namespace {

using reader_test::ReaderRig;
using reader_test::StopMessage;

// Drives the start-up dialogue and whole runs against a scripted console, then checks the screen
// rows, the names taken and the files left in the folder. The dialogue tests set the configuration
// and queue replies before TakeNames reads them. The run tests build a RunFolder first, then a
// console, and call RunPravix with a tail that ends in a blank, so that no output prompt comes up.
// Tests of a broken-off run put an earlier program in the folder beforehand and expect it back
// byte for byte. A ConsoleBreakingAt chooses the moment of the break by what the screen shows.
TEST(RunTest, BannerOnRowThreeInItsColours) {
  ReaderRig rig;
  postproc::ShowBanner(rig.console);
  const std::string banner = "      LORVANT-postprocessor   version  3.4";
  EXPECT_EQ(banner, rig.Screen(3, 15, banner.size()));
  const platform::TextScreen& screen = rig.console.screen();
  EXPECT_EQ(3, screen.At(3, 15).colour);
  EXPECT_EQ(3, screen.At(3, 41).colour);   // the last "r" of the name
  EXPECT_EQ(12, screen.At(3, 42).colour);  // "   version  " begins
  EXPECT_EQ(12, screen.At(3, 56).colour);
  EXPECT_EQ(7, screen.colour());
}

// One dialogue: the tail and the configured values going in, the two prompt rows and the resulting
// names coming out. `replies` must hold exactly one entry for each prompt expected, because the
// test compares its size with the lines read.
struct DialogueCase {
  const char* what = "";
  std::string tail;
  std::string dxfPath;
  std::string configuredTarget;
  std::vector<std::string> replies;
  std::string row7;  // from column 10, "" when no prompt is shown
  std::string row8;
  std::string opened;
  std::string target;
};

// A prompt row as shown (without trailing blanks): from column 10, or nothing at all.
std::string PromptRow(const std::string& fromColumn10) {
  if (fromColumn10.empty()) return "";
  std::string text = std::string(9, ' ') + fromColumn10;
  // Prompts end in ": ", so an empty reply leaves a blank at the end. ShownRow cuts trailing
  // blanks from the screen row, and the expected text has to be cut in the same way to compare
  // equal.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string ShownRow(const ReaderRig& rig, int row) {
  std::string text = rig.console.screen().RowText(row);
  // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0. The whole row is then
  // erased, which leaves the "" that PromptRow gives for a prompt not shown.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The first blank behind the name decides on the output prompt: "part1" asks, "part1 " takes the
// default or the configured target. What follows that blank is the target as it stands, so two
// blanks before "nc\Out.cnc" give " NC\OUT.CNC" with one blank left. The tail is put in upper
// case, while a typed "prn" stays as typed.
TEST(RunTest, NamesAndTargetsFromTheTailOrTheOperator) {
  const DialogueCase cases[] = {
      {"name and printer", "part1 prn", "C:\\DXF\\", "", {}, "", "", "C:\\DXF\\PART1.DXF", "PRN"},
      {"name without blank: output prompt",
       "part1",
       "",
       "",
       {""},
       "",
       "Ausgabeeinheit (ENTER=PART1.CNC; PRN=printer) : ",
       "PART1.DXF",
       "PART1.CNC"},
      {"name and a blank: no prompt", "part1 ", "", "", {}, "", "", "PART1.DXF", "PART1.CNC"},
      {"name and a blank, configured target",
       "part1 ",
       "",
       "NC\\OUT.CNC",
       {},
       "",
       "",
       "PART1.DXF",
       "NC\\OUT.CNC"},
      {"empty tail, name with folder",
       "",
       "",
       "",
       {"C:\\DXF\\815", ""},
       "DXF-Datei ohne Extention (path=) : C:\\DXF\\815",
       "Ausgabeeinheit (ENTER=C:\\DXF\\815.CNC; PRN=printer) : ",
       "C:\\DXF\\815.DXF",
       "C:\\DXF\\815.CNC"},
      {"configured folder and a bare name",
       "p1",
       "",
       "C:\\CNC\\",
       {"P1.CNC"},
       "",
       "Ausgabeeinheit (ENTER=C:\\CNC\\; PRN=printer) : P1.CNC",
       "P1.DXF",
       "C:\\CNC\\P1.CNC"},
      {"configured folder and a path",
       "p1",
       "",
       "C:\\CNC\\",
       {"A:\\P1.CNC"},
       "",
       "Ausgabeeinheit (ENTER=C:\\CNC\\; PRN=printer) : A:\\P1.CNC",
       "P1.DXF",
       "A:\\P1.CNC"},
      {"configured folder and Enter",
       "p1",
       "",
       "C:\\CNC\\",
       {""},
       "",
       "Ausgabeeinheit (ENTER=C:\\CNC\\; PRN=printer) : ",
       "P1.DXF",
       "C:\\CNC\\"},
      {"reply with an extension",
       "",
       "D:\\ZEICH\\",
       "",
       {"PART1.DXF", "prn"},
       "DXF-Datei ohne Extention (path=D:\\ZEICH\\) : PART1.DXF",
       "Ausgabeeinheit (ENTER=PART1.DXF.CNC; PRN=printer) : prn",
       "D:\\ZEICH\\PART1.DXF.DXF",
       "prn"},
      {"long target shown in 15 characters",
       "x",
       "",
       "D:\\AUSGABE\\PROGRAMME\\",
       {""},
       "",
       "Ausgabeeinheit (ENTER=D:\\AUSGABE\\PROG; PRN=printer) : ",
       "X.DXF",
       "D:\\AUSGABE\\PROGRAMME\\"},
      {"leading blanks, upper case, rest as it stands",
       "  teil-a  nc\\Out.cnc",
       "",
       "",
       {},
       "",
       "",
       "TEIL-A.DXF",
       " NC\\OUT.CNC"},
  };
  for (const DialogueCase& c : cases) {
    // A new rig for each case starts with a blank screen and no lines read, so neither rows nor
    // counts carry over from the case before.
    ReaderRig rig;
    rig.p.config.dxfPath = c.dxfPath;
    // TakeNames overwrites this same field with its result. A configured target ending in a
    // backslash counts as a folder: "C:\CNC\" and the reply "P1.CNC" give "C:\CNC\P1.CNC", whereas
    // "A:\P1.CNC" replaces it and Enter leaves the folder alone.
    rig.p.config.outputTarget = c.configuredTarget;
    for (const std::string& reply : c.replies) rig.console.QueueLine(reply);
    postproc::TakeNames(rig.p, c.tail);
    EXPECT_EQ(PromptRow(c.row7), ShownRow(rig, 7)) << c.what;
    EXPECT_EQ(PromptRow(c.row8), ShownRow(rig, 8)) << c.what;
    EXPECT_EQ(c.opened, rig.p.dxfName) << c.what;
    EXPECT_EQ(c.target, rig.p.config.outputTarget) << c.what;
    // A prompt wrongly left out would leave its reply in the queue, and the two counts would
    // differ even if the names came out right.
    EXPECT_EQ(c.replies.size(), rig.console.linesRead().size()) << c.what;
  }
}

// Path and bare name put together give the whole name back in each case. "C:\DXF\PART1" is split
// behind its last backslash, and "C:PART1", which has none, behind the colon. A name that ends
// with its path part, such as "X:", has an empty bare name.
TEST(RunTest, PathSplitCutsTwoCharactersThenUpToEachBackslash) {
  struct Case {
    std::string name, path, bare;
  };
  const Case cases[] = {{"C:\\DXF\\PART1", "C:\\DXF\\", "PART1"},
                        {"C:PART1", "C:", "PART1"},
                        {"DXF\\PART1", "DXF\\", "PART1"},
                        {"\\\\SERVER\\DXF\\T", "\\\\SERVER\\DXF\\", "T"},
                        {"X:", "X:", ""},
                        {":", ":", ""}};
  for (const Case& c : cases) {
    std::string path, bare;
    postproc::SplitDxfPath(c.name, path, bare);
    EXPECT_EQ(c.path, path) << c.name;
    EXPECT_EQ(c.bare, bare) << c.name;
  }
}

// The folder is cut off before the number is read, so "C:\DXF\471" gives 471. Only six characters
// count: "1234567" gives 123456. Reading ends at the first character that is not part of a number,
// so "12.5AB" gives 12.5, and a name that begins with a letter gives 0.
TEST(RunTest, NameNumberFromTheFirstSixCharacters) {
  struct Case {
    std::string tail;
    float number = 0;
  };
  const Case cases[] = {{"0815 ", 815},       {"C:\\DXF\\471 ", 471}, {"PART1 ", 0},
                        {"1234567 ", 123456}, {"12.5AB ", 12.5f},     {"471LW ", 471}};
  for (const Case& c : cases) {
    ReaderRig rig;
    postproc::TakeNames(rig.p, c.tail);
    EXPECT_FLOAT_EQ(c.number, rig.p.nameNumber) << c.tail;
  }
}

// A folder with the example configuration (its line 10 replaced by `scaling`) and drawings.
struct RunFolder {
  explicit RunFolder(const std::string& scaling = "NEIN") {
    std::string config = reader_test::ExampleBytes("PRAVIX.CFG");
    const std::string line10 = "NEIN\r\n";
    // The first "NEIN" at a line end is exchanged, and the default argument puts the same text
    // back. If the example no longer held it, find would return npos and replace would throw, so a
    // run cannot go ahead with the switch unset.
    config.replace(config.find(line10), line10.size(), scaling + "\r\n");
    folder.Write("PRAVIX.CFG", config);
    folder.Write("471.DXF", reader_test::ExampleBytes("471.DXF"));
  }
  // The runs name their files without a folder and find them here, so a RunFolder has to be built
  // before RunPravix is called and kept until the results have been read.
  reader_test::WorkFolder folder;
};

TEST(RunTest, ExampleDrawingRunsToItsProgram) {
  RunFolder run;
  ReaderRig rig;
  EXPECT_EQ(postproc::RunOutcome::ProgramWritten, postproc::RunPravix(rig.p, "471 "));
  EXPECT_EQ("1 Polylinie(n), dvon  1 geschlossen.", rig.Screen(11, 15, 36));
  EXPECT_EQ("...  lese Zeile     6    ... Abbruch mit <END>", rig.Screen(10, 15, 46));
  // The whole program is compared byte for byte with the stored one, so a change in number format,
  // block numbering or line ends shows up here as well as a change in the geometry.
  EXPECT_EQ(reader_test::FileBytes(std::string(SAW_FIXTURE_DIR) + "/nc/471.CNC"),
            run.folder.Read("471.CNC"));
  EXPECT_EQ(0, rig.console.missedLines());  // no prompt was shown
}

// The comparison is exact in case and starts at the first character: "JA, skalieren" switches
// scaling on, but "Ja" and " JA" do not.
TEST(RunTest, ScalingOnlyWhenTheSwitchBeginsWithJA) {
  struct Case {
    std::string line;
    bool scaled = false;
  };
  const Case cases[] = {
      {"JA, skalieren", true}, {"JA", true}, {"Ja", false}, {"ja", false}, {" JA", false}};
  for (const Case& c : cases) {
    RunFolder run(c.line);
    ReaderRig rig;
    postproc::RunPravix(rig.p, "471 ");
    EXPECT_EQ(c.scaled ? "alte Breite:  125mm" : std::string(19, ' '), rig.Screen(13, 15, 19))
        << c.line;
    // No reply is queued, so a line asked for is counted as missed: two when scaling is on, none
    // when it is off. The run goes on without the answers.
    EXPECT_EQ(c.scaled ? 2 : 0, rig.console.missedLines()) << c.line;
  }
}

TEST(RunTest, EndKeyBreaksOffAndLeavesTheOutputAsItWas) {
  RunFolder run;
  run.folder.Write("471.CNC", "%471\r\nthe last good program\r\n");
  ReaderRig rig;
  // The key is queued before the run starts, so the reading finds it at an early poll. The summary
  // on row 11 therefore still counts 0 polylines.
  rig.console.QueueKey(platform::KEY_END);
  EXPECT_EQ(postproc::RunOutcome::EndBreak, postproc::RunPravix(rig.p, "471 "));
  EXPECT_EQ("0 Polylinie(n), dvon  0 geschlossen.", rig.Screen(11, 15, 36));
  EXPECT_EQ("%471\r\nthe last good program\r\n", run.folder.Read("471.CNC"));
  EXPECT_EQ("Abbruch mit <END> in 471.DXF: kein NC-Programm geschrieben.",
            postproc::OutcomeMessage(rig.p, postproc::RunOutcome::EndBreak));
}

// A console at which END is pressed, or memory runs out, at a key poll once the screen shows
// a text: the reading summary (sequencing has begun) or a saw point transferred.
class ConsoleBreakingAt : public platform::ScriptedConsole {
 public:
  ConsoleBreakingAt(std::string shown, bool outOfMemory)
      : shown_(std::move(shown)), outOfMemory_(outOfMemory) {}
  // The screen is searched at each poll, which ties the break to a phase of the run and not to a
  // number of polls. A change in how often the code polls does not move it to another phase.
  std::string PollKey() override {
    bool found = false;
    for (int row = 1; row <= 25 && !found; ++row) {
      found = screen().RowText(row).find(shown_) != std::string::npos;
    }
    // Until the text appears the scripted keys are served as usual. Afterwards each poll breaks
    // off for as long as the text stays on the screen.
    if (!found) return ScriptedConsole::PollKey();
    // Thrown from inside the poll, the exception unwinds through the reading or sequencing code
    // that called it, as a failed allocation there would.
    if (outOfMemory_) throw std::bad_alloc();
    return platform::KEY_END;
  }

 private:
  std::string shown_;
  bool outOfMemory_ = false;
};

// `corners` as one contour with a saw point on each of `sawPoints`, and the last good program
// of its name.
void WriteDrawing(RunFolder& run, bool closed, const std::vector<std::pair<int, int>>& corners,
                  const std::vector<std::pair<int, int>>& sawPoints) {
  reader_test::DxfText dxf;
  dxf.Blocks().Polyline("KONTUR", closed ? 1 : 0);
  for (const auto& [x, y] : corners) dxf.Vertex("KONTUR", x, y);
  dxf.Seqend();
  int k = 0;
  for (const auto& [x, y] : sawPoints) {
    // The pre-increment numbers the saw points from 1 in the order given, and the number goes into
    // the drawing as the attribute text.
    dxf.Insert("SAEGE", "SP", x, y).Attrib("SAEGE", std::to_string(++k));
  }
  run.folder.Write("QUADRAT.DXF", dxf.Eof().str());
  // The output name holds an earlier program before the run starts. A run that opened and emptied
  // it too soon would be noticed by the later comparison.
  run.folder.Write("QUADRAT.CNC", "%1\r\nthe last good program\r\n");
}

void WriteSquare(RunFolder& run) {
  const std::vector<std::pair<int, int>> corners = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  // The corners serve twice, as the contour and as the saw points, so each side of the square is a
  // stretch between two saw points.
  WriteDrawing(run, true, corners, corners);
}

// END between two saw points, or along a long stretch, breaks off as it does while reading:
// no program, the output as it was, the saw points transferred so far on their row.
TEST(RunTest, EndKeyBreaksOffWhileTheSawPointsAreTransferred) {
  // In code page 437 an umlaut is one byte, so the text has one byte for each screen column. Its
  // size can then serve as the width of the comparison on row 12.
  const std::string transferred = common::Cp437("   2 Sägepunkte übertragen.");
  std::vector<std::pair<int, int>> zigzag;
  // The points run (0, 0), (1, 10), (2, 0) and so on up to (4999, 10). That makes 4999 segments,
  // and with saw points only at both ends they form a single stretch.
  for (int k = 0; k < 5000; ++k) zigzag.push_back({k, 10 * (k % 2)});
  struct Case {
    const char* what = "";
    bool square = false;
    std::string shown;  // END is pressed once this shows
  };
  const Case cases[] = {
      {"before the first stretch", true, "Polylinie(n)"},
      {"before the second stretch", true, transferred},
      {"inside a stretch of 4999 segments", false, transferred},
  };
  for (const Case& c : cases) {
    RunFolder run;
    if (c.square) {
      WriteSquare(run);
    } else {
      WriteDrawing(run, false, zigzag, {zigzag.front(), zigzag.back()});
    }
    // ReaderRig brings its own console, so the program state is put together by hand here around
    // the console that breaks off.
    ConsoleBreakingAt console(c.shown, false);
    common::Channels channels;
    postproc::Pravix p(console, channels);
    EXPECT_EQ(postproc::RunOutcome::EndBreak, postproc::RunPravix(p, "QUADRAT ")) << c.what;
    EXPECT_EQ("%1\r\nthe last good program\r\n", run.folder.Read("QUADRAT.CNC")) << c.what;
    EXPECT_EQ("Abbruch mit <END> in QUADRAT.DXF: kein NC-Programm geschrieben.",
              postproc::OutcomeMessage(p, postproc::RunOutcome::EndBreak));
    const std::string row12 = console.screen().RowText(12);
    // Row text begins at column 1, so index 14 is column 15. When the break comes before a saw
    // point has been transferred, the same width must still be blank.
    EXPECT_EQ(c.shown == transferred ? transferred : std::string(transferred.size(), ' '),
              row12.substr(14, transferred.size()))
        << c.what;
  }
}

// Running out of memory, while reading or while sequencing, stops the run with a message that
// names the drawing; the caller discards the output.
TEST(RunTest, RunningOutOfMemoryStopsTheRun) {
  // "lese Zeile" stands on the screen while the drawing is read, "Polylinie(n)" once the reading
  // summary is out. The two texts place the failure in the two phases.
  for (const std::string& shown : {std::string("lese Zeile"), std::string("Polylinie(n)")}) {
    RunFolder run;
    WriteSquare(run);
    ConsoleBreakingAt console(shown, true);
    common::Channels channels;
    postproc::Pravix p(console, channels);
    try {
      postproc::RunPravix(p, "QUADRAT ");
      // Reached only when RunPravix returns normally. Without this line a run that swallowed the
      // failure would pass the test unnoticed.
      ADD_FAILURE() << "no stop: " << shown;
    } catch (const common::RunError& error) {
      EXPECT_EQ(common::Cp437("Nicht genug Arbeitsspeicher für QUADRAT.DXF: kein NC-Programm "
                              "geschrieben."),
                std::string(error.what()))
          << shown;
      EXPECT_EQ(1, error.exitStatus());
    }
    // The exception leaves the channels as they were at the failure. They are discarded before the
    // file is read, and the earlier program must still be there.
    channels.DiscardAll();
    EXPECT_EQ("%1\r\nthe last good program\r\n", run.folder.Read("QUADRAT.CNC")) << shown;
  }
}

TEST(RunTest, DrawingWithoutBlocksWritesNoProgram) {
  RunFolder run;
  run.folder.Write("LEER.DXF",
                   "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  ReaderRig rig;
  EXPECT_EQ(postproc::RunOutcome::NoProgram, postproc::RunPravix(rig.p, "leer "));
  EXPECT_EQ("0 Polylinie(n), dvon  0 geschlossen.", rig.Screen(11, 15, 36));
  EXPECT_EQ("", run.folder.Read("LEER.CNC"));
  // The message names both configured layers and both counts. All counts at 0 point to an empty
  // drawing, while block references on other layers point to a wrong layer name, as in the twin
  // drawings below.
  EXPECT_EQ(common::Cp437(
                "Keine Sägepunkte in LEER.DXF: kein NC-Programm geschrieben. PRAVIX.CFG: "
                "Sägepunkt-Layer 'SAEGE', Kontur-Layer 'KONTUR'; gelesen: 0 Polylinie(n) auf dem "
                "Kontur-Layer, 0 Blockreferenz(en) auf anderen Layern."),
            postproc::OutcomeMessage(rig.p, postproc::RunOutcome::NoProgram));
}

// The move blocks of a program, without their block numbers and assignments.
std::vector<std::string> MovesOf(const std::string& program) {
  std::vector<std::string> moves;
  std::size_t begin = 0;
  while (begin < program.size()) {
    // For a last line without a line end find gives npos, and min turns that into the program's
    // size. `begin` then passes the size by two and the loop ends.
    const std::size_t end = std::min(program.find("\r\n", begin), program.size());
    const std::string line = program.substr(begin, end - begin);
    const std::size_t g = line.find(" G");
    // "N10 G3 X100.00 RB:=5" gives "G3 X100.00": the blank before G is at 3, the one before RB at
    // 14, so 10 characters are taken from 4. Without " RB:=" the length becomes huge and substr
    // stops at the end of the line.
    if (g != std::string::npos) moves.push_back(line.substr(g + 1, line.find(" RB:=") - g - 1));
    begin = end + 2;
  }
  return moves;
}

// `moves` and `message` exclude each other. An empty message means that a program is expected, a
// filled one that none may be written.
struct DrawingCase {
  const char* what = "";
  std::string fixture;             // the R12 and the LWPOLYLINE twin, read as 7.DXF
  std::string sawPointLayer;       // line 3 of PRAVIX.CFG
  std::vector<std::string> moves;  // of the program written, or
  std::string message;             // why none was written
};

TEST(RunTest, TwinDrawingsGiveTheirProgramOrSayWhyNot) {
  const std::string noSawPoint = common::Cp437(
      "Keine Sägepunkte in 7.DXF: kein NC-Programm geschrieben. PRAVIX.CFG: "
      "Sägepunkt-Layer 'SAEGE', Kontur-Layer 'KONTUR'; gelesen: 1 Polylinie(n) auf dem "
      "Kontur-Layer, 2 Blockreferenz(en) auf anderen Layern.");
  const DrawingCase cases[] = {
      {"a circle of two bulges is cut all round",
       "circle_two_bulges",
       "SAEGE",
       {"G3 X100.00 Y0.00 I50.00 J0.00 A180.00", "G3 X-100.00 Y0.00 I-50.00 J0.00 A180.00"},
       ""},
      // A vertex lies on (0, 0), where the position of an unfilled saw point slot stands.
      {"saw points on another layer: no program",
       "saw_points_other_layer",
       "SAEGE",
       {},
       noSawPoint},
      {"the saw point layer misspelt in PRAVIX.CFG",
       "contour_closed",
       "SAGE",
       {},
       common::Cp437("Keine Sägepunkte in 7.DXF: kein NC-Programm geschrieben. PRAVIX.CFG: "
                     "Sägepunkt-Layer 'SAGE', Kontur-Layer 'KONTUR'; gelesen: 1 Polylinie(n) auf "
                     "dem Kontur-Layer, 3 Blockreferenz(en) auf anderen Layern.")},
  };
  for (const DrawingCase& c : cases) {
    // Both forms of a drawing must give the same moves or the same message, so the expected values
    // are stated once and checked twice.
    for (const char* form : {"_r12.dxf", "_lw.dxf"}) {
      const std::string what = c.what + std::string(" (") + form + ")";
      RunFolder run;
      std::string config = run.folder.Read("PRAVIX.CFG");
      // The line ends on both sides are part of the search, so only a line that is SAEGE and
      // nothing else is exchanged. Two line ends of two bytes and five letters make the 9 bytes
      // replaced.
      config.replace(config.find("\r\nSAEGE\r\n"), 9, "\r\n" + c.sawPointLayer + "\r\n");
      run.folder.Write("PRAVIX.CFG", config);
      run.folder.Write("7.DXF", reader_test::FixtureBytes(c.fixture + form));
      ReaderRig rig;
      const postproc::RunOutcome outcome = postproc::RunPravix(rig.p, "7 ");
      const std::string program = run.folder.Read("7.CNC");
      // Compared for the refused drawings too: an empty program has no moves, which equals their
      // empty list.
      EXPECT_EQ(c.moves, MovesOf(program)) << what;
      if (c.message.empty()) {
        EXPECT_EQ(postproc::RunOutcome::ProgramWritten, outcome) << what;
      } else {
        EXPECT_EQ(postproc::RunOutcome::NoProgram, outcome) << what;
        EXPECT_EQ("", program) << what;
        EXPECT_EQ(c.message, postproc::OutcomeMessage(rig.p, outcome)) << what;
      }
    }
  }
}

TEST(RunTest, MissingFilesAreNamed) {
  {
    RunFolder run;
    ReaderRig rig;
    // The configuration is present here and only the drawing is missing, so the message must name
    // the drawing.
    EXPECT_EQ("Datei nicht gefunden: TEIL.DXF",
              StopMessage([&] { postproc::RunPravix(rig.p, "teil "); }));
    EXPECT_FALSE(run.folder.Exists("TEIL.CNC"));  // the input is opened first
  }
  {
    reader_test::WorkFolder empty;
    ReaderRig rig;
    // Position 0 means that the message begins with this text; further lines may follow the line
    // break. Neither file exists in this folder, so the configuration is the first one missed.
    EXPECT_EQ(0u, StopMessage([&] {
                    postproc::RunPravix(rig.p, "471 ");
                  }).find("Datei nicht gefunden: PRAVIX.CFG\n"));
  }
}

TEST(RunTest, StopMessageStandsBelowTheRowsOfTheRun) {
  ReaderRig rig;
  postproc::ShowStopMessage(rig.console, "Datei nicht gefunden: X.DXF");
  EXPECT_EQ("Datei nicht gefunden: X.DXF", rig.Screen(17, 1, 27));
  // A line break in the message moves on to the next row. Only 10 columns are compared, so the
  // test says nothing about what is left of the longer message shown before.
  postproc::ShowStopMessage(rig.console, "Zeile eins\nZeile zwei");
  EXPECT_EQ("Zeile eins", rig.Screen(17, 1, 10));
  EXPECT_EQ("Zeile zwei", rig.Screen(18, 1, 10));
}

}  // namespace
