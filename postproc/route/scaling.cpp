#include "postproc/route/scaling.h"

#include <algorithm>
#include <optional>

#include "common/cp437_text.h"
#include "common/leading_number.h"
#include "common/number_text.h"
#include "platform/console/console.h"
#include "postproc/core/geometry.h"

namespace postproc {

namespace {

constexpr int WIDTH_ROW = 13;
constexpr int HEIGHT_ROW = 14;
constexpr int DIALOGUE_COLUMN = 15;
const std::string WIDTH_PATTERN = "alte Breite: ####mm,  neue Breite: ";
const std::string HEIGHT_PATTERN = common::Cp437("alte Höhe:   ####mm,  neue Höhe:   ");

// Takes in the points where the arc from vertex i to its successor crosses the four axis
// directions seen from its centre.
void TakeInArc(const ContourStore& s, int i, Extents& e) {
  const float b = s.pointBulge[i];
  const int next = NextVertex(s, i);
  if (b == 0 || next == i) return;
  const PlanePoint p1 = VertexPoint(s, i);
  const PlanePoint p2 = VertexPoint(s, next);
  const float chord = PointDistance(p1, p2);
  // The factors in this order here, unlike the NC output's -b * chord * 0.5.
  const float h = chord * 0.5f * (-b);
  const std::optional<PlanePoint> middle = ChordNormalPoint(p1, p2, h);
  if (!middle) return;
  const CircleCentre circle = CircleThroughThreePoints(p1, *middle, p2);
  if (circle.code != CircleCode::Circle) return;
  const PlanePoint o = circle.centre;
  const float r = PointDistance(o, p1);
  float a1 = DirectionAngle(o, p1);
  float a2 = DirectionAngle(o, p2);
  if (b < 0) std::swap(a1, a2);  // the counter-clockwise sweep from a1 to a2
  if (AngleInSweep(a1, a2, 0)) e.maxX = std::max(e.maxX, o.x + r);
  if (AngleInSweep(a1, a2, PI * 0.5f)) e.maxY = std::max(e.maxY, o.y + r);
  if (AngleInSweep(a1, a2, PI)) e.minX = std::min(e.minX, o.x - r);
  if (AngleInSweep(a1, a2, 1.5f * PI)) e.minY = std::min(e.minY, o.y - r);
}

float AskNewSize(platform::Console& console, int row, const std::string& pattern, float oldSize) {
  console.Locate(row, DIALOGUE_COLUMN);
  console.Print(common::TemplateNumberText(pattern, {oldSize}));
  const float reply = static_cast<float>(common::LeadingNumber(console.ReadLine()));
  return reply == 0 ? oldSize : reply;
}

// An axis of size 0 has no factor; it keeps its coordinates.
float FactorOf(float newSize, float oldSize) { return oldSize == 0 ? 1.0f : newSize / oldSize; }

}  // namespace

Extents ContourExtents(const ContourStore& s) {
  Extents e;
  for (int i = 1; i <= s.pointCount; ++i) {
    TakeInArc(s, i, e);
    e.minX = std::min(s.pointX[i], e.minX);
    e.minY = std::min(s.pointY[i], e.minY);
    e.maxX = std::max(s.pointX[i], e.maxX);
    e.maxY = std::max(s.pointY[i], e.maxY);
  }
  return e;
}

void ScaleContours(platform::Console& console, ContourStore& s) {
  const Extents e = ContourExtents(s);
  const float width = e.maxX - e.minX;
  const float height = e.maxY - e.minY;
  const float newWidth = AskNewSize(console, WIDTH_ROW, WIDTH_PATTERN, width);
  const float newHeight = AskNewSize(console, HEIGHT_ROW, HEIGHT_PATTERN, height);
  const float fx = FactorOf(newWidth, width);
  const float fy = FactorOf(newHeight, height);

  for (int i = 1; i <= s.pointCount; ++i) {
    s.pointX[i] = s.pointX[i] * fx;
    s.pointY[i] = s.pointY[i] * fy;
  }
  for (int i = 1; i <= s.sawPointCount; ++i) {
    s.sawPointX[i] = s.sawPointX[i] * fx;
    s.sawPointY[i] = s.sawPointY[i] * fy;
  }
  // Mirrored on exactly one axis, every arc turns the other way.
  if ((fx < 0) != (fy < 0)) {
    for (int i = 1; i <= s.pointCount; ++i) s.pointBulge[i] = -s.pointBulge[i];
  }
}

}  // namespace postproc
