/*
 * Draws a job sheet page with Cairo into a PDF held in a string, one point to a page pixel.
 * DrawPage works in layers whose order matters: the ground, the recorded paths, the boxes that
 * blank out graphics under printed cells, and the texts on top. ToBytes collects the output, and
 * SheetPdf throws if drawing or finishing left an error status.
 */
#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <stdexcept>

#include "platform/graphics/byte_sink.h"
#include "platform/graphics/cell_font.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/picture_file.h"
#include "platform/graphics/sheet_files.h"

namespace platform {

namespace {

cairo_status_t ToBytes(void* closure, const unsigned char* data, unsigned int length) {
  return AppendBytes(closure, data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_NO_MEMORY;
}

void SetColour(cairo_t* cr, int colour) {
  const std::uint32_t rgb = PaletteColour(colour);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

// Strokes the path; its dots are filled pixels (PDF leaves a path of no length unpainted).
void DrawPath(cairo_t* cr, const SheetPath& path) {
  SetColour(cr, path.colour);
  for (const SheetPiece& piece : path.pieces) {
    switch (piece.kind) {
      case SheetPiece::Kind::MOVE_TO:
        cairo_move_to(cr, piece.x, piece.y);
        break;
      case SheetPiece::Kind::LINE_TO:
        cairo_line_to(cr, piece.x, piece.y);
        break;
      case SheetPiece::Kind::CIRCLE:
        // Otherwise cairo_arc would join the current point to the circle's start with a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, piece.x, piece.y, piece.radius, 0, 2 * M_PI);
        cairo_close_path(cr);
        break;
      case SheetPiece::Kind::DOT:
        break;
    }
  }
  // Stroking also clears the path, so the rectangles gathered next are filled on their own.
  cairo_stroke(cr);
  for (const SheetPiece& piece : path.pieces) {
    if (piece.kind == SheetPiece::Kind::DOT) {
      // A dot's position is its pixel's centre: x = 10.5 fills from 10 to 11.
      cairo_rectangle(cr, piece.x - 0.5, piece.y - 0.5, 1, 1);
    }
  }
  cairo_fill(cr);
}

// The monospace font at the size that advances a character by exactly one cell.
void SetCellFont(cairo_t* cr, double cellWidth) {
  cairo_select_font_face(cr, SHEET_FONT, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, SHEET_FONT_SIZE);
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, "0", &extents);
  if (extents.x_advance > 0) {
    // Scales by the measured advance, whichever font Cairo found: with cells 8 wide and an advance
    // of 8.2, the size becomes about 12.97. An advance of 0 keeps the nominal size and avoids the
    // division.
    cairo_set_font_size(cr, SHEET_FONT_SIZE * cellWidth / extents.x_advance);
  }
}

void DrawPage(cairo_t* cr, const SheetPage& page) {
  SetColour(cr, 0);
  cairo_paint(cr);
  cairo_set_line_width(cr, 1);
  // Square caps add half a pixel at both ends, so a line from 10.5 to 12.5 covers 10 to 13, three
  // whole pixels.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (page.paths != nullptr) {
    for (const SheetPath& path : *page.paths) DrawPath(cr, path);
  }
  // Drawing the paths changed the source colour, so it is set again for the boxes.
  SetColour(cr, 0);
  for (const SheetBox& box : page.blanks) {
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
  }
  cairo_fill(cr);
  SetCellFont(cr, CELL_WIDTH);
  for (const SheetText& text : page.texts) {
    SetColour(cr, text.colour);
    // Cairo places text by its baseline, so a row whose top is 16 is written at y = 28.
    cairo_move_to(cr, text.left, text.top + SHEET_BASELINE);
    cairo_show_text(cr, text.utf8.c_str());
  }
}

}  // namespace

std::string SheetPdf(const SheetPage& page) {
  std::string bytes;
  cairo_surface_t* pdf =
      cairo_pdf_surface_create_for_stream(ToBytes, &bytes, page.width, page.height);
  cairo_t* cr = cairo_create(pdf);
  DrawPage(cr, page);
  // Read before cairo_destroy gives up the context; an error found here is kept over a later one
  // from the surface.
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(pdf);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(pdf);
  cairo_surface_destroy(pdf);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(
        PictureNotWritten(std::string("PDF (") + cairo_status_to_string(status) + ")"));
  }
  return bytes;
}

}  // namespace platform
