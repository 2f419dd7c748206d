#include <charconv>
#include <cstdio>

#include "platform/graphics/palette.h"
#include "platform/graphics/sheet_files.h"

namespace platform {

namespace {

// Two decimals, without trailing zeros: a hundredth of a pixel is finer than any screen.
void AppendNumber(double value, std::string& out) {
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  char* end = result.ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  if (end - buffer == 2 && buffer[0] == '-' && buffer[1] == '0') {
    out += '0';
    return;
  }
  out.append(buffer, end);
}

void AppendPoint(char command, double x, double y, std::string& out) {
  out += command;
  AppendNumber(x, out);
  out += ' ';
  AppendNumber(y, out);
}

std::string ColourText(int colour) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%06X", PaletteColour(colour));
  return buffer;
}

// A circle as two half arcs; dots are left to AppendDots.
void AppendPieces(const SheetPath& path, std::string& out) {
  for (const SheetPiece& piece : path.pieces) {
    switch (piece.kind) {
      case SheetPiece::Kind::MOVE_TO:
        AppendPoint('M', piece.x, piece.y, out);
        break;
      case SheetPiece::Kind::LINE_TO:
        AppendPoint('L', piece.x, piece.y, out);
        break;
      case SheetPiece::Kind::CIRCLE: {
        std::string radius;
        AppendNumber(piece.radius, radius);
        const std::string arc = "A" + radius + " " + radius + " 0 1 0 ";
        AppendPoint('M', piece.x + piece.radius, piece.y, out);
        out += arc;
        AppendNumber(piece.x - piece.radius, out);
        out += ' ';
        AppendNumber(piece.y, out);
        out += arc;
        AppendNumber(piece.x + piece.radius, out);
        out += ' ';
        AppendNumber(piece.y, out);
        out += 'Z';
        break;
      }
      case SheetPiece::Kind::DOT:
        break;
    }
  }
}

// Each dot as a filled pixel: not every renderer paints the square end of a path of no length.
void AppendDots(const SheetPath& path, const std::string& colour, std::string& out) {
  for (const SheetPiece& piece : path.pieces) {
    if (piece.kind != SheetPiece::Kind::DOT) continue;
    out += "<rect x=\"";
    AppendNumber(piece.x - 0.5, out);
    out += "\" y=\"";
    AppendNumber(piece.y - 0.5, out);
    out += "\" width=\"1\" height=\"1\" fill=\"" + colour + "\"/>\n";
  }
}

bool OnlyDots(const SheetPath& path) {
  for (const SheetPiece& piece : path.pieces) {
    if (piece.kind != SheetPiece::Kind::DOT) return false;
  }
  return true;
}

void AppendEscaped(const std::string& text, std::string& out) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
}

}  // namespace

std::string SheetSvg(const SheetPage& page) {
  const std::string width = std::to_string(page.width);
  const std::string height = std::to_string(page.height);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
  out += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#000000\"/>\n";
  out +=
      "<g fill=\"none\" stroke-width=\"1\" stroke-linecap=\"square\" stroke-linejoin=\"round\">\n";
  for (const SheetPath& path : page.paths) {
    const std::string colour = ColourText(path.colour);
    if (!OnlyDots(path)) {
      out += "<path stroke=\"" + colour + "\" d=\"";
      AppendPieces(path, out);
      out += "\"/>\n";
    }
    AppendDots(path, colour, out);
  }
  out += "</g>\n<g fill=\"#000000\">\n";
  for (const SheetBox& box : page.blanks) {
    out += "<rect x=\"" + std::to_string(box.left) + "\" y=\"" + std::to_string(box.top) +
           "\" width=\"" + std::to_string(box.width) + "\" height=\"" + std::to_string(box.height) +
           "\"/>\n";
  }
  out += "</g>\n<g font-family=\"";
  out += SHEET_FONT;
  out += ", Unifont, monospace\" font-size=\"";
  AppendNumber(SHEET_FONT_SIZE, out);
  out += "\" xml:space=\"preserve\">\n";
  for (const SheetText& text : page.texts) {
    // textLength holds the run to its cells where the font found advances differently.
    out += "<text x=\"" + std::to_string(text.left) + "\" y=\"";
    AppendNumber(text.top + SHEET_BASELINE, out);
    out += "\" fill=\"" + ColourText(text.colour) + "\" textLength=\"" +
           std::to_string(text.width) + "\" lengthAdjust=\"spacingAndGlyphs\">";
    AppendEscaped(text.utf8, out);
    out += "</text>\n";
  }
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace platform
