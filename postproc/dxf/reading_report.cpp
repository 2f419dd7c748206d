#include "postproc/dxf/reading_report.h"

#include <cstdio>

#include "common/cp437_text.h"

namespace postproc {

namespace {

std::string Number(const char* format, double value) {
  char text[40];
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
    row += (row.empty() ? "" : "; ") + std::string("nicht gelesen: ") + UnreadList(tallies);
  }
  return row.empty() ? row : "Kontur-Layer: " + row + ".";
}

std::string ReadingNotes(const ContourStore& store, const ReaderState& reader) {
  const ReadingTallies& r = reader.tallies;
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

}  // namespace postproc
