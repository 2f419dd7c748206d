#pragma once
// A printed page in millimetres (y downward from the top left corner): stroked or filled paths
// of lines and circular arcs, and texts in a proportional font. Written as SVG (one path element
// a path, arcs as arc commands) or as PDF (drawn by Cairo, arcs as Cairo arcs, the text in an
// embedded font that text extraction can read).
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A4 landscape.
constexpr double PAPER_WIDTH_MM = 297;
constexpr double PAPER_HEIGHT_MM = 210;

struct PaperPiece {
  enum class Kind : std::uint8_t { MOVE_TO, LINE_TO, ARC };
  Kind kind = Kind::MOVE_TO;
  double x = 0, y = 0;  // the point; an arc's centre
  // An arc: its radius and the angles of its ends (radians, on the page: growing clockwise, as
  // y points down); it runs from angle1 towards angle2 the way `clockwise` says.
  double radius = 0, angle1 = 0, angle2 = 0;
  bool clockwise = true;
};

struct PaperPath {
  std::string role;  // what it draws ("cut", "travel" ...): the SVG element's class
  std::vector<PaperPiece> pieces;
  std::uint32_t rgb = 0;  // 0xRRGGBB
  double width_mm = 0.25;
  bool dashed = false;
  bool filled = false;  // filled instead of stroked
};

struct PaperText {
  enum class Anchor : std::uint8_t { START, MIDDLE, END };
  double x = 0, y = 0;  // of the baseline
  double size_mm = 3;
  std::string utf8;
  std::uint32_t rgb = 0;
  bool bold = false;
  Anchor anchor = Anchor::START;
};

struct PaperPage {
  std::string title;    // the document's title (UTF-8)
  std::string created;  // "2024-05-17T09:30:00Z" for the PDF; empty: when it is written
  std::vector<PaperPath> paths;
  std::vector<PaperText> texts;
};

constexpr const char* PAPER_FONT = "DejaVu Sans";

// The SVG document of the page, 297 mm x 210 mm with a view box in millimetres.
std::string PaperSvg(const PaperPage& page);
// The PDF document of the page; throws std::runtime_error when Cairo fails.
std::string PaperPdf(const PaperPage& page);
// True when the ending of `path` names one of the two (.pdf, .svg, any case).
bool IsPaperPath(const std::string& path);
// The page by the ending of `path`.
std::string PaperBytes(const PaperPage& page, const std::string& path);

}  // namespace platform
