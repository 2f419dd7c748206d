#include "simulator/core/sheet_log.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "simulator/core/xy_words.h"

namespace simulator {

namespace {

// The log of the drawing pass; none in the measuring pass or without a sheet. The polar
// machine draws in its one pass.
SheetLog* LogOf(Telban& telban) {
  const bool drawing = telban.run.measurePass == 0 || telban.config.machineCode == MACHINE_BRESKAL;
  return drawing ? telban.sheetLog : nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The line without its block number ("N60 CMD-H" gives "CMD-H"), the blanks around it and
// control characters (the end mark).
std::string WithoutBlockNumber(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at < line.size() && line[at] == 'N') {
    std::size_t digits = at + 1;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    if (digits > at + 1) at = digits;
  }
  while (at < line.size() && IsBlank(line[at])) ++at;
  std::size_t end = line.size();
  while (end > at && IsBlank(line[end - 1])) --end;
  std::string text;
  for (const char c : line.substr(at, end - at)) {
    if (static_cast<unsigned char>(c) >= 0x20) text += c;
  }
  return text;
}

}  // namespace

void LogStraightMove(Telban& telban, float dx, float dy) {
  SheetLog* log = LogOf(telban);
  if (log == nullptr || (dx == 0 && dy == 0)) return;
  const PassState& pass = telban.run.pass;
  SheetMove move;
  move.travel = pass.moveMode != 0;
  move.fromX = pass.penX;
  move.fromY = pass.penY;
  move.toX = pass.penX + dx;
  move.toY = pass.penY + dy;
  log->moves.push_back(move);
}

void LogArcMove(Telban& telban, double centreX, double centreY, double radius, double startAngle,
                double sweep) {
  SheetLog* log = LogOf(telban);
  if (log == nullptr) return;
  const PassState& pass = telban.run.pass;
  SheetMove move;
  move.arc = true;
  move.travel = pass.moveMode != 0;
  move.fromX = pass.penX;
  move.fromY = pass.penY;
  move.centreX = centreX;
  move.centreY = centreY;
  move.radius = radius;
  move.startAngle = startAngle;
  move.sweep = sweep;
  log->moves.push_back(move);
}

void LogMark(Telban& telban, int colour) {
  SheetLog* log = LogOf(telban);
  if (log == nullptr) return;
  log->marks.push_back(SheetMark{telban.run.pass.penX, telban.run.pass.penY, colour});
}

void LogLineDone(Telban& telban) {
  SheetLog* log = LogOf(telban);
  if (log == nullptr) return;
  const RunState& run = telban.run;
  if (!run.line.statusMessage.empty()) {
    log->messages.push_back(
        SheetMessage{static_cast<int>(run.pass.lineCount), run.line.statusMessage});
  }
  const bool quiet = log->moves.size() == log->movesAtLine && log->marks.size() == log->marksAtLine;
  log->movesAtLine = log->moves.size();
  log->marksAtLine = log->marks.size();
  if (!quiet || run.pass.inHeader != 0 || ContainsText(run.ncLine, telban.config.headerEndWord)) {
    return;
  }
  std::string text = WithoutBlockNumber(run.ncLine);
  if (text.empty()) return;
  // The polar machine stands where its last move ended, an XY machine where its pen is.
  const bool polar = telban.config.machineCode == MACHINE_BRESKAL;
  log->notes.push_back(SheetNote{polar ? run.segEndX : run.pass.penX,
                                 polar ? run.segEndY : run.pass.penY, std::move(text)});
}

}  // namespace simulator
