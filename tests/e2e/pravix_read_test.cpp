// The built pravix in transcript mode (standard output not a terminal) in a temporary folder:
// the banner, the prompts and the summary rows of the example drawings, the twins saved as
// R12 and R2000 giving the same program, and the stops with their messages and exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;
using e2e::ExampleText;
using e2e::ReadFile;

struct Folder : e2e::TempFolder {
  Folder() : TempFolder("saw-pravix") {}
};

struct Transcript {
  int status = -1;
  std::vector<std::string> rows;  // the transcript: row 1 first
  std::string errors;

  std::string Row(int row) const {
    return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[row - 1] : "";
  }
};

// Runs pravix in `folder` with `args` and `input` on its standard input; it must end within
// 30 seconds.
Transcript RunPravix(const Folder& folder, const std::vector<std::string>& args,
                     const std::string& input = "") {
  const e2e::RunResult result = e2e::Run(folder.path(), SAW_PRAVIX_BIN, args, input, 30);
  Transcript run;
  run.status = result.status;
  const std::string& text = result.out;
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = text.find('\n', begin);
    run.rows.push_back(text.substr(begin, end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  run.errors = result.err;
  return run;
}

const std::string COLUMN_15(14, ' ');
const std::string BANNER = COLUMN_15 + "      LORVANT-postprocessor   version  3.4";

struct ExampleCase {
  std::string drawing;
  std::string twin;
  std::string progress;
  std::string summary;
};

TEST(PravixReadTest, ExampleDrawingsShowBannerAndSummaryAndConvertLikeTheirTwins) {
  const ExampleCase cases[] = {
      {"471", "471LW", "...  lese Zeile     6    ... Abbruch mit <END>",
       "1 Polylinie(n), dvon  1 geschlossen."},
      {"0815", "0815LW", "...  lese Zeile    29    ... Abbruch mit <END>",
       "5 Polylinie(n), dvon  3 geschlossen."},
  };
  for (const ExampleCase& c : cases) {
    Folder folder;
    folder.CopyExample("PRAVIX.CFG");
    for (const std::string& name : {c.drawing, c.twin}) {
      folder.CopyExample(name + ".DXF");
      // One blank after the name: no prompt, the program goes to NAME.CNC.
      const Transcript run = RunPravix(folder, {name + " "});
      EXPECT_EQ(0, run.status) << name << "\n" << run.errors;
      EXPECT_EQ(BANNER, run.Row(3)) << name;
      EXPECT_EQ("", run.Row(7) + run.Row(8)) << name;
      EXPECT_EQ(COLUMN_15 + c.progress, run.Row(10)) << name;
      EXPECT_EQ(COLUMN_15 + c.summary, run.Row(11)) << name;
      EXPECT_EQ("", run.errors) << name;
    }
    const std::string program = folder.Read(c.drawing + ".CNC");
    EXPECT_NE(std::string::npos, program.find(" G1 X")) << c.drawing;
    EXPECT_EQ(program, folder.Read(c.twin + ".CNC")) << c.drawing;
  }
}

TEST(PravixReadTest, AnnotatedExampleToTheByte) {
  Folder folder;
  folder.CopyExample("PRAVIX.CFG");
  folder.CopyExample("471.DXF");
  ASSERT_EQ(0, RunPravix(folder, {"471", "471.NC"}).status);
  EXPECT_EQ(ReadFile(fs::path(SAW_FIXTURE_DIR) / "nc" / "471.CNC"), folder.Read("471.NC"));
}

TEST(PravixReadTest, PromptsTakeTheNamesFromStandardInput) {
  Folder folder;
  folder.CopyExample("PRAVIX.CFG");
  folder.CopyExample("471.DXF");
  const Transcript run = RunPravix(folder, {}, "471\nteil.nc\n");
  EXPECT_EQ(0, run.status) << run.errors;
  EXPECT_EQ(std::string(9, ' ') + "DXF-Datei ohne Extention (path=) : 471", run.Row(7));
  EXPECT_EQ(std::string(9, ' ') + "Ausgabeeinheit (ENTER=471.CNC; PRN=printer) : teil.nc",
            run.Row(8));
  EXPECT_EQ(COLUMN_15 + "1 Polylinie(n), dvon  1 geschlossen.", run.Row(11));
  EXPECT_NE("", folder.Read("teil.nc"));
}

// A drawing with `vertices` vertices on one closed contour and a saw point on its first one.
std::string ManyVertices(int vertices) {
  std::string text = "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n";
  text += "  0\r\nPOLYLINE\r\n  8\r\nKONTUR\r\n 70\r\n1\r\n";
  for (int k = 0; k < vertices; ++k) {
    text += "  0\r\nVERTEX\r\n  8\r\nKONTUR\r\n 10\r\n" + std::to_string(k) + "\r\n 20\r\n" +
            std::to_string(k % 2) + "\r\n";
  }
  text += "  0\r\nSEQEND\r\n  0\r\nINSERT\r\n  8\r\nSAEGE\r\n  2\r\nSP\r\n 10\r\n0\r\n 20\r\n0\r\n";
  text += "  0\r\nATTRIB\r\n  8\r\nSAEGE\r\n  1\r\n1\r\n  0\r\nEOF\r\n";
  return text;
}

struct StopCase {
  const char* what = "";
  std::string file;  // written into the folder besides PRAVIX.CFG
  std::string bytes;
  std::vector<std::string> args;
  std::string message;
  std::string openedOutput;  // the output that was opened and, the run stopped, is not made
};

TEST(PravixReadTest, StopsNameTheirCauseAndLeaveNoProgram) {
  std::string cut = ExampleText("471.DXF");
  cut.resize(cut.find("VERTEX") + 20);
  // The block LOCH placing itself: an INSERT of LOCH before the ENDBLK of its definition.
  std::string selfPlacing = ExampleText("0815.DXF");
  const std::size_t endblk = selfPlacing.find("  0\r\nENDBLK", selfPlacing.find("\r\nLOCH\r\n"));
  selfPlacing.insert(
      endblk, "  0\r\nINSERT\r\n  8\r\nKONTUR\r\n  2\r\nLOCH\r\n 10\r\n5.0\r\n 20\r\n0.0\r\n");
  const long selfLine = 2 + std::count(selfPlacing.begin(), selfPlacing.begin() + endblk, '\n');
  std::string shortLetter = ExampleText("PRAVIX.CFG");
  shortLetter.replace(shortLetter.find("K CMD-K"), 7, "K");

  const StopCase cases[] = {
      {"missing drawing", "", "", {"NOPE "}, "Datei nicht gefunden: NOPE.DXF", ""},
      {"drawing cut inside an entity",
       "CUT.DXF",
       cut,
       {"CUT "},
       "Eingabe nach Dateiende: CUT.DXF",
       "CUT.CNC"},
      {"block placing itself",
       "0815.DXF",
       selfPlacing,
       {"0815 "},
       "Block LOCH enth\u00e4lt sich selbst (LOCH > LOCH): 0815.DXF, Zeile " +
           std::to_string(selfLine),
       "0815.CNC"},
      {"letter line too short",
       "PRAVIX.CFG",
       shortLetter,
       {"471 "},
       "Zeile des Buchstabens K zu kurz (mind. 2 Zeichen): PRAVIX.CFG, Zeile 33",
       ""},
      {"nothing given at all", "", "", {}, "Datei nicht gefunden: .DXF", ""},
  };
  for (const StopCase& c : cases) {
    Folder folder;
    folder.CopyExample("PRAVIX.CFG");
    if (!c.file.empty()) folder.Write(c.file, c.bytes);
    const Transcript run = RunPravix(folder, c.args);
    EXPECT_EQ(1, run.status) << c.what;
    EXPECT_EQ(c.message + "\n", run.errors) << c.what;
    EXPECT_EQ(c.message, run.Row(17) + run.Row(18)) << c.what;  // long ones wrap
    if (!c.openedOutput.empty()) {
      EXPECT_FALSE(fs::exists(folder.path() / c.openedOutput)) << c.what;
    }
  }
}

// 2000 vertices filled the DOS program's store; one more now reads too.
TEST(PravixReadTest, SixteenThousandLinesOfVerticesReadWhole) {
  for (const int vertices : {2000, 2001}) {
    Folder folder;
    folder.CopyExample("PRAVIX.CFG");
    folder.Write("VOLL.DXF", ManyVertices(vertices));
    const Transcript run = RunPravix(folder, {"voll "});
    EXPECT_EQ(COLUMN_15 + "1 Polylinie(n), dvon  1 geschlossen.", run.Row(11)) << vertices;
    EXPECT_EQ(0, run.status) << vertices << run.errors;
  }
}

}  // namespace
