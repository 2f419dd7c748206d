// pravix in the shop's day, run as built in a temporary folder: names as the shell completes
// them, no drawing ever overwritten by a program, nearly closed contours named, many drawings
// in one call, quiet runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;

struct Folder : e2e::TempFolder {
  Folder() : TempFolder("saw-shop-day") {
    CopyExample("PRAVIX.CFG");
    CopyExample("471.DXF");
    CopyExample("0815.DXF");
    CopyExample("0815LW.DXF");
  }
};

e2e::RunResult Pravix(const Folder& folder, const std::vector<std::string>& args) {
  return e2e::Run(folder.path(), SAW_PRAVIX_BIN, args, "", 30);
}

std::string Fixture(const std::string& name) {
  return e2e::ReadFile(fs::path(SAW_FIXTURE_DIR) / name);
}

// The extension typed (as tab completion gives it) names the drawing, not NAME.DXF.DXF.
TEST(PravixShopDay, TheExtensionTypedIsTheDrawings) {
  struct Case {
    const char* what = "";
    std::vector<std::string> args;
    const char* output = "";
  };
  const Case cases[] = {
      {"upper case", {"471.DXF", ""}, "471.CNC"},
      {"lower case, in a folder", {"sub/471.dxf", ""}, "sub/471.CNC"},
      {"and after --", {"--", "471.Dxf", ""}, "471.CNC"},
  };
  for (const Case& c : cases) {
    Folder folder;
    folder.Write("sub/471.dxf", e2e::ExampleText("471.DXF"));
    const e2e::RunResult run = Pravix(folder, c.args);
    EXPECT_EQ(0, run.status) << c.what << ": " << run.err;
    EXPECT_EQ(Fixture("nc/471.CNC"), folder.Read(c.output)) << c.what;
  }
}

// An output that is a drawing (its name ends in .DXF, or it is the drawing under another
// name) is refused before anything is written, and the drawing stays as it was.
TEST(PravixShopDay, NoDrawingIsEverOverwritten) {
  struct Case {
    const char* what = "";
    std::string output;
    std::string refused;  // the name the message gives
  };
  const Case cases[] = {
      {"another drawing", "0815LW.DXF", "0815LW.DXF"},
      {"a new name ending in .dxf", "neu.dxf", "NEU.DXF"},
      {"the drawing itself", "0815.DXF", "0815.DXF"},
      {"a link to the drawing", "LINK.CNC", "LINK.CNC"},
  };
  for (const Case& c : cases) {
    Folder folder;
    fs::create_symlink("0815.DXF", folder.path() / "LINK.CNC");
    const std::vector<std::string> before = folder.Names();
    const e2e::RunResult run = Pravix(folder, {"0815", c.output});
    EXPECT_EQ(1, run.status) << c.what;
    EXPECT_EQ("Ausgabe " + c.refused +
                  " ist eine Zeichnung: Zeichnungen werden nie überschrieben (kein NC-Programm "
                  "geschrieben).\n",
              run.err)
        << c.what;
    EXPECT_EQ(e2e::ExampleText("0815.DXF"), folder.Read("0815.DXF")) << c.what;
    EXPECT_EQ(e2e::ExampleText("0815LW.DXF"), folder.Read("0815LW.DXF")) << c.what;
    EXPECT_EQ(before, folder.Names()) << c.what;
  }
}

// A rectangle whose last vertex stops 0.05 mm short of its first, cut round from there.
std::string NearlyClosedRectangle() {
  std::string dxf = "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nENDSEC\r\n";
  dxf += "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nPOLYLINE\r\n  8\r\nKONTUR\r\n 70\r\n0\r\n";
  for (const char* vertex :
       {" 10\r\n0\r\n 20\r\n0", " 10\r\n60\r\n 20\r\n0", " 10\r\n60\r\n 20\r\n40",
        " 10\r\n0\r\n 20\r\n40", " 10\r\n0\r\n 20\r\n0.05"}) {
    dxf += std::string("  0\r\nVERTEX\r\n  8\r\nKONTUR\r\n") + vertex + "\r\n";
  }
  dxf += "  0\r\nSEQEND\r\n";
  for (const char* point :
       {" 10\r\n0\r\n 20\r\n0\r\n  0\r\nATTRIB\r\n  8\r\nSAEGE\r\n  1\r\n1",
        " 10\r\n60\r\n 20\r\n40\r\n  0\r\nATTRIB\r\n  8\r\nSAEGE\r\n  1\r\n2",
        " 10\r\n0\r\n 20\r\n0.05\r\n  0\r\nATTRIB\r\n  8\r\nSAEGE\r\n  1\r\n3"}) {
    dxf += std::string("  0\r\nINSERT\r\n  8\r\nSAEGE\r\n  2\r\nSP\r\n") + point + "\r\n";
  }
  return dxf + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

// An open contour whose ends lie within 1 mm of each other is named, with its gap, its place
// and the option that closes it; the program is written all the same. With the option the
// contour is closed and the saw goes on round it.
TEST(PravixShopDay, ANearlyClosedContourIsNamed) {
  const std::string notice =
      "Kontur 1 offen: Enden 0.05 mm auseinander bei X 0.000 Y 0.000 (--join-tolerance 0.05 "
      "schlie\u00dft sie).\n";
  Folder folder;
  folder.Write("7.DXF", NearlyClosedRectangle());
  const e2e::RunResult open = Pravix(folder, {"7", ""});
  EXPECT_EQ(0, open.status) << open.err;
  EXPECT_EQ(notice, open.err);
  EXPECT_NE(std::string::npos, open.out.find(notice.substr(0, 60))) << open.out;
  const std::string backAndForth = folder.Read("7.CNC");
  // Up the right side, then back down it: the top and the left side are never cut.
  EXPECT_NE(std::string::npos, backAndForth.find("N45 G1 X0.00 Y-40.00")) << backAndForth;

  const e2e::RunResult closed = Pravix(folder, {"--join-tolerance", "0.05", "7", ""});
  EXPECT_EQ(0, closed.status) << closed.err;
  EXPECT_EQ("", closed.err);
  const std::string round = folder.Read("7.CNC");
  EXPECT_NE(std::string::npos, round.find("N45 G1 X-60.00 Y0.00")) << round;
  EXPECT_NE(std::string::npos, round.find("N55 G1 X0.00 Y-40.00")) << round;
}

// Each drawing of a batch becomes NAME.CNC beside it, the same program a single run with Enter
// at every question writes; a drawing that fails is told on its line and the others go on.
TEST(PravixShopDay, ABatchConvertsEachDrawingBesideItself) {
  Folder folder;
  folder.Write("sub/0815 Teil.dxf", e2e::ExampleText("0815.DXF"));
  folder.Write("Teil.dxf", e2e::ExampleText("471.DXF"));
  folder.Write("notes.dxf", "keine Zeichnung\n");
  const e2e::RunResult run =
      Pravix(folder, {"--batch", "471.DXF", "Teil.dxf", "notes.dxf", "sub/0815 Teil.dxf"});
  EXPECT_EQ(1, run.status) << run.err;
  EXPECT_EQ(
      "471.DXF: OK 471.CNC (1 Polylinie(n), davon 1 geschlossen; 3 S\u00e4gepunkt(e))\n"
      "Teil.dxf: OK TEIL.CNC (1 Polylinie(n), davon 1 geschlossen; 3 S\u00e4gepunkt(e))\n"
      "notes.dxf: NOTES.DXF ist keine DXF-Zeichnung (Textdatei ohne DXF-Gruppencodes).\n"
      "sub/0815 Teil.dxf: OK SUB/0815 TEIL.CNC (5 Polylinie(n), davon 3 geschlossen; 10 "
      "S\u00e4gepunkt(e))\n",
      run.out);
  EXPECT_EQ("", run.err);
  EXPECT_EQ(Fixture("nc/471.CNC"), folder.Read("471.CNC"));
  EXPECT_EQ(Fixture("nc/0815.CNC"), folder.Read("sub/0815 TEIL.CNC"));
  // Without a number in its name the program is number 1, as Enter gives it.
  const std::string program = Fixture("nc/471.CNC");
  EXPECT_EQ("%1" + program.substr(program.find('\r')), folder.Read("TEIL.CNC"));
  EXPECT_FALSE(fs::exists(folder.path() / "NOTES.CNC"));

  const e2e::RunResult all = Pravix(folder, {"--batch", "471.DXF", "0815"});
  EXPECT_EQ(0, all.status) << all.out << all.err;
  EXPECT_EQ(2, std::count(all.out.begin(), all.out.end(), '\n')) << all.out;
}

// Quiet, a run prints no screen and a batch no line of a drawing converted: standard error
// holds only what stopped a run.
TEST(PravixShopDay, QuietRunsTellOnlyTheirStops) {
  Folder folder;
  const e2e::RunResult one = Pravix(folder, {"--quiet", "471", ""});
  EXPECT_EQ(0, one.status) << one.err;
  EXPECT_EQ("", one.out + one.err);
  EXPECT_EQ(Fixture("nc/471.CNC"), folder.Read("471.CNC"));

  const e2e::RunResult missing = Pravix(folder, {"--quiet", "999", ""});
  EXPECT_EQ(1, missing.status);
  EXPECT_EQ("", missing.out);
  EXPECT_EQ("Datei nicht gefunden: 999.DXF\n", missing.err);

  const e2e::RunResult batch = Pravix(folder, {"--quiet", "--batch", "0815", "999.DXF"});
  EXPECT_EQ(1, batch.status);
  EXPECT_EQ("", batch.out);
  EXPECT_EQ("999.DXF: Datei nicht gefunden: 999.DXF\n", batch.err);
}

// An output of "-" is standard output: it carries the program alone, complete or not at all,
// and the screen goes to standard error.
TEST(PravixShopDay, TheProgramGoesToStandardOutput) {
  Folder folder;
  const e2e::RunResult run = Pravix(folder, {"471", "-"});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(Fixture("nc/471.CNC"), run.out);
  EXPECT_NE(std::string::npos, run.err.find("LORVANT-postprocessor")) << run.err;
  EXPECT_FALSE(fs::exists(folder.path() / "-"));

  const e2e::RunResult quiet = Pravix(folder, {"--quiet", "0815", "-"});
  EXPECT_EQ(0, quiet.status) << quiet.err;
  EXPECT_EQ(Fixture("nc/0815.CNC"), quiet.out);
  EXPECT_EQ("", quiet.err);

  folder.Write("9.DXF", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  const e2e::RunResult none = Pravix(folder, {"--quiet", "9", "-"});
  EXPECT_EQ(1, none.status);
  EXPECT_EQ("", none.out);
  EXPECT_NE(std::string::npos, none.err.find("Keine S\u00e4gepunkte in 9.DXF")) << none.err;
}

}  // namespace
