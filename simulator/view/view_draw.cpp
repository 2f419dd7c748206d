#include "simulator/view/view_draw.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "platform/graphics/graphics_console.h"
#include "simulator/view/view_transform.h"

namespace simulator {

namespace {

// More ticks than this on one axis would only fill the screen: a window so wide comes from a
// broken program, and its tick loop would otherwise run (nearly) for ever.
constexpr int MAX_TICKS = 10000;

// A figure from `top` to `bottom` that reaches the first or last text row spoils their
// blanks. Generous by two pixels: a line is drawn a pixel either side of its ends at most.
void NoteDrawnRows(RunState& run, double top, double bottom) {
  if (top < TOP_ROW_END_PIXEL + 2 || bottom > LAST_ROW_START_PIXEL - 3) {
    run.blankRows.drawnOver = true;
  }
}

void SegmentFromTo(Telban& telban, float x1, float y1, float x2, float y2) {
  telban.run.pass.penX = x1;
  telban.run.pass.penY = y1;
  telban.run.segEndX = x2;
  telban.run.segEndY = y2;
  DrawSegment(telban);
}

// Ticks along one axis from floor(from / gridStep) to floor(to / gridStep) grid steps, counted
// in single precision as the loop always has.
void DrawTicks(Telban& telban, float from, float to, bool alongX) {
  const float grid = telban.view.gridStep;
  const float half = telban.config.inchUnits == 1 ? 0.3f : 10.0f;
  const float last = static_cast<float>(std::floor(to / grid)) * grid;
  float tick = static_cast<float>(std::floor(from / grid)) * grid;
  for (int count = 0; tick <= last && count < MAX_TICKS; ++count) {
    if (alongX) {
      SegmentFromTo(telban, tick, -half, tick, half);
    } else {
      SegmentFromTo(telban, -half, tick, half, tick);
    }
    const float next = tick + grid;
    if (next == tick) break;
    tick = next;
  }
}

void CircleAbout(Telban& telban, float x, float y, float radius) {
  telban.run.pass.penX = x;
  telban.run.pass.penY = y;
  telban.run.circleRadius = radius;
  DrawCircle(telban);
}

}  // namespace

void WaitDrawingDelay(Telban& telban) {
  const float delay = telban.config.stepDelay;
  if (delay >= 1) telban.console.Delay(std::floor(delay));
}

void DrawSegment(Telban& telban) {
  const RunState& run = telban.run;
  const PixelMapping mapping = MappingOf(telban.view);
  DrawSegmentBetween(telban, ScreenPointOf(mapping, run.pass.penX, run.pass.penY),
                     ScreenPointOf(mapping, run.segEndX, run.segEndY));
}

void DrawSegmentBetween(Telban& telban, const ScreenPoint& from, const ScreenPoint& to) {
  RunState& run = telban.run;
  if (run.pass.inHeader != 1) WaitDrawingDelay(telban);
  if (run.pass.moveMode == 1) run.line.drawColour = COLOUR_LIGHT_MAGENTA;
  if (run.line.errorHighlight == 1) run.line.drawColour = COLOUR_LIGHT_RED;
  // A coordinate that overflowed has no pixel; drawing it would spoil the surface.
  if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) ||
      !std::isfinite(to.y)) {
    return;
  }
  telban.console.DrawLine(from.x, from.y, to.x, to.y, static_cast<int>(run.line.drawColour));
  NoteDrawnRows(run, std::min(from.y, to.y), std::max(from.y, to.y));
}

void DrawCircle(Telban& telban) {
  RunState& run = telban.run;
  if (run.pass.inHeader == 0) WaitDrawingDelay(telban);
  const ViewState& view = telban.view;
  const float centreX = PixelX(view, run.pass.penX);
  const float centreY = PixelY(view, run.pass.penY);
  // Inch mode takes a tenth, not 1 / 25.4: the marks stay visible on an inch scale.
  if (telban.config.inchUnits == 1) run.circleRadius = run.circleRadius / 10;
  const float radius = std::fabs(run.circleRadius / view.unitsPerPixelX);
  if (!std::isfinite(centreX) || !std::isfinite(centreY) || !std::isfinite(radius)) return;
  telban.console.DrawCircle(NearestPixel(centreX), NearestPixel(centreY), radius,
                            static_cast<int>(run.line.drawColour));
  NoteDrawnRows(run, NearestPixel(centreY) - radius - 1, NearestPixel(centreY) + radius + 1);
}

void DrawAxes(Telban& telban) {
  const ViewState& view = telban.view;
  telban.run.line.drawColour = COLOUR_GREY;
  // The far ends are the window's width and height, not its right and top edges.
  SegmentFromTo(telban, view.viewLeft, 0, view.viewWidth, 0);
  SegmentFromTo(telban, 0, view.viewBottom, 0, view.viewHeight);
  DrawTicks(telban, view.viewLeft, view.viewWidth, true);
  DrawTicks(telban, view.viewBottom, view.viewHeight, false);
  if (telban.config.machineCode != MACHINE_BRESKAL) return;

  CircleAbout(telban, 0, ROTATION_CENTRE_Y, 250);
  SegmentFromTo(telban, -10, ROTATION_CENTRE_Y, 10, ROTATION_CENTRE_Y);
  SegmentFromTo(telban, 0, ROTATION_CENTRE_Y - 10, 0, ROTATION_CENTRE_Y + 10);
  telban.run.line.drawColour = COLOUR_LIGHT_RED;
  CircleAbout(telban, 0, ROTATION_CENTRE_Y, 270);
}

void ShowViewCorners(Telban& telban) {
  platform::GraphicsConsole& console = telban.console;
  const ViewState& view = telban.view;
  console.Locate(2, 1);
  console.Print(common::PrintedNumber(view.viewTop));
  console.Locate(27, 1);
  console.Print(common::PrintedNumber(view.viewBottom));
  console.Locate(28, 1);
  console.Print(common::PrintedNumber(view.viewLeft));
  const std::string right = common::GeneralNumberText(view.viewRight);
  console.Locate(28, 80 - static_cast<int>(right.size()));
  console.Print(right);
}

}  // namespace simulator
