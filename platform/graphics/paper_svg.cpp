/*
 * Writes a page measured in millimetres as SVG text. PaperSvg puts down the header, the title and
 * a white background, then an element for each path and each text, so that later ones cover
 * earlier ones. PathText turns the pieces of one path into path data, remembering the current
 * point so that arcs given by centre and angles can be joined on and rewritten in SVG's form,
 * which names the end point. Coordinates and lengths pass through Number; title, role and text
 * content pass through Escaped.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/graphics/paper_page.h"

namespace platform {

namespace {

constexpr double TWO_PI = 2 * M_PI;
// Ends of a path nearer than this (millimetres) are one point.
constexpr double SAME_POINT_MM = 1e-3;

// Thousandths of a millimetre, trailing zeros cut.
std::string Number(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string number = text;
  // The point stops the search, so zeros before it are kept: "120.000" becomes "120." and then
  // "120". A value such as -0.0004 prints as "-0.000", shrinks to "-0" and is returned as "0".
  number.erase(number.find_last_not_of('0') + 1);
  if (number.back() == '.') number.pop_back();
  return number == "-0" ? "0" : number;
}

std::string Colour(std::uint32_t rgb) {
  char text[8];
  // The mask holds the number to six digits, so that "#", the digits and the closing null just
  // fill the 8 bytes.
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

// Works byte by byte. The cast to unsigned char below keeps the bytes from 0x80 up that make up
// UTF-8's longer characters; as signed values they would fall under 0x20 and be lost. Tabs and
// line breaks are dropped as well.
std::string Escaped(const std::string& text) {
  std::string out;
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
      case '"':
        out += "&quot;";
        break;
      default:
        // XML holds no control characters.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
  }
  return out;
}

// How far an arc turns from angle1 to angle2 its way round: above 0, up to a full turn.
double Turn(const PaperPiece& arc) {
  double turn = arc.clockwise ? arc.angle2 - arc.angle1 : arc.angle1 - arc.angle2;
  // fmod keeps the sign: clockwise from 3π/2 to π/2 gives -π, and the next line turns that into π.
  // Equal angles give 0 and so become a full turn.
  turn = std::fmod(turn, TWO_PI);
  if (turn <= SAME_POINT_MM * 1e-3) turn += TWO_PI;
  return turn;
}

// Collects the path data of one path. Each command ends in Stand, so x_ and y_ are where the last
// one stopped; they mean something only once current_ is true.
class PathText {
 public:
  void MoveTo(double x, double y) {
    text_ += "M" + Number(x) + " " + Number(y);
    Stand(x, y);
  }
  void LineTo(double x, double y) {
    text_ += "L" + Number(x) + " " + Number(y);
    Stand(x, y);
  }
  // As Cairo draws an arc: a line from the current point to its start, if any.
  void Arc(const PaperPiece& arc) {
    const double startX = arc.x + arc.radius * std::cos(arc.angle1);
    const double startY = arc.y + arc.radius * std::sin(arc.angle1);
    if (!current_) {
      // Path data has to begin with a move, so an arc that opens the path supplies its own.
      MoveTo(startX, startY);
    } else if (std::hypot(startX - x_, startY - y_) > SAME_POINT_MM) {
      LineTo(startX, startY);
    }
    const double turn = Turn(arc);
    // A whole circle has the same start and end: SVG draws it as two halves.
    const int parts = turn > TWO_PI - 1e-9 ? 2 : 1;
    for (int part = 1; part <= parts; ++part) {
      // A full clockwise circle from angle 0 gets ends at π and 2π; a three-quarter turn stays one
      // arc that ends at 3π/2.
      const double angle = arc.angle1 + (arc.clockwise ? 1 : -1) * turn * part / parts;
      const double toX = arc.x + arc.radius * std::cos(angle);
      const double toY = arc.y + arc.radius * std::sin(angle);
      // The fields are both radii, a rotation of 0, the large-arc flag for more than half a turn,
      // the sweep flag and the end point. Sweep 1 means growing angles, which is clockwise here
      // because y points down in SVG too.
      text_ += "A" + Number(arc.radius) + " " + Number(arc.radius) + " 0 " +
               (turn / parts > M_PI ? "1 " : "0 ") + (arc.clockwise ? "1 " : "0 ") + Number(toX) +
               " " + Number(toY);
      Stand(toX, toY);
    }
  }
  const std::string& text() const { return text_; }

 private:
  void Stand(double x, double y) {
    current_ = true;
    x_ = x;
    y_ = y;
  }

  std::string text_;
  bool current_ = false;
  double x_ = 0, y_ = 0;
};

std::string PathElement(const PaperPath& path) {
  PathText d;
  for (const PaperPiece& piece : path.pieces) {
    switch (piece.kind) {
      case PaperPiece::Kind::MOVE_TO:
        d.MoveTo(piece.x, piece.y);
        break;
      case PaperPiece::Kind::LINE_TO:
        d.LineTo(piece.x, piece.y);
        break;
      case PaperPiece::Kind::ARC:
        d.Arc(piece);
        break;
    }
  }
  std::string element = "<path";
  if (!path.role.empty()) element += " class=\"" + Escaped(path.role) + "\"";
  element += " d=\"" + d.text() + "\"";
  if (path.filled) {
    element += " fill=\"" + Colour(path.rgb) + "\" stroke=\"none\"";
  } else {
    // SVG fills a path with black unless told otherwise, so an outline has to say fill="none".
    element += " fill=\"none\" stroke=\"" + Colour(path.rgb) + "\" stroke-width=\"" +
               Number(path.width_mm) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    if (path.dashed) {
      element += " stroke-dasharray=\"" + Number(path.width_mm * 8) + " " +
                 Number(path.width_mm * 6) + "\"";
    }
  }
  return element + "/>\n";
}

std::string TextElement(const PaperText& text) {
  // The anchor is passed on by name, which leaves measuring the text to the viewer; x stays the
  // anchor point itself.
  const char* anchor = text.anchor == PaperText::Anchor::START    ? "start"
                       : text.anchor == PaperText::Anchor::MIDDLE ? "middle"
                                                                  : "end";
  std::string element = "<text x=\"" + Number(text.x) + "\" y=\"" + Number(text.y) +
                        "\" font-size=\"" + Number(text.size_mm) + "\" fill=\"" + Colour(text.rgb) +
                        "\" text-anchor=\"" + anchor + "\"";
  if (text.bold) element += " font-weight=\"bold\"";
  return element + ">" + Escaped(text.utf8) + "</text>\n";
}

}  // namespace

std::string PaperSvg(const PaperPage& page) {
  // Width and height carry "mm" while the viewBox repeats the same figures without a unit, which
  // makes one user unit one millimetre.
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      Number(PAPER_WIDTH_MM) + "mm\" height=\"" + Number(PAPER_HEIGHT_MM) + "mm\" viewBox=\"0 0 " +
      Number(PAPER_WIDTH_MM) + " " + Number(PAPER_HEIGHT_MM) + "\" font-family=\"" + PAPER_FONT +
      ", sans-serif\">\n<title>" + Escaped(page.title) + "</title>\n<rect width=\"" +
      Number(PAPER_WIDTH_MM) + "\" height=\"" + Number(PAPER_HEIGHT_MM) + "\" fill=\"#FFFFFF\"/>\n";
  for (const PaperPath& path : page.paths) svg += PathElement(path);
  for (const PaperText& text : page.texts) svg += TextElement(text);
  return svg + "</svg>\n";
}

}  // namespace platform
