// pravix in the shop's day, run as built in a temporary folder: names as the shell completes
// them, no drawing ever overwritten by a program.
#include <gtest/gtest.h>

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

}  // namespace
