/*
 * Works out the contours of a block under one placement and returns them as new polylines, leaving
 * the store alone. PlacedUniformly gives one vertex for each vertex, which holds while circles
 * stay circles; PlacedByMap replaces each arc by a chain of fitted ones, because unequal scales
 * make it part of an ellipse. Loose pieces go through JoinedContours, with StoredOf and JoinedOf
 * converting between the float form of the store and the double form used for joining.
 */
#include "postproc/dxf/placed_contours.h"

#include "postproc/curves/biarc_fit.h"
#include "postproc/curves/piece_join.h"
#include "postproc/dxf/dxf_values.h"

namespace postproc {

namespace {

// The last vertex starts a segment just in a closed polyline of more than one vertex. Of three
// vertices in an open polyline, the third has none, and a bulge on it draws nothing.
bool SegmentFollows(const StoredPolyline& polyline, std::size_t i) {
  return i + 1 < polyline.vertices.size() ||
         ((polyline.flags & 1) != 0 && polyline.vertices.size() > 1);
}

StoreVertex StoreVertexOf(const Point2& p, double bulge, float minBulge, bool fitted) {
  return StoreVertex{static_cast<float>(p.x), static_cast<float>(p.y),
                     CutBulge(static_cast<float>(bulge), minBulge), fitted};
}

}  // namespace

bool HasArcs(const StoredPolyline& polyline) {
  for (std::size_t i = 0; i < polyline.vertices.size(); ++i) {
    if (polyline.vertices[i].bulge != 0 && SegmentFollows(polyline, i)) return true;
  }
  return false;
}

StoredPolyline PlacedUniformly(const StoredPolyline& polyline, const PlacementChain& chain) {
  const bool mirrors = MirrorsArcs(chain);
  StoredPolyline placed{{}, polyline.flags};
  placed.vertices.reserve(polyline.vertices.size());
  for (const StoreVertex& v : polyline.vertices) {
    const PlanePoint p = PlacePoint(chain, PlanePoint{v.x, v.y});
    placed.vertices.push_back(
        StoreVertex{p.x, p.y, mirrors ? Negated(v.bulge) : v.bulge, v.fitted});
  }
  return placed;
}

StoredPolyline PlacedByMap(const StoredPolyline& polyline, const Affine& map, double tolerance,
                           float minBulge, const SawPointsNear& sawPoints) {
  StoredPolyline placed{{}, polyline.flags};
  const std::size_t count = polyline.vertices.size();
  placed.vertices.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const StoreVertex& v = polyline.vertices[i];
    const Point2 at = Apply(map, Point2{v.x, v.y});
    // A bulge on the last vertex of an open polyline is dropped here, whereas PlacedUniformly
    // carries it along.
    if (v.bulge == 0 || !SegmentFollows(polyline, i)) {
      placed.vertices.push_back(StoreVertexOf(at, 0, minBulge, v.fitted));
      continue;
    }
    // The remainder leads from the last vertex of a closed polyline back to its first.
    const StoreVertex& next = polyline.vertices[(i + 1) % count];
    const ParametricCurve image =
        Transformed(ArcCurve(Piece{v.x, v.y, next.x, next.y, v.bulge}), map);
    // The arc is mapped first and fitted afterwards, so the tolerance holds at the placed size.
    // Fitted before a scale of 4, a deviation of 0.01 would grow to 0.04.
    std::vector<Piece> pieces = FitBiarcChain(image, tolerance, nullptr, FeetOn(image, sawPoints));
    // When the fit gives nothing, the vertex stays and a straight segment stands in for the arc,
    // so the contour keeps its connection.
    if (pieces.empty()) {
      placed.vertices.push_back(StoreVertexOf(at, 0, minBulge, v.fitted));
      continue;
    }
    MarkFitted(pieces, false);
    // The first piece starts at a vertex that was there before the fit, so it takes over that
    // vertex's own mark.
    pieces.front().fittedStart = v.fitted;
    // Each piece adds its start alone; its end is the start of the next piece or the next vertex
    // of the polyline. An arc fitted with 4 pieces thus gives 4 vertices and no doubled point.
    for (const Piece& piece : pieces) {
      placed.vertices.push_back(
          StoreVertexOf(Point2{piece.x1, piece.y1}, piece.bulge, minBulge, piece.fittedStart));
    }
  }
  return placed;
}

StoredPolyline StoredOf(const JoinedPolyline& joined, float minBulge) {
  StoredPolyline stored{{}, joined.closed ? 1 : 0};
  stored.vertices.reserve(joined.vertices.size());
  for (const JoinedVertex& v : joined.vertices) {
    stored.vertices.push_back(StoreVertexOf(Point2{v.x, v.y}, v.bulge, minBulge, v.fitted));
  }
  return stored;
}

JoinedPolyline JoinedOf(const StoredPolyline& stored) {
  JoinedPolyline joined;
  joined.closed = (stored.flags & 1) != 0;
  joined.vertices.reserve(stored.vertices.size());
  for (const StoreVertex& v : stored.vertices)
    joined.vertices.push_back({v.x, v.y, v.bulge, v.fitted});
  return joined;
}

std::vector<JoinedPolyline> JoinedContours(const std::vector<LooseOriginal>& originals,
                                           const std::vector<JoinedPolyline>& openPolylines,
                                           const Affine* map, double tolerance,
                                           const SawPointsNear& sawPoints) {
  std::vector<Piece> pieces;
  std::vector<JoinedPolyline> circles;
  for (const LooseOriginal& original : originals) {
    if (map != nullptr) {
      const std::vector<Piece> placed = PlacedPiecesOf(original, *map, tolerance, sawPoints);
      pieces.insert(pieces.end(), placed.begin(), placed.end());
      continue;
    }
    // Circles are set apart just when no map is given; under a map each entity arrives as pieces
    // and takes part in the joining.
    const LoosePieces loose = PiecesOf(original, tolerance, sawPoints);
    if (loose.circle) circles.push_back(CircleAsPolyline(loose.cx, loose.cy, loose.r));
    pieces.insert(pieces.end(), loose.pieces.begin(), loose.pieces.end());
  }
  PieceJoin joined = JoinPieces(pieces, openPolylines, tolerance);
  std::vector<bool> taken(openPolylines.size(), false);
  for (int source : joined.polylineSource) {
    if (source != NO_POLYLINE) taken[static_cast<std::size_t>(source)] = true;
  }
  std::vector<JoinedPolyline> result = std::move(joined.polylines);
  for (std::size_t i = 0; i < openPolylines.size(); ++i) {
    if (!taken[i]) result.push_back(openPolylines[i]);
  }
  result.insert(result.end(), circles.begin(), circles.end());
  return result;
}

// The curves are mapped before the search, so the saw points are compared in placed coordinates.
// No fit is run, and the first hit ends the search.
bool SawPointOnCurves(const std::vector<LooseOriginal>& originals, const Affine& map,
                      const SawPointsNear& sawPoints) {
  for (const LooseOriginal& original : originals) {
    if (!IsFittedCurve(original)) continue;
    if (!FeetOn(Transformed(WorldCurveOf(original), map), sawPoints).empty()) return true;
  }
  return false;
}

}  // namespace postproc
