#pragma once
// Biarcs along a parametric curve: each stretch between two curve points with their tangents
// becomes two arcs that meet tangent-continuously, the stretches as long as the tolerance
// allows.
#include <vector>

#include "postproc/core/piece.h"
#include "postproc/curves/curve_types.h"

namespace postproc {

// The two arcs from p0 (direction t0) to p1 (direction t1, both of unit length) whose tangent
// polygon has legs of equal length; false where no such pair turns less than half a turn
// per arc (the tangents point away from each other or the points coincide).
bool MakeBiarc(const Point2& p0, const Point2& t0, const Point2& p1, const Point2& t1, Piece& first,
               Piece& second);

// Distance from q to the piece (a line, or an arc of at most half a turn).
double DistanceToPiece(const Piece& piece, const Point2& q);

// The chain of arcs and lines within tolerance of the curve, never joined across a break.
// Each stretch between breaks is covered from its start by the longest biarcs that pass the
// check (found by halving and bisection), so a stretch is split only where needed; lines in
// line and arcs on one circle are joined afterwards. A tolerance below a ten-billionth of the
// curve's size is raised to that. Where not even a billionth of a stretch passes (the
// arithmetic cannot resolve the tolerance), that sliver is taken as it is and the tolerance
// raised to twice its error; past 20000 biarcs each remaining stretch is one biarc or its
// chord. Both set stats->capped; stats->maxError is the largest error measured.
// `vertexParams` are parameters where the chain must have a vertex, exactly at the curve's
// point there (a saw point's foot, say): each is taken as one more break, and the arcs on
// either side are not merged into one. Those outside the curve's span, not finite, or on a
// break already are passed over. Without them the chain is the same as before they existed.
std::vector<Piece> FitBiarcChain(const ParametricCurve& curve, double tolerance, FitStats* stats,
                                 const std::vector<double>& vertexParams = {});

}  // namespace postproc
