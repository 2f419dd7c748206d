// The round trip on a circle drawn as a closed polyline of two bulges, with saw points on both
// vertices and back on the first: pravix cuts one half and then the other, and telban --render
// measures the whole circle, traces its circumference and draws both halves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;
using e2e::TELBAN;

constexpr double PI = 3.14159265358979323846;
constexpr double RADIUS = 50;  // about (50, 0)
constexpr int PIXEL_WINDOW = 7;
const char* const IMAGE_CONVERTER = "/usr/bin/convert";

// The number written behind the first `label` in `text`.
double NumberBehind(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return NAN;
  return std::strtod(text.c_str() + at + label.size(), nullptr);
}

void ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(std::string::npos, at) << from;
  text.replace(at, from.size(), to);
}

// The example telban.cfg without the drawing delay, and its German texts with the path in
// metres to seven decimals.
void WriteTelbanFiles(const e2e::TempFolder& folder) {
  std::string config = e2e::ExampleText("telban.cfg");
  ReplaceOnce(config, "\r\n1000        23", "\r\n0           23");
  folder.Write("telban.cfg", config);
  std::string texts = e2e::ExampleText("telban.deu");
  ReplaceOnce(texts, "Weg:####.### m", "Weg:####.####### m");
  folder.Write("telban.deu", texts);
}

// Whether the picture holds a lit pixel within a few pixels of the drawing point (x, y), with
// the view as telban showed it: 640 pixels across its width, 480 down a height of 3/4 of it.
bool LitNear(const e2e::TempFolder& folder, const std::string& image, const std::string& screens,
             double x, double y) {
  const double left = NumberBehind(screens, "Ansicht links  (X min):");
  const double right = NumberBehind(screens, "Ansicht rechts (X max):");
  const double bottom = NumberBehind(screens, "Ansicht unten  (Y min):");
  const double width = right - left;
  const int px = static_cast<int>(std::lround((x - left) * 640 / width)) - PIXEL_WINDOW / 2;
  const int py =
      static_cast<int>(std::lround(480 - (y - bottom) * 480 / (width * 0.75))) - PIXEL_WINDOW / 2;
  const std::string window = std::to_string(PIXEL_WINDOW) + "x" + std::to_string(PIXEL_WINDOW) +
                             "+" + std::to_string(px) + "+" + std::to_string(py);
  const e2e::RunResult run =
      e2e::Run(folder.path(), IMAGE_CONVERTER, {image, "-crop", window, "-depth", "8", "rgb:-"});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(static_cast<std::size_t>(PIXEL_WINDOW * PIXEL_WINDOW * 3), run.out.size());
  return run.out.find_first_not_of('\0') != std::string::npos;
}

class CircleRoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(CircleRoundTrip, WholeCircleIsMeasuredTracedAndDrawn) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is not built (SAW_BUILD_WINDOW is off)";
  e2e::TempFolder folder("circle-roundtrip");
  folder.CopyExample("PRAVIX.CFG");
  folder.Write("7.DXF", e2e::ReadFile(fs::path(SAW_FIXTURE_DIR) / "dxf" /
                                      (std::string("circle_two_bulges") + GetParam())));
  const e2e::RunResult pravix = e2e::Run(folder.path(), SAW_PRAVIX_BIN, {"7 "});
  ASSERT_EQ(0, pravix.status) << pravix.out << pravix.err;

  WriteTelbanFiles(folder);
  const e2e::RunResult run = e2e::Run(folder.path(), TELBAN, {"--render", "circle.png", "7"});
  ASSERT_EQ(0, run.status) << run.out << run.err;
  EXPECT_NEAR(2 * RADIUS, NumberBehind(run.out, "Konturbreite:"), 0.005) << run.out;
  EXPECT_NEAR(2 * RADIUS, NumberBehind(run.out, "Konturhöhe  :"), 0.005) << run.out;
  // The path is printed in metres to seven decimals: 0.1 micrometre.
  EXPECT_NEAR(2 * PI * RADIUS, NumberBehind(run.out, "Weg:") * 1000, 1e-4) << run.out;

  if (!fs::exists(IMAGE_CONVERTER)) GTEST_SKIP() << "no ImageMagick to read the picture back";
  EXPECT_TRUE(LitNear(folder, "circle.png", run.out, 50, -RADIUS)) << "lower half";
  EXPECT_TRUE(LitNear(folder, "circle.png", run.out, 50, RADIUS)) << "upper half";
  EXPECT_FALSE(LitNear(folder, "circle.png", run.out, 50, RADIUS / 2)) << "inside the circle";
}

INSTANTIATE_TEST_SUITE_P(Twins, CircleRoundTrip, testing::Values("_r12.dxf", "_lw.dxf"));

}  // namespace
