// The built pravix with names typed in a UTF-8 terminal: the arguments are converted to code
// page 437 like every typed line, so a drawing whose host name holds an umlaut is found by
// its DOS name without regard to case, and the output and the messages keep the umlaut.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;

struct NameCase {
  std::vector<std::string> args;
  std::string drawing;   // the host name the example 471 is stored under
  std::string existing;  // an output file there before the run; empty for none
  std::string output;    // the host name the program is written to
};

TEST(PravixUtf8Names, UmlautsOnTheCommandLineFindTheDrawing) {
  const NameCase cases[] = {
      // clang-format off
      {{"Gehäuse "},               "Gehäuse.dxf", "",            "GEHäUSE.CNC"},
      {{"gehäuse", "Prüfung.cnc"}, "GEHÄUSE.DXF", "",            "PRüFUNG.CNC"},
      // An existing output that matches without regard to case is the file replaced.
      {{"gehäuse", "Prüfung.cnc"}, "gehäuse.dxf", "prÜfung.CNC", "prÜfung.CNC"},
      // clang-format on
  };
  for (const NameCase& c : cases) {
    const e2e::TempFolder folder("saw-utf8");
    folder.CopyExample("PRAVIX.CFG");
    folder.CopyExample("471.DXF", c.drawing);
    folder.CopyExample("471.DXF", "GEHAEUSE.DXF");  // the same drawing under an ASCII name
    if (!c.existing.empty()) folder.Write(c.existing, "old program\r\n");
    const e2e::RunResult ascii = e2e::Run(folder.path(), SAW_PRAVIX_BIN, {"GEHAEUSE "}, "", 30);
    ASSERT_EQ(0, ascii.status) << ascii.err;

    const e2e::RunResult run = e2e::Run(folder.path(), SAW_PRAVIX_BIN, c.args, "", 30);
    EXPECT_EQ(0, run.status) << c.drawing << "\n" << run.err;
    EXPECT_EQ(folder.Read("GEHAEUSE.CNC"), folder.Read(c.output)) << c.drawing;
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(5u, files) << c.drawing;  // PRAVIX.CFG, two drawings, two programs
  }
}

TEST(PravixUtf8Names, AMissingDrawingIsNamedWithItsUmlaut) {
  const e2e::TempFolder folder("saw-utf8");
  folder.CopyExample("PRAVIX.CFG");
  const e2e::RunResult run = e2e::Run(folder.path(), SAW_PRAVIX_BIN, {"Gehäuse "}, "", 30);
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("Datei nicht gefunden: GEHäUSE.DXF\n", run.err);
}

}  // namespace
