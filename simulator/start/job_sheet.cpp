#include "simulator/start/job_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "common/cp437.h"
#include "platform/console/colours.h"

namespace simulator {

namespace {

using platform::PaperPage;
using platform::PaperPath;
using platform::PaperPiece;
using platform::PaperText;

constexpr double TWO_PI = 2 * M_PI;
constexpr double MM_PER_INCH = 25.4;

// The page: a frame 10 mm inside the edge, the drawing area above the title block, a row for
// the legend and the scale bar between them.
constexpr double FRAME_LEFT = 10, FRAME_TOP = 10, FRAME_RIGHT = 287, FRAME_BOTTOM = 200;
constexpr double AREA_LEFT = 15, AREA_TOP = 15, AREA_RIGHT = 282, AREA_BOTTOM = 149;
constexpr double LEGEND_Y = 155;
constexpr double TITLE_TOP = 160;
constexpr double COLUMN_2 = 110, COLUMN_3 = 190;
// Of the drawing area, so much is used: the marks and labels stand out beyond the cut.
constexpr double AREA_USE = 0.92;

constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t TRAVEL_GREY = 0x7A7A7A;
constexpr std::uint32_t LABEL_GREY = 0x555555;
constexpr std::uint32_t MARK_BLUE = 0x1F4FB0;
constexpr std::uint32_t ALERT_RED = 0xC8102E;
constexpr std::uint32_t NOTE_GREEN = 0x1A7A1A;

constexpr std::size_t MESSAGE_ROWS = 7;
constexpr std::size_t MESSAGE_CHARS = 60;
constexpr std::size_t NOTE_CHARS = 60;
constexpr double MARK_RADIUS = 1.5;
constexpr double START_RADIUS = 1;
// Labels of places nearer than this on the paper are one.
constexpr double SAME_PLACE_MM = 1;

struct Box {
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();
  void Add(double x, double y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
};

// Whether `angle` lies within the arc that turns `sweep` from `start`.
bool WithinSweep(double angle, double start, double sweep) {
  double along = sweep >= 0 ? angle - start : start - angle;
  along = std::fmod(along, TWO_PI);
  if (along < 0) along += TWO_PI;
  return along <= std::fabs(sweep);
}

double ArcEndAngle(const SheetMove& arc) { return arc.startAngle + arc.sweep; }

// The box of everything drawn: line ends, arc ends and the points of each arc's circle at
// 0, 90, 180 and 270 degrees that it passes, marks, notes and the start.
Box ExtentsOf(const SheetLog& log, double startX, double startY) {
  Box box;
  box.Add(startX, startY);
  for (const SheetMove& move : log.moves) {
    box.Add(move.fromX, move.fromY);
    if (!move.arc) {
      box.Add(move.toX, move.toY);
      continue;
    }
    const double end = ArcEndAngle(move);
    box.Add(move.centreX + move.radius * std::cos(end), move.centreY + move.radius * std::sin(end));
    for (int quarter = 0; quarter < 4; ++quarter) {
      const double angle = quarter * M_PI / 2;
      if (WithinSweep(angle, move.startAngle, move.sweep)) {
        box.Add(move.centreX + move.radius * std::cos(angle),
                move.centreY + move.radius * std::sin(angle));
      }
    }
  }
  for (const SheetMark& mark : log.marks) box.Add(mark.x, mark.y);
  for (const SheetNote& note : log.notes) box.Add(note.x, note.y);
  return box;
}

// Where a point of the program lands on the page: the middle of its box on the middle of the
// drawing area, y turned downward.
struct Placement {
  double mmPerUnit = 1;  // on paper
  double unitX = 0, unitY = 0;
  double pageX = (AREA_LEFT + AREA_RIGHT) / 2, pageY = (AREA_TOP + AREA_BOTTOM) / 2;
  double X(double x) const { return pageX + (x - unitX) * mmPerUnit; }
  double Y(double y) const { return pageY - (y - unitY) * mmPerUnit; }
};

PaperPiece MoveTo(double x, double y) { return {PaperPiece::Kind::MOVE_TO, x, y}; }
PaperPiece LineTo(double x, double y) { return {PaperPiece::Kind::LINE_TO, x, y}; }
PaperPiece Circle(double x, double y, double radius) {
  return {PaperPiece::Kind::ARC, x, y, radius, 0, TWO_PI, true};
}

PaperPath Stroke(const char* role, std::uint32_t rgb, double width, bool dashed = false) {
  PaperPath path;
  path.role = role;
  path.rgb = rgb;
  path.width_mm = width;
  path.dashed = dashed;
  return path;
}

PaperPath Filled(const char* role, std::uint32_t rgb) {
  PaperPath path;
  path.role = role;
  path.rgb = rgb;
  path.filled = true;
  return path;
}

PaperText Text(double x, double y, double size, const std::string& utf8, std::uint32_t rgb = BLACK,
               bool bold = false, PaperText::Anchor anchor = PaperText::Anchor::START) {
  PaperText text;
  text.x = x;
  text.y = y;
  text.size_mm = size;
  text.utf8 = utf8;
  text.rgb = rgb;
  text.bold = bold;
  text.anchor = anchor;
  return text;
}

std::string Shortened(const std::string& cp437, std::size_t length) {
  if (cp437.size() <= length) return common::Cp437ToUtf8(cp437);
  return common::Cp437ToUtf8(cp437.substr(0, length - 1)) + "\xE2\x80\xA6";
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The moves as paths: a run of moves that go on from each other in the same mode is one path,
// the cut solid, the travel dashed.
void AddMoves(const SheetLog& log, const Placement& at, PaperPage& page) {
  PaperPath path;
  bool open = false;
  bool travel = false;
  double lastX = 0, lastY = 0;
  const auto flush = [&] {
    if (open && path.pieces.size() > 1) page.paths.push_back(path);
    open = false;
  };
  for (const SheetMove& move : log.moves) {
    // An arc whose ends give no sweep is drawn as nothing, as on the screen.
    if (move.arc && move.sweep == 0) continue;
    const double fromX = at.X(move.fromX);
    const double fromY = at.Y(move.fromY);
    if (!open || move.travel != travel || std::hypot(fromX - lastX, fromY - lastY) > 0.01) {
      flush();
      path = move.travel ? Stroke("travel", TRAVEL_GREY, 0.25, true) : Stroke("cut", BLACK, 0.35);
      path.pieces.push_back(MoveTo(fromX, fromY));
      open = true;
      travel = move.travel;
    }
    if (move.arc) {
      // On the page y points down: angles turn round, counter-clockwise becomes clockwise.
      const double end = ArcEndAngle(move);
      path.pieces.push_back({PaperPiece::Kind::ARC, at.X(move.centreX), at.Y(move.centreY),
                             move.radius * at.mmPerUnit, -move.startAngle, -end, move.sweep < 0});
      lastX = at.X(move.centreX + move.radius * std::cos(end));
      lastY = at.Y(move.centreY + move.radius * std::sin(end));
    } else {
      lastX = at.X(move.toX);
      lastY = at.Y(move.toY);
      path.pieces.push_back(LineTo(lastX, lastY));
    }
  }
  flush();
}

void AddMarks(const SheetLog& log, const Placement& at, PaperPage& page) {
  for (const SheetMark& mark : log.marks) {
    const double x = at.X(mark.x);
    const double y = at.Y(mark.y);
    if (mark.colour == platform::COLOUR_RED) {
      PaperPath alert = Filled("mark alert", ALERT_RED);
      alert.pieces.push_back(Circle(x, y, 1.3));
      page.paths.push_back(alert);
    } else if (mark.colour == platform::COLOUR_LIGHT_RED) {
      PaperPath highlighted = Stroke("mark highlighted", ALERT_RED, 0.4);
      highlighted.pieces.push_back(Circle(x, y, 2.2));
      page.paths.push_back(highlighted);
    } else {
      PaperPath ring = Stroke("mark", MARK_BLUE, 0.3);
      ring.pieces.push_back(Circle(x, y, MARK_RADIUS));
      page.paths.push_back(ring);
    }
  }
}

void AddSquare(const char* role, double x, double y, double half, std::uint32_t rgb,
               PaperPage& page) {
  PaperPath square = Filled(role, rgb);
  square.pieces = {MoveTo(x - half, y - half), LineTo(x + half, y - half),
                   LineTo(x + half, y + half), LineTo(x - half, y + half)};
  page.paths.push_back(square);
}

// The letter commands at their places: those that meet on the paper share a label, in their
// order (a contour that ends where it began brings its last commands back to its first).
void AddNotes(const SheetLog& log, const Placement& at, PaperPage& page) {
  struct Place {
    double x = 0, y = 0;  // on the page
    std::string label;
  };
  std::vector<Place> places;
  for (const SheetNote& note : log.notes) {
    const double x = at.X(note.x);
    const double y = at.Y(note.y);
    const auto same = [&](const Place& place) {
      return std::hypot(place.x - x, place.y - y) < SAME_PLACE_MM;
    };
    const auto found = std::find_if(places.begin(), places.end(), same);
    if (found == places.end()) {
      places.push_back({x, y, note.text});
    } else {
      found->label += "  " + note.text;
    }
  }
  for (const Place& place : places) {
    const double x = place.x;
    const double y = place.y;
    AddSquare("command", x, y, 0.55, NOTE_GREEN, page);
    page.texts.push_back(
        Text(x + 1.6, y - 1.6, 2.4, Shortened(place.label, NOTE_CHARS), NOTE_GREEN));
  }
}

void AddStart(double x, double y, PaperPage& page) {
  PaperPath disc = Filled("start", NOTE_GREEN);
  disc.pieces.push_back(Circle(x, y, START_RADIUS));
  page.paths.push_back(disc);
  page.texts.push_back(
      Text(x - 2, y + 4.2, 2.6, "Start", NOTE_GREEN, true, PaperText::Anchor::END));
}

void AddLegend(PaperPage& page) {
  double x = AREA_LEFT;
  const double y = LEGEND_Y;
  const auto sample = [&](PaperPath path, const char* label) {
    path.pieces = {MoveTo(x, y - 0.9), LineTo(x + 8, y - 0.9)};
    page.paths.push_back(path);
    page.texts.push_back(Text(x + 10, y, 2.6, label, LABEL_GREY));
    x += 34;
  };
  sample(Stroke("legend", BLACK, 0.35), "Schnitt");
  sample(Stroke("legend", TRAVEL_GREY, 0.25, true), "Leerfahrt");
  PaperPath ring = Stroke("legend", MARK_BLUE, 0.3);
  ring.pieces.push_back(Circle(x + 2, y - 0.9, MARK_RADIUS));
  page.paths.push_back(ring);
  page.texts.push_back(Text(x + 5, y, 2.6, "Marke", LABEL_GREY));
  x += 22;
  AddSquare("legend", x + 2, y - 0.9, 0.55, NOTE_GREEN, page);
  page.texts.push_back(Text(x + 5, y, 2.6, "Befehle (Buchstaben)", LABEL_GREY));
  x += 40;
  PaperPath disc = Filled("legend", NOTE_GREEN);
  disc.pieces.push_back(Circle(x + 2, y - 0.9, START_RADIUS));
  page.paths.push_back(disc);
  page.texts.push_back(Text(x + 5, y, 2.6, "Start", LABEL_GREY));
}

// A bar of a round length of the part at the right end of the legend row, with the scale.
void AddScaleBar(double scale, PaperPage& page) {
  double partMm = 1;
  for (double candidate = 1e-9; candidate < 1e15; candidate *= 10) {
    for (const double step : {1.0, 2.0, 5.0}) {
      if (candidate * step * scale <= 40) partMm = candidate * step;
    }
  }
  const double length = partMm * scale;
  const double right = AREA_RIGHT;
  const double left = right - length;
  const double y = LEGEND_Y - 0.9;
  PaperPath bar = Stroke("scale", BLACK, 0.35);
  bar.pieces = {MoveTo(left, y - 1.2), LineTo(left, y), LineTo(right, y), LineTo(right, y - 1.2)};
  page.paths.push_back(bar);
  const std::string partLength =
      partMm >= 1 ? Fixed(partMm, 0)
                  : Fixed(partMm, static_cast<int>(-std::floor(std::log10(partMm))));
  page.texts.push_back(Text((left + right) / 2, y - 1.8, 2.4, partLength + " mm", BLACK, false,
                            PaperText::Anchor::MIDDLE));
  page.texts.push_back(Text(left - 3, LEGEND_Y, 2.8,
                            "Ma\xC3\x9F"
                            "stab " +
                                ScaleText(scale),
                            BLACK, true, PaperText::Anchor::END));
}

void AddFrame(PaperPage& page) {
  PaperPath frame = Stroke("frame", BLACK, 0.5);
  frame.pieces = {MoveTo(FRAME_LEFT, FRAME_TOP), LineTo(FRAME_RIGHT, FRAME_TOP),
                  LineTo(FRAME_RIGHT, FRAME_BOTTOM), LineTo(FRAME_LEFT, FRAME_BOTTOM),
                  LineTo(FRAME_LEFT, FRAME_TOP)};
  page.paths.push_back(frame);
  PaperPath rules = Stroke("frame", BLACK, 0.35);
  rules.pieces = {MoveTo(FRAME_LEFT, TITLE_TOP), LineTo(FRAME_RIGHT, TITLE_TOP),
                  MoveTo(COLUMN_2, TITLE_TOP),   LineTo(COLUMN_2, FRAME_BOTTOM),
                  MoveTo(COLUMN_3, TITLE_TOP),   LineTo(COLUMN_3, FRAME_BOTTOM)};
  page.paths.push_back(rules);
}

// The messages of the run: its findings with their lines, and the warning that ends a run
// with findings.
std::vector<std::string> MessagesOf(const Telban& telban, const SheetLog& log) {
  std::vector<std::string> messages;
  for (const SheetMessage& message : log.messages) {
    messages.push_back("Zeile " + std::to_string(message.line) + ": " + message.text);
  }
  if (telban.run.pass.errorSeen != 0) messages.push_back(telban.texts[21]);
  return messages;
}

// `drawn` is the box of what the sheet draws.
void AddTitleBlock(const Telban& telban, const SheetLog& log, const Box& drawn,
                   const std::string& date, PaperPage& page) {
  const TelbanConfig& config = telban.config;
  const PassState& pass = telban.run.pass;
  const bool inch = config.inchUnits == 1;
  const std::string unit = inch ? " Zoll" : " mm";
  const std::string program = telban.run.programName + config.ncExtension;

  const double x1 = FRAME_LEFT + 4;
  page.texts.push_back(Text(x1, 166, 2.8, "Arbeitsblatt", LABEL_GREY));
  page.texts.push_back(Text(x1, 176, 7, Shortened(program, 24), BLACK, true));
  page.texts.push_back(Text(x1, 184, 3, "Maschine: " + common::Cp437ToUtf8(config.machineName)));
  page.texts.push_back(Text(x1, 190, 3, "Datum: " + date));
  page.texts.push_back(Text(x1, 196, 2.4, "telban " + PROGRAM_VERSION, LABEL_GREY));

  // The size as the run measured it; the polar machine measures nothing, so there the box of
  // what it drew stands instead.
  double width = telban.view.contourWidth;
  double height = telban.view.contourHeight;
  if (config.machineCode == MACHINE_BRESKAL) {
    width = drawn.maxX - drawn.minX;
    height = drawn.maxY - drawn.minY;
  }
  const std::string path =
      inch ? Fixed(pass.pathLength, 2) + " Zoll" : Fixed(pass.pathLength / 1000, 3) + " m";
  const struct {
    const char* label;
    std::string value;
  } rows[] = {
      {"Breite", Fixed(width, 2) + unit},
      {"H\xC3\xB6he", Fixed(height, 2) + unit},
      {"Weg", path},
      {"S\xC3\xA4tze", Fixed(pass.lineCount, 0)},
      {"Marken", Fixed(pass.markCount, 0)},
  };
  double y = 167;
  for (const auto& row : rows) {
    page.texts.push_back(Text(COLUMN_2 + 4, y, 3, row.label, LABEL_GREY));
    page.texts.push_back(
        Text(COLUMN_3 - 4, y, 3.2, row.value, BLACK, true, PaperText::Anchor::END));
    y += 6.5;
  }

  const double x3 = COLUMN_3 + 4;
  page.texts.push_back(Text(x3, 166, 3, "Meldungen", BLACK, true));
  const std::vector<std::string> messages = MessagesOf(telban, log);
  if (messages.empty()) page.texts.push_back(Text(x3, 172, 2.6, "keine", LABEL_GREY));
  const bool overflow = messages.size() > MESSAGE_ROWS;
  const std::size_t shown = overflow ? MESSAGE_ROWS - 1 : messages.size();
  for (std::size_t k = 0; k < shown; ++k) {
    page.texts.push_back(Text(x3, 172 + 3.9 * static_cast<double>(k), 2.6,
                              Shortened(messages[k], MESSAGE_CHARS), ALERT_RED));
  }
  if (overflow) {
    page.texts.push_back(Text(
        x3, 172.5 + 4.5 * static_cast<double>(shown), 2.8,
        "\xE2\x80\xA6 und " + std::to_string(messages.size() - shown) + " weitere", ALERT_RED));
  }
}

}  // namespace

double SheetScale(double width, double height, double areaWidth, double areaHeight) {
  for (int exponent = 1; exponent > -30; --exponent) {
    for (const double mantissa : {5.0, 2.0, 1.0}) {
      if (exponent == 1 && mantissa != 1) continue;
      const double scale = mantissa * std::pow(10.0, exponent);
      if (width * scale <= areaWidth && height * scale <= areaHeight) return scale;
    }
  }
  return 1e-30;
}

std::string ScaleText(double scale) {
  if (scale >= 1) return Fixed(std::round(scale), 0) + ":1";
  return "1:" + Fixed(std::round(1 / scale), 0);
}

platform::PaperPage ComposeJobSheet(const Telban& telban, const SheetLog& log,
                                    const std::string& date) {
  PaperPage page;
  page.title =
      "Arbeitsblatt " + common::Cp437ToUtf8(telban.run.programName + telban.config.ncExtension);
  // An XY program starts at its origin; the polar machine where its first move begins.
  const bool polar = telban.config.machineCode == MACHINE_BRESKAL;
  const double startX = polar && !log.moves.empty() ? log.moves.front().fromX : 0;
  const double startY = polar && !log.moves.empty() ? log.moves.front().fromY : 0;
  const Box box = ExtentsOf(log, startX, startY);
  const double unitMm = telban.config.inchUnits == 1 ? MM_PER_INCH : 1;
  const double scale =
      SheetScale((box.maxX - box.minX) * unitMm, (box.maxY - box.minY) * unitMm,
                 (AREA_RIGHT - AREA_LEFT) * AREA_USE, (AREA_BOTTOM - AREA_TOP) * AREA_USE);
  Placement at;
  at.mmPerUnit = scale * unitMm;
  at.unitX = (box.minX + box.maxX) / 2;
  at.unitY = (box.minY + box.maxY) / 2;

  AddFrame(page);
  AddMoves(log, at, page);
  // The start under the marks: a mark at the start shows round it.
  AddStart(at.X(startX), at.Y(startY), page);
  AddMarks(log, at, page);
  AddNotes(log, at, page);
  AddLegend(page);
  AddScaleBar(scale, page);
  AddTitleBlock(telban, log, box, date, page);
  return page;
}

}  // namespace simulator
