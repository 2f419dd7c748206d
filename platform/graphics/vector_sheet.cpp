#include "platform/graphics/vector_sheet.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/cairo_surface.h"
#include "platform/graphics/line_clip.h"

namespace platform {

namespace {

// As for the pixels: a pixel beyond each edge, so that the pen's half pixel is still cut by
// the page and not here.
constexpr ClipBox SCREEN_BOX{-1, -1, SCREEN_PIXELS_X, SCREEN_PIXELS_Y};
// Beyond this a circle's outline is never near the screen in a way worth drawing.
constexpr double MAX_CIRCLE_EXTENT = 1e6;
// A pixel's centre lies half a pixel inside its corner.
constexpr double CENTRE = 0.5;

SheetPiece PieceAt(SheetPiece::Kind kind, double x, double y, double radius = 0) {
  return SheetPiece{kind, static_cast<float>(x + CENTRE), static_cast<float>(y + CENTRE),
                    static_cast<float>(radius)};
}

}  // namespace

std::vector<SheetPiece>& VectorSheet::PiecesIn(int colour) {
  colour &= 15;
  if (paths_.empty() || paths_.back().colour != colour) paths_.push_back(SheetPath{colour, {}});
  return paths_.back().pieces;
}

void VectorSheet::AddLine(double x1, double y1, double x2, double y2, int colour) {
  const bool goesOn = lineOpen_ && x1 == endX_ && y1 == endY_ && !paths_.empty() &&
                      paths_.back().colour == (colour & 15) &&
                      paths_.back().pieces.back().kind == SheetPiece::Kind::LINE_TO;
  const double givenX2 = x2;
  const double givenY2 = y2;
  double startX = x1;
  double startY = y1;
  lineOpen_ = false;
  if (!ClipLine(startX, startY, x2, y2, SCREEN_BOX)) return;
  std::vector<SheetPiece>& pieces = PiecesIn(colour);
  const bool startCut = startX != x1 || startY != y1;
  if (goesOn && !startCut) {
    if (x2 != x1 || y2 != y1) pieces.push_back(PieceAt(SheetPiece::Kind::LINE_TO, x2, y2));
  } else if (startX == x2 && startY == y2) {
    pieces.push_back(PieceAt(SheetPiece::Kind::DOT, x2, y2));
  } else {
    pieces.push_back(PieceAt(SheetPiece::Kind::MOVE_TO, startX, startY));
    pieces.push_back(PieceAt(SheetPiece::Kind::LINE_TO, x2, y2));
  }
  // Only an uncut end is where the next line may start.
  lineOpen_ = x2 == givenX2 && y2 == givenY2;
  endX_ = givenX2;
  endY_ = givenY2;
}

void VectorSheet::AddCircle(double cx, double cy, double radius, int colour) {
  lineOpen_ = false;
  radius = std::fabs(radius);
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius)) return;
  if (cx + radius < SCREEN_BOX.left || cx - radius > SCREEN_BOX.right ||
      cy + radius < SCREEN_BOX.top || cy - radius > SCREEN_BOX.bottom) {
    return;
  }
  if (std::fabs(cx) > MAX_CIRCLE_EXTENT || std::fabs(cy) > MAX_CIRCLE_EXTENT ||
      radius > MAX_CIRCLE_EXTENT) {
    return;
  }
  // Too small for an outline: one pixel, as on the screen.
  const SheetPiece::Kind kind = radius < 0.5 ? SheetPiece::Kind::DOT : SheetPiece::Kind::CIRCLE;
  PiecesIn(colour).push_back(PieceAt(kind, cx, cy, radius));
}

void VectorSheet::ScrollUp(double pixels) {
  lineOpen_ = false;
  const auto shift = static_cast<float>(pixels);
  const float top = static_cast<float>(SCREEN_BOX.top + CENTRE);
  for (SheetPath& path : paths_) {
    std::vector<SheetPiece> kept;
    kept.reserve(path.pieces.size());
    SheetPiece last;  // the current point, as moved
    bool lastKept = false;
    for (SheetPiece piece : path.pieces) {
      piece.y -= shift;
      switch (piece.kind) {
        case SheetPiece::Kind::MOVE_TO:
          lastKept = false;
          break;
        case SheetPiece::Kind::LINE_TO:
          if (std::max(last.y, piece.y) >= top) {
            if (!lastKept) kept.push_back(SheetPiece{SheetPiece::Kind::MOVE_TO, last.x, last.y});
            kept.push_back(piece);
            lastKept = true;
          } else {
            lastKept = false;
          }
          break;
        case SheetPiece::Kind::CIRCLE:
        case SheetPiece::Kind::DOT:
          if (piece.y + piece.radius >= top) kept.push_back(piece);
          lastKept = false;
          break;
      }
      last = piece;
    }
    path.pieces = std::move(kept);
  }
  paths_.erase(std::remove_if(paths_.begin(), paths_.end(),
                              [](const SheetPath& path) { return path.pieces.empty(); }),
               paths_.end());
}

void VectorSheet::Forget() {
  paths_.clear();
  lineOpen_ = false;
}

}  // namespace platform
