/*
 * Turns the tallies of a finished reading into German text for the operator. The summary row and
 * the notes share one list of unread entity types, and all three public functions only read the
 * state passed to them. The search for nearly closed contours works on the store alone, measuring
 * the gap between the first and last vertex of each open polyline.
 */
#include "postproc/dxf/reading_report.h"

#include <cmath>
#include <cstdio>

#include "common/cp437_text.h"

namespace postproc {

namespace {

std::string Number(const char* format, double value) {
  char text[40];
  // A text longer than 39 characters is cut to fit the buffer, still terminated.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "2 TEXT, 1 HATCH"
std::string UnreadList(const ReadingTallies& tallies) {
  std::string list;
  for (const auto& [type, count] : tallies.unreadEntities) {
    list += (list.empty() ? "" : ", ") + std::to_string(count) + " " + type;
  }
  return list;
}

}  // namespace

std::string ReadingReportRow(const ReaderState& reader) {
  const ReadingTallies& tallies = reader.tallies;
  std::string row;
  if (tallies.joinedEntities > 0) {
    row = std::to_string(tallies.joinedEntities) + common::Cp437(" Stück(e) zu ") +
          std::to_string(tallies.joinedPolylines) + " Polylinie(n) verbunden";
  }
  // Short: the row is cut at the screen's edge.
  if (tallies.duplicatePlaces > 0) {
    row += ", " + std::to_string(tallies.duplicatePlaces) + " doppelte ausgelassen";
  }
  if (!tallies.unreadEntities.empty()) {
    // The std::string makes this a string concatenation; two bare literals could not be added.
    row += (row.empty() ? "" : "; ") + std::string("nicht gelesen: ") + UnreadList(tallies);
  }
  return row.empty() ? row : "Kontur-Layer: " + row + ".";
}

std::string ReadingNotes(const ContourStore& store, const ReaderState& reader) {
  const ReadingTallies& r = reader.tallies;
  // Before the end of the drawing the tallies are incomplete, so nothing is concluded from them.
  if (!r.finished) return "";
  std::string notes;
  if (store.polylineCount == 0 && !r.unreadEntities.empty()) {
    notes += "\nKeine Kontur gefunden; auf dem Kontur-Layer nicht gelesen: " + UnreadList(r) +
             " (gelesen werden Polylinien, LINE, ARC, CIRCLE, ELLIPSE und SPLINE).";
  }
  if (r.narrowestGap) {
    notes += common::Cp437("\nLücke von ") + Number("%.4g", r.narrowestGap->distance) +
             " mm zwischen Konturst" + common::Cp437("ücken bei X ") +
             Number("%.3f", r.narrowestGap->x) + " Y " + Number("%.3f", r.narrowestGap->y) +
             " nicht verbunden (Verbindungstoleranz " +
             Number("%g", reader.settings.joinTolerance) + " mm, --join-tolerance).";
  }
  return notes;
}

std::vector<std::string> NearlyClosedContours(const ContourStore& store, double joinTolerance) {
  std::vector<std::string> notices;
  for (int n = 1; n <= store.polylineCount; ++n) {
    const int first = store.polylineFirstVertex[n];
    const int last = store.polylineLastVertex[n];
    // Vertices 4 and 5 give a difference of 1: two vertices enclose nothing, so such a line is not
    // reported.
    if (first == 0 || last - first < 2 || IsClosedPolyline(store, n)) continue;
    // Widened before subtracting, so that the difference is not rounded to single precision.
    const double gap = std::hypot(static_cast<double>(store.pointX[last]) - store.pointX[first],
                                  static_cast<double>(store.pointY[last]) - store.pointY[first]);
    // Written as negations so that a NaN gap is skipped too.
    if (!(gap <= GAP_REACH) || !(gap > joinTolerance)) continue;
    // The tolerance that closes it: the gap rounded up to a micrometre.
    const double closing = std::ceil(gap * 1000 - 1e-6) / 1000;
    // A gap of 0.0504 becomes 50.4, is rounded up to 51 and shown as 0.051; the small deduction
    // keeps rounding noise just above a whole micrometre from adding another.
    notices.push_back("Kontur " + std::to_string(n) + " offen: Enden " + Number("%.4g", gap) +
                      " mm auseinander bei X " + Number("%.3f", store.pointX[first]) + " Y " +
                      Number("%.3f", store.pointY[first]) + " (--join-tolerance " +
                      Number("%g", closing) + common::Cp437(" schließt sie)."));
  }
  return notices;
}

}  // namespace postproc
