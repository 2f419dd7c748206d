// The command line: "/?", the folder and the program (a number or a name); and the "--"
// options taken out before the start-up reads it.
#include "simulator/start/command_line.h"

#include <gtest/gtest.h>

#include "common/cp437_text.h"
#include "simulator/start/launch_options.h"

namespace {

TEST(CommandLine, FolderAndProgram) {
  const struct {
    std::string line = "";
    std::string folder = "";
    std::string program = "";
    std::string typedProgram = "";
  } cases[] = {
      {"471", "", "471"},
      {"C:\\CNC\\471", "C:\\CNC\\", "471"},
      {"C:\\CNC\\", "C:\\CNC\\", ""},
      {"C:\\CNC\\ 471", "C:\\CNC\\", "471"},  // blanks are skipped while the number is read
      {"0012", "", "12", "0012"},
      {"0815", "", "815", "0815"},  // pravix writes 0815.CNC for 0815.DXF
      {"0815 -x", "", "815", "0815"},
      {"00 15", "", "15"},  // the zeros are not the name of 15
      {"000", "", ""},
      {"12.6", "", "13"},
      {"-25", "", "25"},
      {"4 7 1", "", "471"},
      {"471 /X", "", "471"},
      {"0", "", ""},
      {"", "", ""},
      {"12.5", "", "12"},  // an exact half goes to the even number, as DOS rounded
      {"13.5", "", "14"},
      {"2147483647", "", "2147483647"},
      {"-2147483648", "", "2147483648"},
      {"2147483648", "", ""},  // beyond 32 bits: no program, the operator is asked
      {"1E99", "", ""},
      {"\\\\SERVER\\NC\\7", "\\\\SERVER\\NC\\", "7"},
      // Names that are not numbers, as typed, up to a blank.
      {"TEIL", "", "TEIL"},
      {"GEHAEUSE_SEITENTEIL", "", "GEHAEUSE_SEITENTEIL"},
      {"teil /X", "", "teil"},
      {"A471", "", "A471"},
      {"471A", "", "471A"},
      {"1E", "", "1E"},
      {"C:\\CNC\\TEIL", "C:\\CNC\\", "TEIL"},
      // "/" separates folders like "\", but a word beginning with "/" is an option.
      {"sub/471", "sub/", "471"},
      {"sub/TEIL", "sub/", "TEIL"},
      {"/home/saw/nc/0815", "/home/saw/nc/", "815", "0815"},
      {"C:\\CNC/sub/", "C:\\CNC/sub/", ""},
      {"sub/471 /X/Y", "sub/", "471"},
      {common::Cp437("Gehäuse/471"), common::Cp437("Gehäuse/"), "471"},
      // The extension of telban.cfg, in any case, as the shell completes the name.
      {"471.CNC", "", "471"},
      {"471.cnc", "", "471"},
      {"0815.Cnc", "", "815", "0815"},
      {"sub/471.CNC /X", "sub/", "471"},
      {"TEIL.CNC", "", "TEIL"},
      {"teil.cnc", "", "teil"},
      {"12.6.CNC", "", "13"},
      {".CNC", "", ".CNC"},  // nothing before it: a name of its own
      {"471.CNC.CNC", "", "471.CNC"},
      {"471.NC", "", "471.NC"},
      {"471CNC", "", "471CNC"},
  };
  for (const auto& c : cases) {
    const simulator::CommandTarget target = simulator::ReadCommandTarget(c.line, ".CNC");
    EXPECT_EQ(target.folder, c.folder) << c.line;
    EXPECT_EQ(target.program, c.program) << c.line;
    EXPECT_EQ(target.typedProgram, c.typedProgram) << c.line;
  }
}

TEST(CommandLine, HelpAnywhere) {
  EXPECT_TRUE(simulator::AsksForHelp("/?"));
  EXPECT_TRUE(simulator::AsksForHelp("471 /?"));
  EXPECT_TRUE(simulator::AsksForHelp("C:\\CNC\\/?"));
  EXPECT_FALSE(simulator::AsksForHelp("/ ?"));
  EXPECT_FALSE(simulator::AsksForHelp("?"));
  EXPECT_FALSE(simulator::AsksForHelp(""));
}

TEST(LaunchOptions, DashDashOptionsAreTakenOut) {
  const struct {
    std::vector<std::string> args;
    const char* commandLine = "";
    bool render = false;
    const char* renderFile = "";
    const char* scriptFile = "";
    int scale = 0;
    bool help = false;
  } cases[] = {
      {{"471"}, "471", false, "", "", 0, false},
      {{"--render", "out.png", "471"}, "471", true, "out.png", "", 0, false},
      {{"471", "--render=Bild.SVG"}, "471", true, "Bild.SVG", "", 0, false},
      {{"--script", "keys.txt", "--render", "a.png", "/?"},
       "/?",
       true,
       "a.png",
       "keys.txt",
       0,
       false},
      {{"C:\\CNC\\", "471", "--scale", "3"}, "C:\\CNC\\ 471", false, "", "", 3, false},
      {{"--help"}, "", false, "", "", 0, true},
      {{}, "", false, "", "", 0, false},
  };
  for (const auto& c : cases) {
    const simulator::LaunchOptions options = simulator::ReadLaunchOptions(c.args);
    EXPECT_EQ(options.error, "") << c.commandLine;
    EXPECT_EQ(options.commandLine, c.commandLine);
    EXPECT_EQ(options.render, c.render) << c.commandLine;
    EXPECT_EQ(options.renderFile, c.renderFile) << c.commandLine;
    EXPECT_EQ(options.scriptFile, c.scriptFile) << c.commandLine;
    EXPECT_EQ(options.scale, c.scale) << c.commandLine;
    EXPECT_EQ(options.help, c.help) << c.commandLine;
  }
}

TEST(LaunchOptions, MisspeltOptionsAreRefused) {
  const std::vector<std::vector<std::string>> cases = {
      {"--render"},     {"--render", "out.bmp"}, {"--render="},        {"--script", "k.txt"},
      {"--scale", "9"}, {"--scale", "x"},        {"--rendr", "a.png"}, {"--"},
  };
  for (const auto& args : cases) {
    EXPECT_NE(simulator::ReadLaunchOptions(args).error, "") << args[0];
  }
}

}  // namespace
