// telban end to end on the polar machine: the example programs with examples/telban-polar.cfg
// in render mode, the exit status by findings, the status rows of a stop, and a program
// without header end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;

using e2e::TELBAN;

// A working folder set up as the README tells: the polar configuration as telban.cfg, the
// German texts and the two example programs.
struct PolarFolder : e2e::TempFolder {
  PolarFolder() : TempFolder("telban-polar-e2e") {
    CopyExample("telban-polar.cfg", "telban.cfg");
    for (const char* name : {"telban.deu", "250.CNC", "251.CNC"}) CopyExample(name);
  }
  // telban with `arguments` in the folder; returns the exit status, the transcript in `out`.
  int Telban(const std::vector<std::string>& arguments, std::string& out) const {
    const e2e::RunResult run = e2e::Run(path(), TELBAN, arguments, "", 60);
    out = run.out + run.err;
    return run.status;
  }
};

const char* const ERROR_WARNING = "Achtung: im Programm wurden Fehler gefunden!";

TEST(TelbanPolar, TheExampleWithFindingsExitsOne) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  PolarFolder folder;
  std::string out;
  EXPECT_EQ(folder.Telban({"--render", "polar.png", "250"}, out), 1) << out;
  EXPECT_NE(out.find("TELBAN  Simulator für Konturensägen - BRESKAL"), std::string::npos) << out;
  EXPECT_NE(out.find("Lauf komplett"), std::string::npos) << out;
  EXPECT_NE(out.find(ERROR_WARNING), std::string::npos) << out;
  EXPECT_NE(out.find("Bytes:    903 Zeilen:    25 Marken:    1 Weg:   0.651 m"), std::string::npos)
      << out;
  EXPECT_GT(fs::file_size(folder.path() / "polar.png"), 0u);
}

TEST(TelbanPolar, TheExampleWithoutFindingsExitsZero) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  PolarFolder folder;
  std::string out;
  EXPECT_EQ(folder.Telban({"--render", "polar.png", "251"}, out), 0) << out;
  EXPECT_EQ(out.find(ERROR_WARNING), std::string::npos) << out;
  EXPECT_NE(out.find("Zeilen:    21 Marken:    1 Weg:   0.641 m"), std::string::npos) << out;
}

// Every finding stops the run at its block: the fifth stop is the wrong axis of N140, and a
// break there leaves its status rows on the end screen, the position before the move.
TEST(TelbanPolar, TheFindingsStopTheRunAtTheirBlocks) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  PolarFolder folder;
  folder.Write("keys.txt", "Enter\nEnter\nEnter\nEnter\nEnter\nEscape\n");
  std::string out;
  EXPECT_EQ(folder.Telban({"--script", "keys.txt", "--render", "polar.png", "250"}, out), 1) << out;
  EXPECT_NE(out.find("abgebrochen (Esc)"), std::string::npos) << out;
  EXPECT_NE(out.find("R:  100.00 C: +360.00 A:255.00 A soll:+270.00 dA: -15.00"), std::string::npos)
      << out;
  EXPECT_NE(out.find("Satz:  21 dx: +0.00 dy:-20.00 Xa:   +0.00 Ya: -100.00 N140 X20.00 "
                     "A90.00 (achse"),
            std::string::npos)
      << out;
}

// The header never ends: nothing is drawn and the end screen stands on the text screen.
TEST(TelbanPolar, WithoutHeaderEndTheEndScreenIsOnTheTextScreen) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  PolarFolder folder;
  folder.Write("7.CNC", "%7\r\nRADIUS=100\r\nN10 X10\r\n");
  std::string out;
  EXPECT_EQ(folder.Telban({"--render", "polar.png", "7"}, out), 0) << out;
  // The transcript ends with the 25 rows of the text screen, the summary on the last.
  const std::string last = "Bytes:     26 Zeilen:     3 Marken:    0 Weg:   0.000 m\n";
  ASSERT_GE(out.size(), last.size());
  EXPECT_EQ(out.substr(out.size() - last.size()), last) << out;
  // Above it the text screen's view panel still stands, under the end screen's title.
  const std::size_t title = out.rfind("Lauf komplett");
  ASSERT_NE(title, std::string::npos) << out;
  EXPECT_NE(out.find("Ansicht oben   (Y max):  540", title), std::string::npos) << out;
}

}  // namespace
