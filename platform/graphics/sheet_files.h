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

// The PDF document of the page, drawn by Cairo; throws std::runtime_error when Cairo fails.
std::string SheetPdf(const SheetPage& page);

// True when the ending of `path` asks for a sheet (.svg, .pdf, in any case).
bool IsSheetPath(const std::string& path);

// The page as SVG or PDF by the ending of `path`.
std::string SheetBytes(const SheetPage& page, const std::string& path);

}  // namespace platform
