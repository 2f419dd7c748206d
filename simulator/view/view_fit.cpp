/*
 * Turns the measured extents into a view window in a fixed order. The contour size is reported
 * first, while the extents are still the bare contour; then the margins are added, the box is
 * brought to 4:3 and its edges become the window. The extents in `view` are changed on the way, so
 * afterwards they no longer give the contour's own limits.
 */
#include "simulator/view/view_fit.h"

#include <cmath>

#include "common/cp437_text.h"
#include "common/number_text.h"
#include "platform/graphics/graphics_console.h"
#include "simulator/view/view_draw.h"

namespace simulator {

namespace {

// 4/3 as the single-precision value it has always been.
constexpr float FOUR_THIRDS = 1.3333334f;

struct Margins {
  float left = 0, right = 0, bottom = 0, top = 0;
};

void ReportContourSize(Telban& telban) {
  platform::GraphicsConsole& console = telban.console;
  ViewState& view = telban.view;
  const float allowance = static_cast<float>(telban.config.sizeAllowance);
  // sizeAllowance is taken off width and height alike, and only for the reported size; the window
  // does not use it.
  view.contourWidth = view.extentMaxX - view.extentMinX - allowance;
  view.contourHeight = view.extentMaxY - view.extentMinY - allowance;

  console.Print("", true);
  console.Locate(console.screen().cursorRow(), 20);
  console.SetColour(COLOUR_BLINKING_WHITE);
  console.Print(common::TemplateNumberText("Konturbreite: ####.## mm ", {view.contourWidth}), true);
  console.Locate(console.screen().cursorRow(), 20);
  console.Print(
      common::TemplateNumberText(common::Cp437("Konturhöhe  : ####.## mm "), {view.contourHeight}),
      true);
}

void WidenByMargins(ViewState& view, int inchUnits) {
  const Margins margins = inchUnits == 1 ? Margins{5, 5, 10, 5} : Margins{50, 50, 100, 50};
  view.extentMinX -= margins.left;
  view.extentMaxX += margins.right;
  view.extentMinY -= margins.bottom;
  view.extentMaxY += margins.top;
}

// Scales the box about the origin until its height is three quarters of its width.
void MakeFourToThree(ViewState& view) {
  // A box 400 wide and 600 high has ratio 1.5 and factor 2, so its width grows to 800; one 800
  // wide and 300 high has ratio 0.375 and divisor 0.5, so its height grows to 600.
  const float ratio = (view.extentMaxY - view.extentMinY) / (view.extentMaxX - view.extentMinX);
  // The factor is not rounded to single precision: with r = 0.75 it stays a hair above 1.
  if (ratio > 0.75f) {
    const double factor = static_cast<double>(ratio) * FOUR_THIRDS;
    view.extentMinX = static_cast<float>(view.extentMinX * factor);
    view.extentMaxX = static_cast<float>(view.extentMaxX * factor);
  } else {
    const double divisor = static_cast<double>(FOUR_THIRDS) * ratio;
    view.extentMinY = static_cast<float>(view.extentMinY / divisor);
    view.extentMaxY = static_cast<float>(view.extentMaxY / divisor);
  }
}

}  // namespace

void FitViewToContour(Telban& telban) {
  ViewState& view = telban.view;
  ReportContourSize(telban);
  // Must come before the scaling, which divides by the width: a contour of no width gets 10 in
  // inch mode, otherwise 100.
  WidenByMargins(view, telban.config.inchUnits);
  MakeFourToThree(view);
  view.viewLeft = std::trunc(view.extentMinX);
  view.viewRight = std::trunc(view.extentMaxX);
  view.viewBottom = std::trunc(view.extentMinY);
  view.viewTop = std::trunc(view.extentMaxY);
}

}  // namespace simulator
