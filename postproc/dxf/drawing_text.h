#pragma once
// The texts of a drawing that the reader compares or keeps (layer names, block names,
// attribute texts) in code page 437, as every other text of the program, whatever code page
// the drawing was written in.
#include <string>

#include "postproc/dxf/drawing_header.h"

namespace postproc {

// R12 to R2004 drawings are written in the code page their header names (ANSI_1252,
// ANSI_1250, DOS437, DOS850 and the others iconv knows), R2007 and later in UTF-8; a text that
// is valid UTF-8 with non-ASCII characters is taken as UTF-8 in every version (a file written
// so whatever its header says, or one already converted when read). "\U+00C4" is a character
// outside the code page. A code page iconv does not know, or none, leaves the bytes as they
// are; characters without a CP437 form become "?".
std::string DrawingTextToCp437(const DrawingHeader& header, const std::string& text);

// The iconv name of a DXF code page name: ANSI_1252 gives CP1252, DOS850 CP850,
// ISO8859-1 ISO-8859-1; other names are passed on as they are.
std::string IconvCodePage(const std::string& dxfCodePage);

}  // namespace postproc
