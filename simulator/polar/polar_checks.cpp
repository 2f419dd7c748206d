#include "simulator/polar/polar_checks.h"

#include <cmath>
#include <string_view>

#include "common/leading_number.h"
#include "common/number_text.h"
#include "platform/graphics/graphics_console.h"
#include "simulator/core/xy_words.h"

namespace simulator {

namespace {

constexpr int PERCENT_ROW = 1;
constexpr int PERCENT_COLUMN = 72;
constexpr std::size_t PERCENT_DIGITS = 3;

// A zero word is an error of the program: it stops the run at every block from here on and
// is warned about on the end screen.
void ReportZeroWord(Telban& telban, const std::string& message) {
  RunState& run = telban.run;
  telban.console.Beep();
  run.pass.stepKey = " ";
  ReportFinding(run, message);
  run.pass.errorSeen = 1;
}

void ReportDifference(Telban& telban, float difference) {
  telban.console.Beep();
  ReportFinding(telban.run, telban.texts[18] + " " + common::PrintedNumber(difference));
}

}  // namespace

void ReportFinding(RunState& run, const std::string& message) {
  run.line.statusMessage = message;
  run.findingsSeen = 1;
}

void CheckCWordZero(Telban& telban) {
  if (telban.run.line.cWord == 0) ReportZeroWord(telban, telban.texts[15]);
}

void CheckAWordZero(Telban& telban) {
  if (telban.run.line.aWord == 0) ReportZeroWord(telban, A_FULL_TURN_MESSAGE);
}

void ShowPercentSetting(Telban& telban) {
  RunState& run = telban.run;
  const std::string& line = run.ncLine;
  const std::size_t digits = line.find('M') + 1;
  const auto m = static_cast<float>(
      common::LeadingNumber(std::string_view(line).substr(digits, PERCENT_DIGITS)));
  if (m > 699 && m < 801) run.saPercent = m - 700;
  platform::GraphicsConsole& console = telban.console;
  console.Locate(PERCENT_ROW, PERCENT_COLUMN);
  console.Print("SA%=" + common::PrintedNumber(run.saPercent));
}

void CheckLengthWord(Telban& telban) {
  RunState& run = telban.run;
  const float v = NumberAfter(run.ncLine, telban.config.lengthCheckWord);
  const float difference = std::fabs(run.pass.pathLength - v);
  if (difference <= telban.config.lengthTolerance) return;
  telban.console.Beep();
  ReportFinding(run, telban.texts[17]);
}

void CheckRadiusWord(Telban& telban) {
  RunState& run = telban.run;
  const float v = NumberAfter(run.ncLine, telban.config.radiusCheckWord);
  // Compared in double like the radius itself; only the text shows it in single precision.
  const double difference = std::fabs(run.polarRadius - v);
  if (difference > telban.config.radiusTolerance) {
    ReportDifference(telban, static_cast<float>(difference));
  }
}

// The table angle of the NC program is the start angle plus all C words so far; a negative
// check value counts from 360.
void CheckAngleWord(Telban& telban) {
  RunState& run = telban.run;
  float v = NumberAfter(run.ncLine, telban.config.angleCheckWord);
  if (v < 0) v = v + 360;
  const double difference = std::fabs((270 - run.polarAngle) - v);
  if (difference > telban.config.angleTolerance) {
    ReportDifference(telban, static_cast<float>(difference));
  }
}

}  // namespace simulator
