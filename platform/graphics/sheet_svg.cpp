#include <cmath>
#include <cstdio>
#include <string>

#include "platform/graphics/palette.h"
#include "platform/graphics/sheet_files.h"
#include "platform/graphics/xml_text.h"

namespace platform {

namespace {

// Numbers in hundredths of a pixel, finer than any screen: whole, so that the steps of a path
// written one after another add up to the points exactly.
using Hundredths = long long;

Hundredths ToHundredths(double value) { return std::llround(value * 100); }

void AppendHundredths(Hundredths value, std::string& out) {
  if (value < 0) out += '-';
  const Hundredths size = value < 0 ? -value : value;
  out += std::to_string(size / 100);
  const int fraction = static_cast<int>(size % 100);
  if (fraction == 0) return;
  out += '.';
  out += static_cast<char>('0' + fraction / 10);
  if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
}

void AppendNumber(double value, std::string& out) { AppendHundredths(ToHundredths(value), out); }

// A number that follows another: a minus sign parts them by itself.
void AppendNext(Hundredths value, std::string& out) {
  if (value >= 0) out += ' ';
  AppendHundredths(value, out);
}

std::string ColourText(int colour) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%06X", PaletteColour(colour));
  return buffer;
}

// Each piece after its start point as steps from the point before ("l" repeated without its
// letter), which keeps long paths short; a circle as two half arcs. Dots are left to AppendDots.
void AppendPieces(const SheetPath& path, std::string& out) {
  Hundredths x = 0;
  Hundredths y = 0;
  bool inLine = false;
  for (const SheetPiece& piece : path.pieces) {
    switch (piece.kind) {
      case SheetPiece::Kind::MOVE_TO:
        x = ToHundredths(piece.x);
        y = ToHundredths(piece.y);
        out += 'M';
        AppendHundredths(x, out);
        AppendNext(y, out);
        inLine = false;
        break;
      case SheetPiece::Kind::LINE_TO: {
        const Hundredths toX = ToHundredths(piece.x);
        const Hundredths toY = ToHundredths(piece.y);
        if (inLine) {
          AppendNext(toX - x, out);
        } else {
          out += 'l';
          AppendHundredths(toX - x, out);
        }
        AppendNext(toY - y, out);
        x = toX;
        y = toY;
        inLine = true;
        break;
      }
      case SheetPiece::Kind::CIRCLE: {
        const Hundredths radius = ToHundredths(piece.radius);
        std::string arc = "a";
        AppendHundredths(radius, arc);
        AppendNext(radius, arc);
        arc += " 0 1 0";
        x = ToHundredths(piece.x) + radius;
        y = ToHundredths(piece.y);
        out += 'M';
        AppendHundredths(x, out);
        AppendNext(y, out);
        out += arc;
        AppendNext(-2 * radius, out);
        out += " 0";
        out += arc;
        AppendNext(2 * radius, out);
        out += " 0z";
        inLine = false;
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

void AppendPath(const SheetPath& path, std::string& out) {
  const std::string colour = ColourText(path.colour);
  if (!OnlyDots(path)) {
    out += "<path stroke=\"" + colour + "\" d=\"";
    AppendPieces(path, out);
    out += "\"/>\n";
  }
  AppendDots(path, colour, out);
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
  if (page.paths != nullptr) {
    for (const SheetPath& path : *page.paths) AppendPath(path, out);
  }
  out += "</g>\n<g fill=\"#000000\">\n";
  for (const SheetBox& box : page.blanks) {
    out += "<rect x=\"" + std::to_string(box.left) + "\" y=\"" + std::to_string(box.top) +
           "\" width=\"" + std::to_string(box.width) + "\" height=\"" + std::to_string(box.height) +
           "\"/>\n";
  }
  out += "</g>\n<g font-family=\"'";
  out += SHEET_FONT;
  out += "', Unifont, monospace\" font-size=\"";
  AppendNumber(SHEET_FONT_SIZE, out);
  out += "\" xml:space=\"preserve\">\n";
  for (const SheetText& text : page.texts) {
    // textLength holds the run to its cells where the font found advances differently.
    out += "<text x=\"" + std::to_string(text.left) + "\" y=\"";
    AppendNumber(text.top + SHEET_BASELINE, out);
    out += "\" fill=\"" + ColourText(text.colour) + "\" textLength=\"" +
           std::to_string(text.width) + "\" lengthAdjust=\"spacingAndGlyphs\">";
    AppendXmlText(text.utf8, out, XmlText::ScreenCells);
    out += "</text>\n";
  }
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace platform
