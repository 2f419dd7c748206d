#pragma once
// Polylines as DXF R12 writes them (POLYLINE, then a VERTEX entity for each vertex, then
// SEQEND) and as R2000 writes them (one LWPOLYLINE with all its vertices), on the contour
// layer; vertices are appended to the polyline stored last.
#include <string_view>

#include "postproc/dxf/entity_reading.h"

namespace postproc {

void ReadPolylineEntity(DxfReading& r, std::string_view keyword, int keywordLine);
void ReadVertexEntity(DxfReading& r, std::string_view keyword, int keywordLine);
void ReadLwPolylineEntity(DxfReading& r, std::string_view keyword, int keywordLine);

// Every keyword but VERTEX, and the SEQEND, ENDSEC or EOF that follow the last vertex, end the
// vertex sequence of a POLYLINE.
bool EndsVertexSequence(std::string_view item);

// Once all its vertices are in: a polyline seen from below is mirrored into the plane, and an
// open one whose last vertex repeats its first (in mm, before any block placement) is closed
// without that vertex.
void FinishPolyline(DxfReading& r);

}  // namespace postproc
