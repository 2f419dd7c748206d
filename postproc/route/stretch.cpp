#include "postproc/route/stretch.h"

#include <cstdlib>

#include "common/cp437_text.h"
#include "common/run_error.h"

namespace postproc {

namespace {

std::string InFile(const std::string& dxfName) { return dxfName.empty() ? "" : ": " + dxfName; }

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The vertices a saw point offers for pairing: its candidates, then its entry vertex.
int SlotCount(const SawPointLocation& location) {
  return location.candidateCount + (location.entryVertex > 0 ? 1 : 0);
}

int SlotVertex(const SawPointLocation& location, int slot) {
  return slot < location.candidateCount ? location.vertexCandidates[static_cast<std::size_t>(slot)]
                                        : location.entryVertex;
}

int NumberOrder(int a, int b) { return a < b ? 1 : (a > b ? -1 : 2); }

// Highest minus lowest vertex index of the polyline that holds vertex v; its vertices stand at
// consecutive indices.
int SpanOfPolyline(const ContourStore& store, int v) {
  return LastVertexOfPolyline(store, v) - FirstVertexOfPolyline(store, v);
}

bool IsClosedOfTwoVertices(const ContourStore& store, int v) {
  return IsClosedPolyline(store, store.pointPolyline[v]) && SpanOfPolyline(store, v) == 1;
}

bool IsSenseOfTravel(int direction) { return direction == 1 || direction == -1; }

}  // namespace

int DecideDirection(const ContourStore& store, int a, int b, int lastDirection) {
  const int d = std::abs(a - b);
  const bool closed = IsClosedPolyline(store, store.pointPolyline[a]);
  int direction = 0;
  if (closed) {
    const int span = SpanOfPolyline(store, a);
    // Two vertices are joined both ways, so being neighbours says nothing about the way: the
    // sense of travel goes on, as everywhere else on a closed contour.
    if (span == 1 && IsSenseOfTravel(lastDirection)) return lastDirection;
    // The two ends of the vertex sequence are joined by the closing segment.
    if (d == span) {
      direction = a > b ? 1 : (a < b ? -1 : 2);
    } else {
      direction = lastDirection;
    }
  }
  // An inherited 2 tells nothing about the sense between two different vertices.
  if (!closed || d < 2 || direction == 0 || direction == 2) direction = NumberOrder(a, b);
  return direction;
}

Stretch ChooseStretch(const ContourStore& store, const SawPointLocation& previous,
                      const SawPointLocation& current, int k, const std::string& dxfName) {
  // The pairs in the order of the list they would make (current slots outer, previous slots
  // inner); the first with the smallest |start - end| is taken.
  Stretch chosen;
  bool found = false;
  const int currentSlots = SlotCount(current);
  const int previousSlots = SlotCount(previous);
  for (int i = 0; i < currentSlots; ++i) {
    const int polyline = store.pointPolyline[SlotVertex(current, i)];
    for (int j = 0; j < previousSlots; ++j) {
      if (polyline != store.pointPolyline[SlotVertex(previous, j)]) continue;
      Stretch pair{SlotVertex(previous, j), SlotVertex(current, i)};
      if (previous.entryVertex > 0 && store.pointPolyline[previous.entryVertex] == polyline) {
        pair.start = previous.entryVertex;
      }
      if (current.entryVertex > 0 && store.pointPolyline[current.entryVertex] == polyline) {
        pair.end = current.entryVertex;
      }
      if (!found || std::abs(pair.start - pair.end) < std::abs(chosen.start - chosen.end)) {
        chosen = pair;
        found = true;
      }
    }
  }
  if (!found) {
    throw common::RunError(common::Cp437("Keine gemeinsame Kontur zwischen Sägepunkt ") +
                           Quoted(store.sawPointText[k - 1]) + common::Cp437(" und Sägepunkt ") +
                           Quoted(store.sawPointText[k]) + InFile(dxfName));
  }
  return chosen;
}

void SettleStretchEnds(const ContourStore& store, const SawPointLocation& previous,
                       const SawPointLocation& current, int& direction, Stretch& stretch) {
  if (direction == 2) {
    if (previous.entryVertex > 0) {
      direction = -1;
    } else if (current.entryVertex > 0) {
      direction = 1;
    }
  }
  if (direction == -1 && stretch.start == previous.entryVertex) {
    stretch.start = NextVertex(store, stretch.start);
  } else if (direction == 1 && stretch.end == current.entryVertex) {
    stretch.end = NextVertex(store, stretch.end);
  }
  // On a contour of two vertices a stretch from or to a point inside a segment can begin and
  // end at one vertex: the saw points lie apart, so the walk goes once round.
  const int polyline = store.pointPolyline[stretch.start];
  const auto insideThisContour = [&](const SawPointLocation& location) {
    return location.entryVertex > 0 && store.pointPolyline[location.entryVertex] == polyline;
  };
  stretch.wholeRound = stretch.start == stretch.end && IsSenseOfTravel(direction) &&
                       IsClosedOfTwoVertices(store, stretch.start) &&
                       (insideThisContour(previous) || insideThisContour(current));
}

}  // namespace postproc
