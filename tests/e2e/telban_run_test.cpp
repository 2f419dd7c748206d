// telban end to end: the example job in render mode, the round trip pravix -> telban --render
// for every example drawing (the committed program, and the contour and path its committed move
// log holds), bad input, and one whole run in the real window under Xvfb driven by xdotool.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "tests/support/files.h"
#include "tests/support/picture.h"
#include "tests/support/window_run.h"

namespace {

namespace fs = std::filesystem;

using e2e::TELBAN;

struct Folder : e2e::TempFolder {
  Folder() : TempFolder("telban-e2e") {}
  // Runs `program` with `args` in the folder, standard input empty, at most 120 seconds.
  e2e::RunResult Run(const std::string& program, const std::vector<std::string>& args) const {
    return e2e::Run(path(), program, args, "", 120);
  }
};

// A configuration for an XY machine that reads the programs of this folder (the header ends
// with pravix's second start text), and a texts file whose summary shows the path in metres
// to seven decimals. The saw words are the shipped PRAVIX.CFG's R switch, on and off.
std::string TestConfig(int stepDelay = 0) {
  return "' telban.cfg of the end-to-end tests\r\n"
         ".\r\n-100\r\n540\r\n-100\r\n.CNC\r\n2\r\nSM\r\nSR\r\nSW\r\nSTART-2\r\nLC\r\nRC\r\n"
         "AC\r\n1\r\n1\r\n1\r\nHL\r\nAM\r\nR-ON\r\nR-OFF\r\nMARVOK\r\n3.08\r\n" +
         std::to_string(stepDelay) + "\r\n0\r\ntst\r\n0\r\n0\r\n0\r\n0\r\n";
}
const std::string TEST_CONFIG = TestConfig();

std::string TestTexts() {
  std::vector<std::string> texts(37, "text");
  texts[7] = "Programm? <L>iste <E>nde";
  texts[13] = "Fenster <J>a <N>ein";
  texts[22] = "BYTES=####### ZEILEN=##### MARKEN=### WEG=####.####### m";
  texts[23] = "<W>ieder <E>nde";
  texts[20] = "ABGEBROCHEN";
  texts[34] = "Fertig";
  texts[36] = "KB=####.## KH=####.##";
  std::string file;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string number = std::to_string(i);  // a five-character prefix: "0007 "
    file += std::string(4 - number.size(), '0') + number + " " + texts[i] + "\r\n";
  }
  return file;
}

// The number written behind the first `label` in `text`.
double NumberBehind(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return NAN;
  return std::strtod(text.c_str() + at + label.size(), nullptr);
}

// The numbers of the entry `what` ("contour", "path") in a committed move log.
std::vector<double> LogEntry(const std::string& log, const std::string& what) {
  std::istringstream lines(log);
  std::vector<double> numbers;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(what + " ", 0) != 0) continue;
    std::istringstream words(line.substr(what.size()));
    for (double number = 0; words >> number;) numbers.push_back(number);
  }
  return numbers;
}

// pravix writes the committed NC program of the drawing, and telban measures it as the committed
// move log of that program says (tests/fixtures/moves/, drawn from the same program in process).
class RoundTrip : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(RoundTrip, MeasuredContourAndPathMatchTheProgram) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  const std::string name = GetParam().first;
  const std::string program = GetParam().second;  // the committed program and its log
  Folder folder;
  folder.CopyExample(name + ".DXF");
  folder.CopyExample("PRAVIX.CFG");
  ASSERT_EQ(folder.Run(SAW_PRAVIX_BIN, {name + " "}).status, 0);
  EXPECT_EQ(folder.Read(name + ".CNC"), test_support::FixtureText("nc/" + program + ".CNC"));

  // telban takes the program by the name pravix gave it (0815, 471LW).
  folder.Write("telban.cfg", TEST_CONFIG);
  folder.Write("telban.tst", TestTexts());
  const e2e::RunResult run = folder.Run(TELBAN, {"--render", "out.png", name});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(fs::file_size(folder.path() / "out.png") > 0);

  const std::string log = test_support::FixtureText("moves/" + program + ".moves");
  const std::vector<double> contour = LogEntry(log, "contour");
  const std::vector<double> path = LogEntry(log, "path");
  ASSERT_EQ(contour.size(), 2u) << program;
  ASSERT_EQ(path.size(), 1u) << program;
  // The size is shown with two decimals, the path in metres with seven; the log has three.
  EXPECT_NEAR(NumberBehind(run.out, "Konturbreite:"), contour[0], 0.006) << run.out;
  EXPECT_NEAR(NumberBehind(run.out, "Konturhöhe  :"), contour[1], 0.006) << run.out;
  EXPECT_NEAR(NumberBehind(run.out, "WEG=") * 1000, path[0], 0.002) << run.out;
  // The end screen repeats the contour size.
  EXPECT_NEAR(NumberBehind(run.out, "KB="), contour[0], 0.006);
}

INSTANTIATE_TEST_SUITE_P(ExampleDrawings, RoundTrip,
                         testing::Values(std::pair("471", "471"), std::pair("0815", "0815"),
                                         std::pair("471LW", "471"), std::pair("0815LW", "0815")));

// Program names on the command line as pravix writes them: names that are no number, a number
// with its leading zeros, "/" between folder and name, a folder in UTF-8, the extension typed
// or completed by the shell. A name that is not found would be reported and asked for again,
// and the script has no answer for that.
TEST(TelbanRender, TakesTheNamesPravixWrites) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  const std::string rectangle = e2e::ReadFile(fs::path(SAW_FIXTURE_DIR) / "nc/rect_400x300.CNC");
  const std::string job471 = e2e::ReadFile(fs::path(SAW_FIXTURE_DIR) / "nc/471.CNC");
  const struct {
    const char* argument = "";
    std::vector<std::pair<std::string, std::string>> files;  // name, contents
    double width = 0;
  } cases[] = {
      {"TEIL", {{"TEIL.CNC", rectangle}}, 400},
      {"teil", {{"TEIL.CNC", rectangle}}, 400},
      {"GEHAEUSE_SEITENTEIL", {{"GEHAEUSE_SEITENTEIL.CNC", rectangle}}, 400},
      {"0815", {{"0815.CNC", rectangle}}, 400},
      {"0815", {{"0815.CNC", rectangle}, {"815.CNC", job471}}, 125},  // the number's own first
      {"sub/471", {{"sub/471.CNC", rectangle}}, 400},
      {"Gehäuse/471", {{"Gehäuse/471.CNC", rectangle}}, 400},
      // With the extension, as the shell completes the name.
      {"471.CNC", {{"471.CNC", rectangle}}, 400},
      {"471.cnc", {{"471.CNC", rectangle}}, 400},
      {"teil.cnc", {{"TEIL.CNC", rectangle}}, 400},
      {"0815.CNC", {{"0815.CNC", rectangle}}, 400},
      {"sub/471.CNC", {{"sub/471.CNC", rectangle}}, 400},
  };
  for (const auto& c : cases) {
    Folder folder;
    folder.Write("telban.cfg", TEST_CONFIG);
    folder.Write("telban.tst", TestTexts());
    for (const auto& [name, contents] : c.files) {
      fs::create_directories((folder.path() / name).parent_path());
      folder.Write(name, contents);
    }
    const e2e::RunResult run = folder.Run(TELBAN, {"--render", "out.png", c.argument});
    EXPECT_EQ(run.status, 0) << c.argument << "\n" << run.out << run.err;
    EXPECT_NEAR(NumberBehind(run.out, "Konturbreite:"), c.width, 0.01) << c.argument;
  }
}

// The size is the cut's: the half circles' far points count, though no chord ends there.
TEST(TelbanRender, ReportsTheSizeOfTheCutWithTheBulgesOfItsArcs) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  Folder folder;
  folder.Write("telban.cfg", TEST_CONFIG);
  folder.Write("telban.tst", TestTexts());
  folder.Write("7.CNC", e2e::ReadFile(fs::path(SAW_FIXTURE_DIR) / "nc/slot_100x40.CNC"));
  const e2e::RunResult run = folder.Run(TELBAN, {"--render", "out.png", "7"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("Konturbreite:  100.00 mm"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Konturhöhe  :   40.00 mm"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("KB= 100.00 KH=  40.00"), std::string::npos) << run.out;
}

TEST(TelbanRender, TheExampleJobRunsHeadless) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  Folder folder;
  for (const char* name : {"471.DXF", "PRAVIX.CFG", "telban.cfg", "telban.deu", "telban.eng"}) {
    folder.CopyExample(name);
  }
  ASSERT_EQ(folder.Run(SAW_PRAVIX_BIN, {"471 "}).status, 0);
  const e2e::RunResult run = folder.Run(TELBAN, {"--render", "out.png", "471"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("Konturbreite:  125.00 mm"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Konturhöhe  :   50.00 mm"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Version 3.08"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder.path() / "out.png"));
}

TEST(TelbanRender, EscapeBreaksOffAndTheRepeatKeyDrawsAgain) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  Folder folder;
  folder.CopyExample("471.DXF");
  folder.CopyExample("PRAVIX.CFG");
  ASSERT_EQ(folder.Run(SAW_PRAVIX_BIN, {"471 "}).status, 0);
  folder.Write("telban.cfg", TEST_CONFIG);
  folder.Write("telban.tst", TestTexts());
  // View panel: Enter; a blank pressed ahead steps; Escape at the wait breaks off; then draw
  // again and end.
  folder.Write("keys.txt", "Enter\n!Space\nEscape\nW\nE\n");
  const e2e::RunResult run =
      folder.Run(TELBAN, {"--script", "keys.txt", "--render", "out.png", "471"});
  const std::string& out = run.out;
  EXPECT_EQ(run.status, 0) << out << run.err;
  // Two end screens, each with the contour size; only the complete second run has a summary.
  auto count = [&out](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("KB= 125.00 KH=  50.00"), 2u) << out;
  EXPECT_EQ(count("WEG="), 1u) << out;
  // The blank pressed ahead stopped at the first line with its status rows.
  EXPECT_NE(out.find("\"%471\""), std::string::npos) << out;
  EXPECT_NE(out.find("A akt.:  270"), std::string::npos) << out;
}

// Keys written as plain lines are for the waits: the looks at the keyboard between blocks,
// with status rows that stay blank, leave them alone. So the repeat key draws the program a
// second time, in either language.
TEST(TelbanRender, ScriptKeysWaitForTheirWaitsAndTheRepeatKeyDrawsAgain) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  const struct {
    const char* language = "";
    const char* keys = "";  // view panel, first end screen, second end screen
    const char* complete = "";
  } cases[] = {
      {"deu", "N\nW\nE\n", "Lauf komplett"},
      {"eng", "N\nR\nE\n", "run complete"},
  };
  for (const auto& c : cases) {
    Folder folder;
    std::string config = e2e::ReadFile(fs::path(SAW_SOURCE_DIR) / "examples/telban.cfg");
    const std::size_t language = config.find("deu         25");
    ASSERT_NE(language, std::string::npos);
    config.replace(language, 3, c.language);
    folder.Write("telban.cfg", config);
    folder.CopyExample(std::string("telban.") + c.language);
    folder.Write("471.CNC", e2e::ReadFile(fs::path(SAW_FIXTURE_DIR) / "nc/471.CNC"));
    folder.Write("keys.txt", c.keys);
    const e2e::RunResult run =
        folder.Run(TELBAN, {"--script", "keys.txt", "--render", "out.png", "471"});
    EXPECT_EQ(run.status, 0) << c.language << "\n" << run.out << run.err;
    std::size_t endScreens = 0;
    for (std::size_t at = run.out.find(c.complete); at != std::string::npos;
         at = run.out.find(c.complete, at + 1)) {
      ++endScreens;
    }
    EXPECT_EQ(endScreens, 2u) << c.language << "\n" << run.out;
  }
}

TEST(TelbanRender, AMissingProgramIsReportedOnceThenAsked) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  Folder folder;
  folder.Write("telban.cfg", TEST_CONFIG);
  folder.Write("telban.tst", TestTexts());
  folder.Write("12.CNC", "%12\r\n");
  // The key after the report, then the name typed at the prompt: E ends.
  folder.Write("keys.txt", "Enter\nE\n");
  const e2e::RunResult run =
      folder.Run(TELBAN, {"--script", "keys.txt", "--render", "out.png", "999"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("12.CNC"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "telban: Datei nicht gefunden: .\\999.CNC\n");
  // Without a script the question after the report ends the run; standard error names the
  // program first.
  const e2e::RunResult unanswered = folder.Run(TELBAN, {"--render", "out.png", "999"});
  EXPECT_EQ(unanswered.status, 2);
  EXPECT_EQ(
      unanswered.err.rfind("telban: Datei nicht gefunden: .\\999.CNC\ntelban: Keine Eingabe", 0),
      0u)
      << unanswered.err;
}

// The window under Xvfb: the whole run of the example, from the view panel through a drawing
// stepped block by block and broken off with Escape to the end screen, the repeat that draws
// it all, and the end.
TEST(TelbanWindow, AWholeRunDrivenByXdotool) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  if (!test_support::WindowToolsThere()) {
    GTEST_SKIP() << "xvfb-run or xdotool is missing (scripts/install-deps.sh installs them)";
  }
  Folder folder;
  folder.CopyExample("471.DXF");
  folder.CopyExample("PRAVIX.CFG");
  ASSERT_EQ(folder.Run(SAW_PRAVIX_BIN, {"471 "}).status, 0);
  // 30 ms a chord: the 69 chords of 471 take about 2 seconds, time enough to step.
  folder.Write("telban.cfg", TestConfig(30000));
  folder.Write("telban.tst", TestTexts());
  const std::string actions =
      "xdotool windowfocus --sync \"$win\"\n"
      "sleep 2.5\n"           // start screen (2 s) and the measuring pass, after the half second
      "xdotool key Return\n"  // view panel
      "sleep 2.5\n"           // the 2-second pause and the first lines
      "xdotool key space\n"   // stop at the next line with its status rows
      "sleep 1\n"
      "xdotool key space\n"  // one line more
      "sleep 1.5\n"
      "xdotool key Escape\n"  // at the wait: break off
      "sleep 1.5\n"
      "/usr/bin/import -window \"$win\" broken.png\n"
      "xdotool key w\n"  // end screen: draw again
      "sleep 6\n"
      "/usr/bin/import -window \"$win\" drawn.png\n"
      "xdotool key e\n";  // end
  test_support::WindowRun run = test_support::RunInWindow(
      folder.path(), TELBAN, "1400x1000", {"471"}, actions, "export SDL_AUDIODRIVER=dummy\n");
  EXPECT_EQ(run.values["status"], "0") << run.out << run.err;
  // Pixels of one colour, in the whole window or in the band of one text row (x2 scale).
  auto pixels = [&folder](const std::string& image, std::uint32_t rgb, int row = 0) {
    const test_support::Picture picture(folder.path() / image);
    if (row == 0) return picture.CountColour(rgb);
    return picture.CountColour(rgb, 0, (row - 1) * 32, 1280, 32);
  };
  const std::uint32_t green = 0x00AA00;    // the path, colour 2
  const std::uint32_t magenta = 0xFF55FF;  // the path with the saw off, colour 13
  const std::uint32_t grey = 0xAAAAAA;     // status rows, colour 7
  auto path = [&pixels, green, magenta](const std::string& image) {
    return pixels(image, green) + pixels(image, magenta);
  };
  // The broken drawing holds part of the path and, on row 29, the line stepped last; the
  // whole drawing holds more path and an empty row 29 (no errors).
  EXPECT_GT(pixels("broken.png", green), 50);
  EXPECT_GT(path("drawn.png"), path("broken.png") + 50);
  EXPECT_GT(pixels("broken.png", grey, 29), 50);
  EXPECT_EQ(pixels("drawn.png", grey, 29), 0);
}

}  // namespace
