// telban --sheet: the printable job sheet of the example programs. The PDF renders (pdftoppm)
// and its text reads back (pdftotext) with what the same run shows on its end screen; the SVG
// draws each line of the program as a line and each arc as an arc, at the stated scale; and
// what keeps a sheet from being made is named, with no sheet left.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "tests/support/picture.h"

namespace {

using namespace e2e;

const std::vector<std::string> FIXED_TIME = {"env", "SOURCE_DATE_EPOCH=1700000000"};
const std::string FIXED_DATE = "Datum: 2023-11-14 22:13";

struct Example {
  const char* number;
  const char* program;  // in the source tree
  const char* config;   // examples/<config> as telban.cfg
  int status;
};

const Example EXAMPLES[] = {
    {"471", "tests/fixtures/nc/471.CNC", "telban.cfg", 0},
    {"0815", "tests/fixtures/nc/0815.CNC", "telban.cfg", 0},
    {"250", "examples/250.CNC", "telban-polar.cfg", 1},
};

struct SheetFolder : TempFolder {
  explicit SheetFolder(const Example& example) : TempFolder("telban-print-sheet") {
    CopyExample(example.config, "telban.cfg");
    CopyExample("telban.deu");
    Write(std::string(example.number) + ".CNC",
          ReadFile(test_support::SourcePath(example.program)));
  }
  RunResult Telban(const std::vector<std::string>& args) const {
    std::vector<std::string> words = FIXED_TIME;
    words.push_back(TELBAN);
    words.insert(words.end(), args.begin(), args.end());
    return Run(path(), words[0], std::vector<std::string>(words.begin() + 1, words.end()), "", 60);
  }
};

// The first group of `pattern` in `text`; empty when it is not there.
std::string Find(const std::string& text, const std::string& pattern) {
  std::smatch found;
  return std::regex_search(text, found, std::regex(pattern)) ? found[1].str() : "";
}

TEST(TelbanPrintSheet, ThePdfRendersAndReadsAsTheRunEnded) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban not built";
  const std::string missing = test_support::MissingTool({"pdftoppm", "pdftotext"});
  if (!missing.empty()) GTEST_SKIP() << missing << " missing";
  for (const Example& example : EXAMPLES) {
    const SheetFolder folder(example);
    const RunResult sheet = folder.Telban({"--sheet", "job.pdf", example.number});
    ASSERT_EQ(example.status, sheet.status) << example.number << "\n" << sheet.err;
    EXPECT_EQ("", sheet.out) << example.number;
    // The same program drawn to the screen: its end screen says what the sheet must say.
    const RunResult screen = folder.Telban({"--render", "screen.png", example.number});
    ASSERT_EQ(example.status, screen.status) << example.number;

    const RunResult raster =
        e2e::Run(folder.path(), "pdftoppm", {"-r", "50", "-png", "-singlefile", "job.pdf", "job"});
    ASSERT_EQ(0, raster.status) << raster.err;
    const test_support::Picture page(folder.path() / "job.png");
    ASSERT_TRUE(page.ok());
    // A4 landscape (297 x 210 mm) at 50 dots an inch, the parts rounded up.
    EXPECT_EQ(585, page.width());
    EXPECT_EQ(414, page.height());
    EXPECT_EQ(0xFFFFFFu, page.At(3, 3)) << "a white page";
    int ink = 0;
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) ink += page.At(x, y) != 0xFFFFFF;
    }
    EXPECT_GT(ink, 2000) << example.number;

    const RunResult text = e2e::Run(folder.path(), "pdftotext", {"job.pdf", "-"});
    ASSERT_EQ(0, text.status) << text.err;
    const std::string words = text.out;
    EXPECT_NE(std::string::npos, words.find(std::string(example.number) + ".CNC"));
    EXPECT_NE(std::string::npos, words.find(FIXED_DATE)) << words;
    EXPECT_NE(std::string::npos, words.find("Ma\xC3\x9Fstab 1:")) << words;
    const std::string lines = Find(screen.out, "Zeilen: *([0-9]+)");
    const std::string marks = Find(screen.out, "Marken: *([0-9]+)");
    const std::string path = Find(screen.out, "Weg: *([0-9.]+) m");
    ASSERT_NE("", lines) << screen.out;
    EXPECT_TRUE(std::regex_search(words, std::regex("S\xC3\xA4tze\\s+" + lines + "\\b")))
        << example.number << ": " << lines << " lines\n"
        << words;
    EXPECT_TRUE(std::regex_search(words, std::regex("Marken\\s+" + marks + "\\b"))) << words;
    EXPECT_NE(std::string::npos, words.find(path + " m")) << words;
    if (std::string(example.config) == "telban.cfg") {
      // The size the run measured; the polar machine measures none (the sheet gives the box
      // of what it drew).
      const std::string width = Find(screen.out, "Breite +([-0-9.]+) x");
      const std::string height = Find(screen.out, "x H\xC3\xB6he +([-0-9.]+) mm");
      EXPECT_NE(std::string::npos, words.find(width + " mm")) << width << "\n" << words;
      EXPECT_NE(std::string::npos, words.find(height + " mm")) << height << "\n" << words;
      EXPECT_NE(std::string::npos, words.find("keine")) << "no messages\n" << words;
    } else {
      EXPECT_NE(std::string::npos, words.find("Zeile 16: Pr\xC3\xBC"
                                              "fung der Bahnl\xC3\xA4nge fehlgeschlagen"))
          << words;
      EXPECT_NE(std::string::npos, words.find("Zeile 19: Warnmarke im Programm")) << words;
    }
  }
}

// The d attributes of the SVG's path elements of class `role`.
// The paths of the moves (cut and travel) in the order they are drawn.
std::vector<std::string> MovePaths(const std::string& svg) {
  std::vector<std::string> paths;
  const std::regex element("<path class=\"(?:cut|travel)\" d=\"([^\"]*)\"");
  for (std::sregex_iterator it(svg.begin(), svg.end(), element), end; it != end; ++it) {
    paths.push_back((*it)[1]);
  }
  return paths;
}

struct Drawn {
  std::vector<double> lines;  // lengths, in order
  std::vector<double> radii;  // of the arc commands, in order
};

// Reads M, L and A commands as the sheet writes them.
void ReadPath(const std::string& d, Drawn& drawn) {
  std::istringstream in(d);
  double x = 0, y = 0;
  for (char command = 0; in >> command;) {
    if (command == 'M') {
      in >> x >> y;
    } else if (command == 'L') {
      double toX = 0, toY = 0;
      in >> toX >> toY;
      drawn.lines.push_back(std::hypot(toX - x, toY - y));
      x = toX;
      y = toY;
    } else if (command == 'A') {
      double rx = 0, ry = 0, turn = 0, large = 0, sweep = 0;
      in >> rx >> ry >> turn >> large >> sweep >> x >> y;
      drawn.radii.push_back(rx);
    }
  }
}

struct Programmed {
  std::vector<double> lines;
  std::vector<double> radii;
};

// The moves of the program: G1 blocks that move, G2 and G3 blocks with their radius.
Programmed MovesOf(const std::string& program) {
  Programmed moves;
  const std::regex word("([XYIJ])(-?[0-9.]+)");
  std::istringstream lines(program);
  for (std::string line; std::getline(lines, line);) {
    double x = 0, y = 0, i = 0, j = 0;
    for (std::sregex_iterator it(line.begin(), line.end(), word), end; it != end; ++it) {
      const double value = std::stod((*it)[2]);
      const char letter = (*it)[1].str()[0];
      (letter == 'X' ? x : letter == 'Y' ? y : letter == 'I' ? i : j) = value;
    }
    if (line.find(" G1 ") != std::string::npos && (x != 0 || y != 0)) {
      moves.lines.push_back(std::hypot(x, y));
    } else if (line.find(" G2 ") != std::string::npos || line.find(" G3 ") != std::string::npos) {
      moves.radii.push_back(std::hypot(i, j));
    }
  }
  return moves;
}

TEST(TelbanPrintSheet, TheSvgDrawsLinesAsLinesAndArcsAsArcsAtTheStatedScale) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban not built";
  for (const Example& example : EXAMPLES) {
    if (std::string(example.config) != "telban.cfg") continue;  // polar moves are chords
    const SheetFolder folder(example);
    const RunResult sheet = folder.Telban({"--sheet", "job.svg", example.number});
    ASSERT_EQ(0, sheet.status) << sheet.err;
    const std::string svg = folder.Read("job.svg");
    const std::string scale = Find(svg, "Ma\xC3\x9Fstab 1:([0-9]+)<");
    ASSERT_NE("", scale) << svg;
    const double partPerPaper = std::stod(scale);

    Drawn drawn;
    for (const std::string& d : MovePaths(svg)) ReadPath(d, drawn);
    const Programmed programmed = MovesOf(ReadFile(test_support::SourcePath(example.program)));
    ASSERT_FALSE(programmed.radii.empty()) << example.number << " has arcs";
    ASSERT_EQ(programmed.lines.size(), drawn.lines.size()) << example.number;
    ASSERT_EQ(programmed.radii.size(), drawn.radii.size()) << example.number;
    for (std::size_t k = 0; k < drawn.lines.size(); ++k) {
      EXPECT_NEAR(programmed.lines[k], drawn.lines[k] * partPerPaper, 0.01 * partPerPaper)
          << example.number << " line " << k;
    }
    for (std::size_t k = 0; k < drawn.radii.size(); ++k) {
      EXPECT_NEAR(programmed.radii[k], drawn.radii[k] * partPerPaper, 0.01 * partPerPaper)
          << example.number << " arc " << k;
    }
    // It renders.
    if (test_support::OnPath("rsvg-convert")) {
      EXPECT_EQ(0, e2e::Run(folder.path(), "rsvg-convert", {"-o", "job.png", "job.svg"}).status);
    }
  }
}

TEST(TelbanPrintSheet, WhatKeepsASheetFromBeingMadeIsNamed) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban not built";
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--sheet", "job.png", "471"}, "--sheet: die Datei muss auf .pdf oder .svg enden: job.png"},
      {{"--sheet", "job.pdf"}, "--sheet braucht ein NC-Programm"},
      {{"--sheet", "job.pdf", "--render", "job.png", "471"},
       "--sheet und --render schlie\xC3\x9F"
       "en einander aus"},
      {{"--sheet", "job.pdf", "--script", "keys.txt", "471"}, "--script gilt nur mit --render"},
      {{"--sheet", "NOWHERE/job.pdf", "471"},
       "Arbeitsblatt nicht geschrieben: Pfad nicht gefunden: NOWHERE/job.pdf"},
      // A program that is not there: telban would ask for another.
      {{"--sheet", "job.pdf", "999"}, "(--sheet fragt nichts)"},
      // A run that stops halfway makes no sheet.
      {{"--sheet", "job.pdf", "900"}, "in .\\900.CNC, Zeile"},
  };
  for (const auto& c : cases) {
    SheetFolder folder(EXAMPLES[0]);
    folder.Write("900.CNC",
                 ReadFile(test_support::FixturePath("regress/xy_word_beyond_single.CNC")));
    const std::vector<std::string> before = folder.Names();
    const RunResult run = folder.Telban(c.args);
    EXPECT_EQ(2, run.status) << c.message << "\n" << run.err;
    EXPECT_NE(std::string::npos, run.err.find(c.message)) << c.message << "\n" << run.err;
    EXPECT_EQ(before, folder.Names()) << c.message;
  }
}

}  // namespace
