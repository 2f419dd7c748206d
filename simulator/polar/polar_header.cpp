#include "simulator/polar/polar_header.h"

#include <string>

#include "common/leading_number.h"
#include "platform/graphics/graphics_console.h"
#include "simulator/core/xy_words.h"
#include "simulator/view/view_draw.h"

namespace simulator {

namespace {

constexpr int RADIUS_ROW = 12;
constexpr int ANGLE_ROW = 13;
constexpr int ANSWER_COLUMN = 35;
constexpr std::size_t ANSWER_WIDTH = 29;

// The whole rest of the line behind `word`, blanks and all.
void TakeStartValue(const std::string& line, const std::string& word, std::string& value) {
  if (!ContainsText(line, word)) return;
  value = line.substr(line.find(word) + word.size());
}

// One start value on its row: the prompt with the value known so far, the operator's answer
// (Enter keeps a known value; with none known it asks again), then the value taken.
void AskStartValue(Telban& telban, int row, int textIndex, std::string& value) {
  platform::GraphicsConsole& console = telban.console;
  std::string answer;
  for (;;) {
    console.Locate(row, 1);
    console.Print(telban.texts[textIndex] + " " + value, true);
    console.Locate(row, ANSWER_COLUMN);
    answer = console.ReadLine();
    if (!answer.empty() || !value.empty()) break;
  }
  if (!answer.empty()) value = answer;
  console.Locate(row, ANSWER_COLUMN);
  console.Print(std::string(ANSWER_WIDTH, ' '));
  console.Locate(row, ANSWER_COLUMN);
  console.Print(value);
}

void EndHeader(Telban& telban) {
  RunState& run = telban.run;
  run.pass.inHeader = 0;
  if (run.pass.startRadiusText.empty() || run.pass.startAngleText.empty()) {
    AskStartValue(telban, RADIUS_ROW, 32, run.pass.startRadiusText);
    AskStartValue(telban, ANGLE_ROW, 33, run.pass.startAngleText);
  }
  run.polarRadius = common::LeadingNumber(run.pass.startRadiusText);
  run.polarAngle = 270 - common::LeadingNumber(run.pass.startAngleText);
  telban.console.ShowGraphicsScreen();
  run.line.drawColour = COLOUR_GREY;
  DrawAxes(telban);
  ShowViewCorners(telban);
}

}  // namespace

void ReadPolarHeaderLine(Telban& telban) {
  RunState& run = telban.run;
  const TelbanConfig& config = telban.config;
  TakeStartValue(run.ncLine, config.startRadiusWord, run.pass.startRadiusText);
  TakeStartValue(run.ncLine, config.startAngleWord, run.pass.startAngleText);
  if (ContainsText(run.ncLine, config.headerEndWord)) EndHeader(telban);
}

}  // namespace simulator
