#pragma once
// telban's console in the fuzz runs: the real surface, so that every line and circle goes
// through the clipping and Cairo, and an operator who answers every wait with Enter and every
// typed question with the same line, never presses a key during a pass, and walks away
// (OperatorGone) after a number of answers, so that a dialogue that asks for ever ends.
#include <stdexcept>
#include <string>

#include "platform/graphics/surface_console.h"

namespace fuzz {

struct OperatorGone : std::runtime_error {
  OperatorGone() : std::runtime_error("the operator gave up answering") {}
};

struct FuzzOperator {
  int maxAnswers = 0;
  std::string typedLine;  // the answer to every typed question
};

class FuzzConsole : public platform::SurfaceConsole {
 public:
  explicit FuzzConsole(const FuzzOperator& op) : operator_(op) {}

  std::string ReadLine() override;
  std::string PollKey() override { return ""; }
  std::string WaitKey() override;
  void Pause(double) override {}
  void Beep() override {}
  void Tone(double, double) override {}
  void Delay(double) override {}
  void DrawLine(double x1, double y1, double x2, double y2, int colour) override;

  int linesAsked() const { return linesAsked_; }
  int keysAsked() const { return keysAsked_; }
  int linesDrawn() const { return linesDrawn_; }

 private:
  void CountAnswer();

  FuzzOperator operator_;
  int linesAsked_ = 0;
  int keysAsked_ = 0;
  int linesDrawn_ = 0;
};

}  // namespace fuzz
