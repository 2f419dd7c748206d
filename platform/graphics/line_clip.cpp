/*
 * Cuts a segment by following it as a parameter t from 0 to 1 and narrowing that interval at each
 * of the four box edges.
 */
#include "platform/graphics/line_clip.h"

#include <cmath>

namespace platform {

namespace {

// One edge of Liang-Barsky: narrows [t0, t1] by the condition p * t <= q.
bool NarrowByEdge(double p, double q, double& t0, double& t1) {
  // Parallel to this edge: the segment lies wholly inside or outside it, and q / p must not be
  // formed.
  if (p == 0) return q >= 0;
  const double t = q / p;
  if (p < 0) {
    if (t > t1) return false;
    if (t > t0) t0 = t;
  } else {
    if (t < t0) return false;
    if (t < t1) t1 = t;
  }
  return true;
}

}  // namespace

bool ClipLine(double& x1, double& y1, double& x2, double& y2, const ClipBox& box) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    return false;
  }
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  double t0 = 0;
  double t1 = 1;
  if (!NarrowByEdge(-dx, x1 - box.left, t0, t1) || !NarrowByEdge(dx, box.right - x1, t0, t1) ||
      !NarrowByEdge(-dy, y1 - box.top, t0, t1) || !NarrowByEdge(dy, box.bottom - y1, t0, t1)) {
    return false;
  }
  const double startX = x1 + t0 * dx;
  const double startY = y1 + t0 * dy;
  // An uncut end keeps its exact value, since x1 + 1 * dx may round differently from x2.
  const double endX = t1 < 1 ? x1 + t1 * dx : x2;
  const double endY = t1 < 1 ? y1 + t1 * dy : y2;
  x1 = startX;
  y1 = startY;
  x2 = endX;
  y2 = endY;
  return true;
}

}  // namespace platform
