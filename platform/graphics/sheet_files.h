#pragma once
// A job sheet page written as SVG (plain XML: one path element per colour run, the text rows
// as text elements in a monospace font) or as PDF (drawn by Cairo, the text in an embedded
// monospace font).
#include <string>

#include "platform/graphics/sheet_page.h"

namespace platform {

// The text rows: the font, its size (DejaVu Sans Mono advances 0.602 em, so a cell's 8 pixels)
// and the baseline below the top of the cell.
constexpr const char* SHEET_FONT = "DejaVu Sans Mono";
constexpr double SHEET_FONT_SIZE = 13.29;
constexpr double SHEET_BASELINE = 12;

// The SVG document of the page.
std::string SheetSvg(const SheetPage& page);

// Writes the page as PDF through Cairo; throws std::runtime_error naming the file.
void WriteSheetPdf(const SheetPage& page, const std::string& path);

// True when the ending of `path` asks for a sheet (.svg, .pdf, in any case).
bool IsSheetPath(const std::string& path);

// Writes the page as SVG or PDF by the ending of `path`; throws std::runtime_error with a
// message naming the file when it cannot be written.
void WriteSheet(const SheetPage& page, const std::string& path);

}  // namespace platform
