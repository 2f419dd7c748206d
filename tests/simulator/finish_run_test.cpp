// The end screen: summary or break report, the title under the contour size, the prompt
// right-aligned, and the keys that draw again or end.
#include "simulator/screens/finish_run.h"

#include <gtest/gtest.h>

#include "common/channels.h"
#include "common/cp437_text.h"
#include "fake_graphics_console.h"
#include "simulator/core/program_end.h"

namespace {

using simulator_test::TestTelban;

struct EndScreen : testing::Test {
  TestTelban t;
  common::Channels files;

  EndScreen() {
    t.console.ShowGraphicsScreen();
    t.telban.texts[22] = "Bytes:###### Zeilen:#### Marken:### Weg:###.### m";
    t.telban.texts[23] = "<W>iederholen <E>nde";
    t.telban.texts[36] = common::Cp437("Breite:####.## Höhe:####.##");
    t.telban.texts[34] = "Fertig.                               !";
    simulator::RunState& run = t.telban.run;
    run.pass.byteCount = 34;
    run.pass.lineCount = 2;
    run.pass.markCount = 1;
    run.pass.pathLength = 1234.5f;
    t.telban.view.contourWidth = 300;
    t.telban.view.contourHeight = 150.5f;
  }

  // The exit status, or -1 when FinishRun returned for a repeat.
  int Finish() {
    try {
      simulator::FinishRun(t.telban, files);
    } catch (const simulator::ProgramEnd& end) {
      return end.exitStatus;
    }
    return -1;
  }
};

TEST_F(EndScreen, CompleteRunShowsTheSummary) {
  t.console.QueueKey("e");
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(t.telban.run.pass.byteCount, 35);
  EXPECT_EQ(t.Row(30), "Bytes:    35 Zeilen:   2 Marken:  1 Weg:  1.235 m");
  EXPECT_EQ(t.ColourAt(30, 1), 7);
  EXPECT_EQ(t.Row(29), "");
  // The contour size overwrites the title where they overlap; the prompt ends in column 79.
  const std::string row1 = t.Row(1);
  EXPECT_EQ(row1.substr(0, 39),
            common::Cp437("Breite: 300.00 Höhe: 150.50") + std::string(11, ' ') + "!");
  EXPECT_EQ(row1.substr(79 - 20), "<W>iederholen <E>nde");
  EXPECT_EQ(row1.size(), 79u);
  EXPECT_EQ(t.ColourAt(1, 1), 15);
  EXPECT_EQ(t.ColourAt(1, 79), 12);
  EXPECT_TRUE(t.console.sounds.empty());
}

TEST_F(EndScreen, BreakShowsItsTitleAndAddsNoByte) {
  t.telban.run.aborted = 1;
  t.telban.texts[20] = "Abbruch!";
  t.telban.texts[36] = "";
  t.console.QueueKey("E");
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(t.telban.run.aborted, 0);
  EXPECT_EQ(t.telban.run.pass.byteCount, 34);
  EXPECT_EQ(t.Row(1).substr(0, 8), "Abbruch!");
  EXPECT_EQ(t.Row(30), "");
}

// Row 1 still holds the hint of the last step; the end screen's title must not leave its
// tail showing ("Lauf komplettlt").
TEST_F(EndScreen, TheStepHintIsClearedBeforeTheTitle) {
  for (const int aborted : {0, 1}) {
    TestTelban s;
    s.console.ShowGraphicsScreen();
    s.telban.texts[20] = "abgebrochen";
    s.telban.texts[34] = "Lauf komplett";
    s.telban.texts[36] = "";
    s.telban.texts[23] = "<W> = nochmal";
    s.telban.run.aborted = aborted;
    s.console.Locate(1, 1);
    s.console.Print(
        common::Cp437("Leertaste: nächster Satz   Enter: weiter ohne Halt   Esc: Abbruch"));
    s.console.QueueKey("E");
    try {
      simulator::FinishRun(s.telban, files);
    } catch (const simulator::ProgramEnd&) {
    }
    const std::string title = aborted == 1 ? "abgebrochen" : "Lauf komplett";
    EXPECT_EQ(s.Row(1), title + std::string(66 - title.size(), ' ') + "<W> = nochmal");
  }
}

TEST_F(EndScreen, ErrorsWarnWithABeepAndExitStatusOne) {
  t.telban.run.pass.errorSeen = 1;
  t.console.QueueKey("x");  // any other key ends too
  EXPECT_EQ(Finish(), 1);
  EXPECT_EQ(t.Row(29), "T21");
  EXPECT_EQ(t.ColourAt(29, 1), 12);
  ASSERT_EQ(t.console.sounds.size(), 1u);
  EXPECT_TRUE(t.console.sounds[0].beep);
}

TEST_F(EndScreen, RepeatKeyReturnsInEitherCase) {
  t.console.QueueKey("w");
  EXPECT_EQ(Finish(), -1);
}

TEST_F(EndScreen, InchesAreReportedAsInches) {
  t.telban.config.inchUnits = 1;
  t.telban.run.pass.pathLength = 12.25f;
  t.console.QueueKey("E");
  Finish();
  EXPECT_EQ(t.Row(30), "Bytes:    35 Zeilen:   2 Marken:  1 Weg: 12.250 m");
}

TEST_F(EndScreen, AutoPauseWaitsItsSecondsThenEnds) {
  t.telban.config.autoPause = 3;
  EXPECT_EQ(Finish(), 0);
  EXPECT_DOUBLE_EQ(t.console.pausedSeconds, 3);
  EXPECT_EQ(t.console.waits, 0);
}

TEST_F(EndScreen, AutoPauseEndedByTheRepeatKey) {
  t.telban.config.autoPause = 3;
  t.console.QueueKey("W");
  EXPECT_EQ(Finish(), -1);
}

TEST_F(EndScreen, AnEmptyRepeatKeyIsNotMatchedByNoKey) {
  // A texts file whose "<" stands last gives an empty key letter.
  t.telban.keys.keyRepeat = "";
  t.telban.config.autoPause = 1;
  EXPECT_EQ(Finish(), 0);
}

}  // namespace
