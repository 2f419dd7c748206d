// The main loop with a scripted operator: the file prompt and its keys, the two passes over a
// program on disk, the keys between lines, the end screen and the repeat, the failed opening.
#include "simulator/loop/main_loop.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "common/cp437_text.h"
#include "fake_graphics_console.h"
#include "loop_rig.h"
#include "platform/console/console.h"

namespace {

namespace fs = std::filesystem;
using simulator_test::TestTelban;

const std::string ESC = platform::KEY_ESCAPE;
// 2 axes and 7 ticks in the view fitted to these programs (-96 .. 116 by -100 .. 59).
constexpr std::size_t AXES_LINES = 9;

// Three moves of 10 mm after the header: 3 chords each.
const std::vector<std::string> SQUARE = {"%471",
                                         "N5 (Postprozessor Version 3.4)",
                                         "N7 HEND",
                                         "N10 G1 X10.00 Y0.00 RB:=10",
                                         "N15 G1 X0.00 Y10.00 RB:=15",
                                         "N20 G1 X-10.00 Y0.00 RB:=20"};

struct MainLoop : testing::Test {
  TestTelban t;
  simulator_test::ProgramFolder folder{"telban-loop"};
  const fs::path& dir = folder.dir();

  MainLoop() { t.telban.config.ncFolder = dir.string(); }

  void WriteProgram(const std::string& name, const std::vector<std::string>& lines) {
    folder.Write(name, lines);
  }
  void CopyFixture(const std::string& fixture, const std::string& as) {
    fs::copy_file(fs::path(SAW_FIXTURE_DIR) / "nc" / fixture, dir / as);
  }
  // True at the end screen, whose prompt (text 23) stands on row 1.
  bool AtEndScreen() const { return t.Row(1).find("T23") != std::string::npos; }

  // Runs the loop to its end and returns the exit status.
  int Run() { return simulator_test::RunMainLoopToEnd(t.telban); }

  std::size_t ScreensShowing(const std::string& text) const {
    std::size_t count = 0;
    for (const auto& snapshot : t.console.screensLeft) {
      for (const std::string& row : snapshot) {
        if (row.find(text) != std::string::npos) {
          ++count;
          break;
        }
      }
    }
    return count;
  }
};

TEST_F(MainLoop, AnEmptyAnswerAsksAgainAtRowTenColumnFifty) {
  WriteProgram("471.CNC", SQUARE);
  t.console.QueueLine("");
  t.console.QueueLine("471");
  t.console.QueueKey("\r");  // view panel
  t.console.QueueKey("");    // polls of the drawing pass find nothing
  for (int i = 0; i < 6; ++i) t.console.QueueKey("");
  t.console.QueueKey("E");  // end screen
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(t.console.linesRead.size(), 2u);
  for (const auto& at : t.console.linesRead) {
    EXPECT_EQ(at.row, 10);
    EXPECT_EQ(at.col, 50);
  }
  // The start screen as the measuring pass cleared it.
  const auto& start = t.console.screensLeft.at(0);
  EXPECT_EQ(start[3], "    T5 - MARVOK");
  EXPECT_EQ(start[4], std::string(53, ' ') + "Version 3.08");
  EXPECT_EQ(start[9], "T6" + std::string(47, ' ') + "471");
  EXPECT_EQ(start[10], "T7");
  EXPECT_DOUBLE_EQ(t.console.pausedSeconds, 2);  // only the drawing pass pauses
}

TEST_F(MainLoop, TheListKeyInEitherCaseListsTheFolderAndAsksAgain) {
  WriteProgram("471.CNC", SQUARE);
  WriteProgram("12.cnc", SQUARE);
  for (const char* list : {"l", "L"}) {
    TestTelban& s = t;
    s.console.QueueLine(list);
    s.console.QueueKey("\r");  // the key after the listing
  }
  t.console.QueueLine("e");  // keyEnd in lower case
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(t.console.linesRead.size(), 3u);
  EXPECT_EQ(ScreensShowing("12.cnc          471.CNC"), 2u);
  EXPECT_EQ(ScreensShowing("2 Datei(en)"), 2u);
}

TEST_F(MainLoop, AProgramNumberIsShownForTwoSecondsAndNeverAsked) {
  WriteProgram("471.CNC", SQUARE);
  t.telban.commandProgram = "471";
  t.console.QueueKey("\r");
  t.console.QueueKey("e");  // any key of the drawing pass polls; then the end screen's
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(t.console.linesRead.empty());
  EXPECT_DOUBLE_EQ(t.console.pausedSeconds, 2 + 2);
  EXPECT_EQ(t.console.screensLeft.at(0)[9], "T6471" + std::string(44, ' ') + "471");
}

TEST_F(MainLoop, MeasuresShowsTheViewAndDrawsWithMarks) {
  std::vector<std::string> lines = SQUARE;
  lines.push_back("N25 SM0");
  WriteProgram("471.CNC", lines);
  t.telban.commandProgram = "471";
  EXPECT_EQ(Run(), 0);
  // The measuring report and the view panel on the text screen left for the drawing pass.
  const auto& measured = t.console.screensLeft.at(1);
  EXPECT_EQ(measured[11], std::string(19, ' ') + "T31");
  // Text 31 does not end its line, so the report starts on the row right below it.
  EXPECT_EQ(measured[12], std::string(19, ' ') + "Konturbreite:   10.00 mm");
  EXPECT_EQ(measured[13], std::string(19, ' ') + common::Cp437("Konturhöhe  :   10.00 mm"));
  EXPECT_EQ(measured[19], std::string(19, ' ') + "T9 -96");
  EXPECT_EQ((t.console.screenSwitches), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(t.console.lines.size(), AXES_LINES + 9);
  ASSERT_EQ(t.console.circles.size(), 1u);
  EXPECT_EQ(t.console.circles[0].colour, 15);
  // The view fitted to 0 .. 10 by 0 .. 10 with the margins and the 4:3 shape.
  EXPECT_FLOAT_EQ(t.telban.view.viewLeft, -96);
  EXPECT_FLOAT_EQ(t.telban.view.viewRight, 116);
  EXPECT_FLOAT_EQ(t.telban.view.viewBottom, -100);
  EXPECT_EQ(t.telban.run.pass.lineCount, 7);
  EXPECT_FLOAT_EQ(t.telban.run.pass.pathLength, 30);
}

TEST_F(MainLoop, EscapeDrawsItsLineThenTheRepeatKeyDrawsAgainWithoutMeasuring) {
  WriteProgram("471.CNC", SQUARE);
  t.telban.commandProgram = "471";
  t.console.QueueKey("\r");              // view panel
  t.console.QueueKeyAfterPolls(4, ESC);  // at the line "N15 G1 X0.00 Y10.00"
  t.console.QueueKey("w");               // end screen: draw again
  for (int i = 0; i < 6; ++i) t.console.QueueKey("");
  t.console.QueueKey("E");
  t.telban.texts[20] = "Abgebrochen";
  t.telban.texts[36] = "";

  EXPECT_EQ(Run(), 0);
  EXPECT_EQ((t.console.screenSwitches), (std::vector<bool>{false, false, true, false, true}));
  EXPECT_EQ(ScreensShowing("T31"), 1u);  // one measuring pass only
  EXPECT_DOUBLE_EQ(t.console.pausedSeconds, 2 + 2 + 2);
  // The first drawing broke off after two moves, the second drew all three.
  const auto& broken = t.console.screensLeft.at(2);
  EXPECT_EQ(broken[0].substr(0, 11), "Abgebrochen");
  EXPECT_EQ(t.console.lines.size(), AXES_LINES + 9);
  EXPECT_EQ(t.telban.run.pass.lineCount, 6);
}

TEST_F(MainLoop, EscapeStopsBeforeTheNextLine) {
  WriteProgram("471.CNC", SQUARE);
  t.telban.commandProgram = "471";
  t.console.QueueKey("\r");
  t.console.QueueKeyAfterPolls(4, ESC);
  t.console.QueueKey("E");
  Run();
  EXPECT_EQ(t.console.lines.size(), AXES_LINES + 6);
  EXPECT_EQ(t.telban.run.pass.lineCount, 5);
  EXPECT_EQ(t.telban.run.pass.byteCount, 6 + 32 + 9 + 28 + 28);  // no final byte after a break
}

TEST_F(MainLoop, BlankStepsAndEnterRunsOn) {
  WriteProgram("471.CNC", SQUARE);
  t.telban.commandProgram = "471";
  t.console.QueueKey("\r");              // view panel
  t.console.QueueKeyAfterPolls(3, " ");  // poll at "N10 G1 ..." finds the blank
  t.console.QueueKey(" ");               // its wait: a blank keeps stepping
  t.console.QueueKey("");                // poll at "N15 ..."
  t.console.QueueKey("\r");              // its wait: Enter runs on
  t.console.QueueKey("");                // poll at "N20 ..."
  t.console.QueueKey("E");
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(t.console.screensAtWaits.size(), 3u);
  const auto& first = t.console.screensAtWaits[1];
  EXPECT_EQ(first[0], "T27");
  EXPECT_EQ(first[28], "\"N10 G1 X10.00 Y0.00 RB:=10\"");
  EXPECT_EQ(first[29], "A akt.:  270");
  EXPECT_EQ(t.console.screensAtWaits[2][28], "\"N15 G1 X0.00 Y10.00 RB:=15\"");
  EXPECT_EQ(t.telban.run.pass.stepKey, "\r");
}

TEST_F(MainLoop, ByteCountIsTheLineLengthsPlusTwoEach) {
  WriteProgram("471.CNC", {"1234567890", "12345678901234567890"});
  t.telban.commandProgram = "471";
  t.telban.texts[22] = "Bytes:#####";
  Run();
  EXPECT_EQ(t.telban.run.pass.byteCount, 34 + 1);  // the end screen adds its own byte
}

TEST_F(MainLoop, AnEmptyProgramStillShowsTheViewAndAnEmptyDrawing) {
  WriteProgram("471.CNC", {});
  t.telban.commandProgram = "471";
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ((t.console.screenSwitches), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(t.console.lines.size(), AXES_LINES);
}

TEST_F(MainLoop, TheDelayStartsWithTheHeaderEndWord) {
  WriteProgram("471.CNC", {"G1 X10 Y0", "HEND", "G1 X10 Y0", "SM0"});
  t.telban.commandProgram = "471";
  t.telban.config.stepDelay = 100;
  Run();
  EXPECT_EQ(t.console.delays, 3 + 1);  // three chords and the mark
  EXPECT_DOUBLE_EQ(t.console.delayedMicroseconds, 400);
}

TEST_F(MainLoop, TheRepeatShowsTheViewCornersInTheColourOfTheFirstDrawing) {
  WriteProgram("471.CNC", SQUARE);
  t.telban.commandProgram = "471";
  std::vector<int> cornerColours;  // of viewTop and viewLeft, at each end screen
  t.console.atWait = [&] {
    if (!AtEndScreen()) return;
    cornerColours.push_back(t.ColourAt(2, 1));
    cornerColours.push_back(t.ColourAt(28, 1));
    if (cornerColours.size() == 2) t.console.QueueKey("w");
  };
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(cornerColours.size(), 4u);
  EXPECT_EQ(t.Row(28).substr(0, 4), "-96 ");
  EXPECT_EQ(cornerColours[0], cornerColours[1]);
  EXPECT_EQ(cornerColours[2], cornerColours[0]);
  EXPECT_EQ(cornerColours[3], cornerColours[0]);
}

// After a failed repeat another program is chosen: its measuring pass starts from empty
// extents, so it reports its own size and gets the view a first run of it gets.
TEST_F(MainLoop, AProgramChosenAfterAFailedRepeatIsMeasuredOnItsOwn) {
  CopyFixture("471.CNC", "471.CNC");
  CopyFixture("rect_400x300.CNC", "400.CNC");
  t.console.QueueLine("471");
  t.console.QueueLine("400");
  bool removed = false;
  t.console.atWait = [&] {
    if (removed || !AtEndScreen()) return;
    removed = true;
    fs::remove(dir / "471.CNC");
    t.console.QueueKey("w");
  };
  EXPECT_EQ(Run(), 0);
  ASSERT_TRUE(removed);
  EXPECT_TRUE(t.console.Showed("T24"));
  EXPECT_EQ(ScreensShowing("Konturbreite:  400.00 mm"), 1u);
  EXPECT_EQ(ScreensShowing(common::Cp437("Konturhöhe  :  300.00 mm")), 1u);

  TestTelban fresh;
  fresh.telban.config.ncFolder = dir.string();
  fresh.telban.commandProgram = "400";
  EXPECT_EQ(simulator_test::RunMainLoopToEnd(fresh.telban), 0);
  EXPECT_EQ(t.telban.view.viewLeft, fresh.telban.view.viewLeft);
  EXPECT_EQ(t.telban.view.viewRight, fresh.telban.view.viewRight);
  EXPECT_EQ(t.telban.view.viewBottom, fresh.telban.view.viewBottom);
  EXPECT_EQ(t.telban.view.viewTop, fresh.telban.view.viewTop);
  EXPECT_EQ(t.telban.view.contourWidth, fresh.telban.view.contourWidth);
  EXPECT_EQ(t.telban.view.contourHeight, fresh.telban.view.contourHeight);
}

TEST_F(MainLoop, AMissingCommandLineProgramIsReportedOnceThenAsked) {
  WriteProgram("471.CNC", SQUARE);
  t.telban.commandProgram = "999";
  t.console.QueueKey("\r");  // the key after the error report
  t.console.QueueLine("E");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ScreensShowing("T24"), 1u);
  ASSERT_EQ(t.console.sounds.size(), 1u);
  EXPECT_TRUE(t.console.sounds[0].beep);
  const auto& report = t.console.screensAtWaits.at(0);
  EXPECT_EQ(report[0], "T24");
  EXPECT_EQ(report[2], "471.CNC");
  ASSERT_EQ(t.console.linesRead.size(), 1u);
  EXPECT_TRUE(t.telban.commandProgram.empty());
}

TEST_F(MainLoop, AMissingTypedProgramAsksAgain) {
  WriteProgram("471.CNC", SQUARE);
  t.console.QueueLine("472");
  t.console.QueueKey("\r");
  t.console.QueueLine("E");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(t.console.linesRead.size(), 2u);
  EXPECT_TRUE(t.console.Showed("T24"));
}

TEST_F(MainLoop, AMissingFolderEndsTheProgramWithItsCode) {
  t.telban.config.ncFolder = (dir / "nowhere").string();
  t.telban.commandProgram = "471";
  t.console.QueueKey("\r");
  EXPECT_EQ(Run(), 2);
  const auto& report = t.console.screensAtWaits.at(0);
  // The error line ends without a line break, so the code stands right behind it; the
  // platform's message names the file.
  EXPECT_EQ(report[0], "T25 76");
  EXPECT_EQ(report[1].substr(0, 20), "Pfad nicht gefunden:");
  EXPECT_NE(report[1].find("nowhere\\471.CNC"), std::string::npos);
}

TEST_F(MainLoop, TheCommandFolderIsWhereTheProgramIsOpened) {
  fs::create_directory(dir / "sub");
  std::ofstream(dir / "sub" / "5.CNC") << "N5 G1 X10 Y0\r\n";
  t.telban.commandFolder = (dir / "sub").string() + "\\";
  t.telban.commandProgram = "5";
  EXPECT_EQ(Run(), 0);
  EXPECT_FLOAT_EQ(t.telban.run.pass.pathLength, 10);
}

// The polar machine shows the view panel and runs its one pass: the start values asked at
// the header end, then the block drawn about the rotation centre.
TEST_F(MainLoop, ThePolarMachineRunsItsPassAfterTheViewPanel) {
  WriteProgram("471.CNC", {"HEND", "N10 X10 A180"});
  t.telban.commandProgram = "471";
  t.telban.config.machineCode = simulator::MACHINE_BRESKAL;
  t.telban.config.machineName = "BRESKAL";
  t.console.QueueLine("100");
  t.console.QueueLine("0");
  EXPECT_EQ(Run(), 0);
  EXPECT_FLOAT_EQ(t.telban.run.pass.pathLength, 10);
  EXPECT_DOUBLE_EQ(t.telban.run.pass.aPosition, 270);
  EXPECT_TRUE(t.console.Showed("T13"));  // the view panel's prompt
}

}  // namespace
