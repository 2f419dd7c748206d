/*
 * Typed lines and key waits share one limit, and each request is counted before it is answered:
 * with maxAnswers 50 the 51st request throws OperatorGone, whichever kind it is.
 */
#include "fuzz/support/fuzz_console.h"

#include "platform/console/console.h"

namespace fuzz {

void FuzzConsole::CountAnswer() {
  if (linesAsked_ + keysAsked_ > operator_.maxAnswers) throw OperatorGone();
}

std::string FuzzConsole::ReadLine() {
  ++linesAsked_;
  CountAnswer();
  Print(operator_.typedLine, true);
  return operator_.typedLine;
}

std::string FuzzConsole::WaitKey() {
  ++keysAsked_;
  CountAnswer();
  return platform::KEY_ENTER;
}

void FuzzConsole::DrawLine(double x1, double y1, double x2, double y2, int colour) {
  ++linesDrawn_;
  platform::SurfaceConsole::DrawLine(x1, y1, x2, y2, colour);
}

}  // namespace fuzz
