#pragma once
// What the reading found beside the summary row: how many loose pieces became how many
// contours, what on the contour layer was not read, and why loose pieces may not cut.
#include <string>
#include <vector>

#include "postproc/core/contour_store.h"
#include "postproc/dxf/reader_state.h"

namespace postproc {

// "Kontur-Layer: 8 Stück(e) zu 1 Polylinie(n) verbunden; nicht gelesen: 2 TEXT, 1 HATCH."
// (CP437), with the parts that have something to say; empty when neither has.
std::string ReadingReportRow(const ReaderState& reader);

// Lines to add to a message that ends the run after reading, each beginning with "\n": that
// only entities the reader does not take lie on the contour layer (when no contour was
// found), and the narrowest gap left open between joined pieces. Empty when there is
// nothing to add.
std::string ReadingNotes(const ContourStore& store, const ReaderState& reader);

// Open contours of three vertices or more whose ends lie farther apart than the join tolerance
// but at most 1 mm: likely meant to be closed, and a wider tolerance closes them. (Ends closer
// than that are those of branches: where three pieces meet, no tolerance closes them.) One line
// each (CP437): "Kontur 3 offen: Enden 0.05 mm auseinander bei X 60.000 Y 0.000
// (--join-tolerance 0.05 schließt sie)." The store's polyline ends must be kept.
std::vector<std::string> NearlyClosedContours(const ContourStore& store, double joinTolerance);

}  // namespace postproc
