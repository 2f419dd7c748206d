/*
 * Draws a page measured in millimetres into a PDF held in memory. PaperPdf opens a Cairo PDF
 * surface whose output ToBytes appends to a string, scales the context so that page coordinates
 * can be passed on as they are, and paints white, then the paths, then the texts over them. Cairo
 * keeps errors in the context and the surface, so the drawing helpers return nothing and PaperPdf
 * looks at the status after drawing and after finishing.
 */
#include <cairo-pdf.h>
#include <cairo.h>

#include <stdexcept>
#include <string>

#include "platform/graphics/byte_sink.h"
#include "platform/graphics/paper_page.h"
#include "platform/graphics/picture_file.h"

namespace platform {

namespace {

// A PDF point is 1/72 inch and an inch is 25.4 mm, so 1 mm is about 2.835 points and 100 mm about
// 283.5.
constexpr double POINTS_PER_MM = 72 / 25.4;

cairo_status_t ToBytes(void* closure, const unsigned char* data, unsigned int length) {
  return AppendBytes(closure, data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_NO_MEMORY;
}

void SetColour(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

void DrawPath(cairo_t* cr, const PaperPath& path) {
  cairo_new_path(cr);
  for (const PaperPiece& piece : path.pieces) {
    switch (piece.kind) {
      case PaperPiece::Kind::MOVE_TO:
        cairo_move_to(cr, piece.x, piece.y);
        break;
      case PaperPiece::Kind::LINE_TO:
        cairo_line_to(cr, piece.x, piece.y);
        break;
      case PaperPiece::Kind::ARC:
        // On the page y points down: growing angles go clockwise.
        if (piece.clockwise) {
          // Cairo raises angle2 by full turns until it passes angle1: from 3π/2 to π/2 it ends at
          // 5π/2, half a turn on.
          cairo_arc(cr, piece.x, piece.y, piece.radius, piece.angle1, piece.angle2);
        } else {
          cairo_arc_negative(cr, piece.x, piece.y, piece.radius, piece.angle1, piece.angle2);
        }
        break;
    }
  }
  SetColour(cr, path.rgb);
  if (path.filled) {
    cairo_fill(cr);
    return;
  }
  cairo_set_line_width(cr, path.width_mm);
  // Lengths are in millimetres and grow with the line: 0.5 mm wide gives 4 mm on and 3 mm off. The
  // round caps take half a width from each end of a gap, so 2.5 mm of it stays visible.
  const double dashes[] = {path.width_mm * 8, path.width_mm * 6};
  // A count of 0 turns dashing off, which also undoes the pattern an earlier dashed path left in
  // the context.
  cairo_set_dash(cr, dashes, path.dashed ? 2 : 0, 0);
  cairo_stroke(cr);
}

void DrawText(cairo_t* cr, const PaperText& text) {
  cairo_select_font_face(cr, PAPER_FONT, CAIRO_FONT_SLANT_NORMAL,
                         text.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, text.size_mm);
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, text.utf8.c_str(), &extents);
  double x = text.x;
  // The advance is how far the pen moves, not the inked width. With x = 100 and an advance of 20,
  // MIDDLE starts at 90 and END at 80.
  if (text.anchor == PaperText::Anchor::MIDDLE) x -= extents.x_advance / 2;
  if (text.anchor == PaperText::Anchor::END) x -= extents.x_advance;
  SetColour(cr, text.rgb);
  cairo_move_to(cr, x, text.y);
  cairo_show_text(cr, text.utf8.c_str());
}

}  // namespace

std::string PaperPdf(const PaperPage& page) {
  std::string bytes;
  cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(
      ToBytes, &bytes, PAPER_WIDTH_MM * POINTS_PER_MM, PAPER_HEIGHT_MM * POINTS_PER_MM);
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, page.title.c_str());
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATOR, "telban");
  if (!page.created.empty()) {
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATE_DATE, page.created.c_str());
  }
  cairo_t* cr = cairo_create(pdf);
  cairo_scale(cr, POINTS_PER_MM, POINTS_PER_MM);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const PaperPath& path : page.paths) DrawPath(cr, path);
  for (const PaperText& text : page.texts) DrawText(cr, text);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  // Finishing sends the rest of the PDF through ToBytes, so `bytes` is complete only after this,
  // and a failed append can still show up in the surface's status.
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
