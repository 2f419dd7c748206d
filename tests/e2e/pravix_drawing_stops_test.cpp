// The built pravix on drawings it cannot convert as CAD users make them: files that are no DXF
// drawing, binary drawings that are damaged, blocks that hold themselves or nest too deep, and
// grids of copies with impossible counts. Each stops with status 1 and a message that says why
// (never "Keine Sägepunkte"), on the screen and on standard error, and the existing program
// stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;

// Stands in TEIL.CNC before each run, so a run that empties, rewrites or deletes the output shows
// up as a difference from this text.
const std::string LAST_GOOD_PROGRAM = "%1\r\nN10 the last good program\r\n";
// The length is spelled out because the text ends in a NUL that belongs to it: 18 letters and
// blanks, CR, LF, 0x1A and the NUL make 22 bytes. Built from the literal alone, the string would
// stop before that NUL.
const std::string SENTINEL("AutoCAD Binary DXF\r\n\x1a\0", 22);

// Keeps NUL bytes inside a literal, where the plain conversion to std::string would end at the
// first one. `size` has to be counted by hand and must not run past the literal.
std::string Bytes(const char* bytes, std::size_t size) { return std::string(bytes, size); }

std::string BinaryFixture(const std::string& name) {
  return e2e::ReadFile(fs::path(SAW_FIXTURE_DIR) / "binary" / name);
}

std::string DxfFixture(const std::string& name) {
  return e2e::ReadFile(fs::path(SAW_FIXTURE_DIR) / "dxf" / name);
}

// One drawing and the complete message it must give. Both are std::string: a drawing may hold NUL
// bytes, and some messages are put together from parts.
struct RefusalCase {
  const char* what = "";
  std::string drawing;  // written as TEIL.DXF
  std::string message;  // standard error, without its line end
};

TEST(PravixDrawingStops, EachStopSaysWhyAndKeepsTheProgram) {
  // Shared by both seventeen-block cases, which differ only in the line number appended to it:
  // 1220 or 2250. The chain names L1 to L17, one block more than the 16 levels allowed.
  const std::string deep =
      "Bl\u00f6cke mehr als 16 Ebenen tief ineinander (L1 > L2 > L3 > L4 > L5 > L6 > L7 > L8 > "
      "L9 > L10 > L11 > L12 > L13 > L14 > L15 > L16 > L17): TEIL.DXF, Zeile ";
  const std::string binary = BinaryFixture("every_form_r2000_bin.dxf");
  const std::string endless = SENTINEL + Bytes("\0\0SECTION\0\x01\0", 12) + std::string(70000, 'x');
  // Some byte literals are split after a hex escape, because the escape would otherwise take the E
  // that follows as another hex digit.
  const RefusalCase cases[] = {
      {"an empty file", "", "TEIL.DXF ist keine DXF-Zeichnung (leere Datei)."},
      {"blank lines", "\r\n   \r\n\r\n", "TEIL.DXF ist keine DXF-Zeichnung (leere Datei)."},
      {"a picture", "\x89PNG\r\n\x1a\n" + Bytes("\0\0\0\rIHDR\0\0\0\x10", 12),
       "TEIL.DXF ist keine DXF-Zeichnung (PNG-Bild)."},
      {"a photo",
       "\xFF\xD8\xFF\xE1" + Bytes("\0\x18"
                                  "Exif\0\0",
                                  8),
       "TEIL.DXF ist keine DXF-Zeichnung (JPEG-Bild)."},
      {"a PDF print", "%PDF-1.4\n1 0 obj\n", "TEIL.DXF ist keine DXF-Zeichnung (PDF-Dokument)."},
      {"a ZIP archive", Bytes("PK\x03\x04\x14\0\0\0\x08\0", 10),
       "TEIL.DXF ist keine DXF-Zeichnung (ZIP-Archiv)."},
      {"a DWG drawing", Bytes("AC1032\0\0\0\0\0\x03\x01\x02", 14),
       "TEIL.DXF ist keine DXF-Zeichnung (DWG-Zeichnung: in der CAD-Software als DXF "
       "speichern)."},
      {"plain text", "Teil 471, Stahl 3 mm\r\nbitte zwei Stück\r\n",
       "TEIL.DXF ist keine DXF-Zeichnung (Textdatei ohne DXF-Gruppencodes)."},
      {"text in UTF-16", Bytes("\xFF\xFE\x20\0\x30\0\r\0\n\0", 10),
       "TEIL.DXF ist keine DXF-Zeichnung (Text in UTF-16)."},
      {"a program",
       Bytes("\x7F"
             "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0",
             16),
       "TEIL.DXF ist keine DXF-Zeichnung (Binärdaten)."},
      {"a binary drawing cut short", binary.substr(0, binary.size() / 2),
       "Eingabe nach Dateiende: TEIL.DXF"},
      {"a binary drawing whose text has no end", endless,
       "Zeile 4 zu lang (mehr als 65536 Zeichen): TEIL.DXF"},
      // The line of the reference that would place the block again.
      {"a block holding itself through another (R12)", DxfFixture("stop_block_in_itself_r12.dxf"),
       "Block A enth\u00e4lt sich selbst (A > B > A): TEIL.DXF, Zeile 1234"},
      {"a block holding itself through another", DxfFixture("stop_block_in_itself_lw.dxf"),
       "Block A enth\u00e4lt sich selbst (A > B > A): TEIL.DXF, Zeile 2060"},
      {"seventeen blocks one in the other (R12)", DxfFixture("stop_blocks_too_deep_r12.dxf"),
       deep + "1220"},
      {"seventeen blocks one in the other", DxfFixture("stop_blocks_too_deep_lw.dxf"),
       deep + "2250"},
      {"a grid of 2.5 columns", DxfFixture("stop_grid_half_column_lw.dxf"),
       "Blockreferenz PART mit Spaltenzahl 2.5: keine ganze Zahl ab 1: TEIL.DXF, Zeile 2006"},
      {"a grid of no rows", DxfFixture("stop_grid_no_rows_lw.dxf"),
       "Blockreferenz PART mit Zeilenzahl 0: keine ganze Zahl ab 1: TEIL.DXF, Zeile 2006"},
      {"a grid of 100000 x 100000 copies", DxfFixture("stop_grid_too_large_lw.dxf"),
       "Blockreferenz PART mit 100000 x 100000 Kopien braucht mehr Arbeitsspeicher, als da ist: "
       "TEIL.DXF, Zeile 2006"},
  };
  // A fresh folder for each case keeps one run's files out of the next. The checks are EXPECT, so
  // a failing case does not hide those after it.
  for (const RefusalCase& c : cases) {
    const e2e::TempFolder folder("saw-refusal");
    folder.CopyExample("PRAVIX.CFG");
    folder.Write("TEIL.DXF", c.drawing);
    folder.Write("TEIL.CNC", LAST_GOOD_PROGRAM);
    // Taken after the three files are written and before the run, so it is the exact list that
    // must remain.
    const std::vector<std::string> names = folder.Names();
    const e2e::RunResult run = e2e::Run(folder.path(), SAW_PRAVIX_BIN, {"TEIL "}, "", 30);
    EXPECT_EQ(1, run.status) << c.what;
    // Compares the whole of standard error: a second message or a wrong line number fails here.
    EXPECT_EQ(c.message + "\n", run.err) << c.what;
    // Looks for the first 40 bytes only, or all of a shorter message. For the PNG picture that
    // reaches "(PNG-Bi", enough to tell the reason; line numbers further back are checked on
    // standard error alone.
    EXPECT_NE(std::string::npos, run.out.find(c.message.substr(0, 40))) << c.what << run.out;
    EXPECT_EQ(std::string::npos, run.out.find("Keine Sägepunkte")) << c.what;
    EXPECT_EQ(LAST_GOOD_PROGRAM, folder.Read("TEIL.CNC")) << c.what;
    // Catches a stray file left behind as well as one removed.
    EXPECT_EQ(names, folder.Names()) << c.what;
  }
}

}  // namespace
