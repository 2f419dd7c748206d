// The header of a polar program: start values from the header or typed by the operator, the
// header end that sets the machine position and opens the graphics screen.
#include "simulator/polar/polar_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "polar_fixture.h"

namespace {

using simulator_test::PolarTelban;

struct Header : testing::Test {
  PolarTelban t;
  Header() { t.telban.run.pass.inHeader = 1; }

  void Read(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      t.telban.run.ncLine = line;
      simulator::ReadPolarHeaderLine(t.telban);
    }
  }
};

TEST_F(Header, BothStartValuesNeedNoInput) {
  Read({"%250", "(RADIUS und WINKEL folgen)", "RADIUS=100", "WINKEL=30"});
  EXPECT_EQ(t.telban.run.pass.inHeader, 1);
  EXPECT_TRUE(t.console.screenSwitches.empty());
  Read({"BEGINN"});
  const simulator::RunState& run = t.telban.run;
  EXPECT_EQ(run.pass.inHeader, 0);
  EXPECT_TRUE(t.console.linesRead.empty());
  EXPECT_DOUBLE_EQ(run.polarRadius, 100);
  EXPECT_DOUBLE_EQ(run.polarAngle, 240);
  ASSERT_EQ(t.console.screenSwitches, std::vector<bool>{true});
  // The axes with the machine's circles, and the view corners.
  ASSERT_EQ(t.console.circles.size(), 2u);
  EXPECT_DOUBLE_EQ(t.console.circles[0].radius, 250);
  EXPECT_DOUBLE_EQ(t.console.circles[1].radius, 270);
  EXPECT_EQ(t.Row(2), " 380");
  EXPECT_EQ(t.Row(28).substr(0, 5), "-100 ");
}

// The value is the whole rest of the line, blanks and all; a later word replaces it, and the
// header end may carry start words itself.
TEST_F(Header, TheRestOfTheLineIsTheValue) {
  Read({"RADIUS=80", "RADIUS= 120 mm", "WINKEL=-15.5 Grad BEGINN"});
  const simulator::RunState& run = t.telban.run;
  EXPECT_EQ(run.pass.startRadiusText, " 120 mm");
  EXPECT_EQ(run.pass.startAngleText, "-15.5 Grad BEGINN");
  EXPECT_DOUBLE_EQ(run.polarRadius, 120);
  EXPECT_DOUBLE_EQ(run.polarAngle, 285.5);
  EXPECT_TRUE(t.console.linesRead.empty());
}

// One value missing: both are asked, Enter keeps the header's value.
TEST_F(Header, AMissingValueAsksForBoth) {
  t.console.QueueLine("");
  t.console.QueueLine("45");
  Read({"RADIUS=100", "BEGINN"});
  ASSERT_EQ(t.console.linesRead.size(), 2u);
  EXPECT_EQ(t.console.linesRead[0].row, 12);
  EXPECT_EQ(t.console.linesRead[0].col, 35);
  EXPECT_EQ(t.console.linesRead[1].row, 13);
  EXPECT_EQ(t.console.linesRead[1].col, 35);
  ASSERT_FALSE(t.console.screensLeft.empty());
  const auto& asked = t.console.screensLeft.back();  // the text screen, left at the header end
  EXPECT_EQ(asked[11], "T32 100" + std::string(27, ' ') + "100");
  EXPECT_EQ(asked[12], "T33" + std::string(31, ' ') + "45");
  EXPECT_DOUBLE_EQ(t.telban.run.polarRadius, 100);
  EXPECT_DOUBLE_EQ(t.telban.run.polarAngle, 225);
}

// Without any value, Enter asks again; an empty rest of the line is no value.
TEST_F(Header, AnEmptyAnswerWithoutValueAsksAgain) {
  t.console.QueueLine("");
  t.console.QueueLine("150");
  t.console.QueueLine("0");
  Read({"RADIUS=", "BEGINN"});
  ASSERT_EQ(t.console.linesRead.size(), 3u);
  EXPECT_EQ(t.console.linesRead[1].row, 12);
  EXPECT_EQ(t.console.linesRead[2].row, 13);
  EXPECT_EQ(t.telban.run.pass.startRadiusText, "150");
  EXPECT_DOUBLE_EQ(t.telban.run.polarRadius, 150);
  EXPECT_DOUBLE_EQ(t.telban.run.polarAngle, 270);
}

}  // namespace
