// The built pravix on binary DXF drawings: each binary fixture gives exactly the run of its
// text twin (screen, messages with their lines, exit status, NC program), the binary twins of
// the examples give the examples' programs, and a drawing of only an ENTITIES section, text
// or binary, is cut round.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;

struct Converted {
  e2e::RunResult run;
  std::string program;
};

fs::path Fixture(const std::string& name) { return fs::path(SAW_FIXTURE_DIR) / "binary" / name; }

// pravix with the example configuration (its saw point layer `sawLayer`) on `drawing` stored
// as TEIL.DXF, so that every form gets the same program number.
Converted Convert(const fs::path& drawing, const std::string& sawLayer = "SAEGE") {
  e2e::TempFolder folder("pravix-binary-e2e");
  std::string config = e2e::ExampleText("PRAVIX.CFG");
  config.replace(config.find("\r\nSAEGE\r\n"), 9, "\r\n" + sawLayer + "\r\n");
  folder.Write("PRAVIX.CFG", config);
  fs::copy_file(drawing, folder.path() / "TEIL.DXF");
  Converted converted;
  converted.run = e2e::Run(folder.path(), SAW_PRAVIX_BIN, {"TEIL "}, "", 60);
  converted.program = folder.Read("TEIL.CNC");
  return converted;
}

TEST(PravixBinaryDxf, EachBinaryDrawingRunsAsItsTextTwin) {
  int twins = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(Fixture(""))) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 8 || name.substr(name.size() - 8) != "_bin.dxf") continue;
    ++twins;
    const std::string stem = name.substr(0, name.size() - 8);
    // The SÄGE drawings name their saw point layer so; PRAVIX.CFG is read in CP437.
    const std::string layer = stem.rfind("saege", 0) == 0 ? "S\x8EGE" : "SAEGE";
    const Converted text = Convert(Fixture(stem + "_asc.dxf"), layer);
    const Converted binary = Convert(entry.path(), layer);
    const bool stops = stem.find("tilted") != std::string::npos;
    EXPECT_EQ(stops ? 1 : 0, text.run.status) << stem << ": " << text.run.err;
    EXPECT_EQ(text.run.status, binary.run.status) << stem;
    EXPECT_EQ(text.run.out, binary.run.out) << stem;
    EXPECT_EQ(text.run.err, binary.run.err) << stem;
    EXPECT_EQ(text.program, binary.program) << stem;
    EXPECT_EQ(stops, binary.program.empty()) << stem;
  }
  EXPECT_GE(twins, 16);
}

TEST(PravixBinaryDxf, BinaryExamplesGiveTheExamplesPrograms) {
  for (const auto& [example, twin] :
       {std::pair{"471.DXF", "471_r12_bin.dxf"}, std::pair{"0815LW.DXF", "0815_r2000_bin.dxf"}}) {
    const Converted original = Convert(e2e::ExamplePath(example));
    const Converted binary = Convert(Fixture(twin));
    ASSERT_EQ(0, original.run.status) << original.run.err;
    EXPECT_EQ(0, binary.run.status) << binary.run.err;
    EXPECT_EQ(original.program, binary.program) << twin;
  }
}

TEST(PravixBinaryDxf, AnEntitiesSectionAloneIsCutRound) {
  for (const char* name : {"entities_only_r12_asc.dxf", "entities_only_r12_bin.dxf",
                           "entities_only_r2000_asc.dxf", "entities_only_r2000_bin.dxf"}) {
    const Converted converted = Convert(Fixture(name));
    EXPECT_EQ(0, converted.run.status) << name << ": " << converted.run.err;
    EXPECT_NE(std::string::npos, converted.run.out.find("1 Polylinie(n), dvon  1 geschlossen."))
        << name << ": " << converted.run.out;
    // Saw point 2 on the far corner of the slot, 3 back on the first.
    EXPECT_NE(std::string::npos, converted.program.find(" G3 ")) << name;
    double x = 1, y = 1;
    e2e::SumOfIncrements(converted.program, x, y);
    EXPECT_NEAR(0, x, 1e-6) << name;
    EXPECT_NEAR(0, y, 1e-6) << name;
  }
}

}  // namespace
