// What a file named as the drawing is, from its first bytes: text DXF however it begins,
// binary DXF, or what else it looks like; every drawing of the repository is a DXF drawing.
#include "postproc/dxf/drawing_kind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/cp437_text.h"
#include "common/run_error.h"
#include "postproc/dxf/binary_items.h"
#include "tests/postproc/reader_test_rig.h"

namespace {

namespace fs = std::filesystem;
using postproc::DrawingForm;

// One row of the table: the bytes handed to KindOfDrawing and the answer it must give. The
// defaults describe a text DXF seen to its end, so a row states wholeFile only when its start is a
// cut.
struct KindCase {
  const char* what = "";
  std::string start;
  DrawingForm form = DrawingForm::Text;
  std::string looksLike;  // in UTF-8
  // False means more bytes may follow the start. This decides what blanks alone mean: cut off,
  // they may still lead to a drawing and count as Text; as a whole file they are an empty one. A
  // Ctrl-Z ends the input itself, so its row expects an empty file even with false.
  bool wholeFile = true;
};

// Takes the size because a string built from a bare literal stops at its first zero byte: AC1032
// with zeros behind it would shrink to six characters. The size may count the literal's closing
// zero but must not go past it.
std::string Bytes(const char* bytes, std::size_t size) { return std::string(bytes, size); }

TEST(DrawingKind, TheFirstBytesTellWhatAFileIs) {
  const std::string dxf = "  0\r\nSECTION\r\n  2\r\nHEADER\r\n";
  // Some rows mark the border between two answers. BMW with a SECTION line after it is text, BM
  // followed by binary bytes a picture; AC1015 ended by a line break and followed by group codes
  // is text, AC1032 followed by zero bytes a DWG.
  const KindCase cases[] = {
      {"a drawing as CAD writes it", dxf, DrawingForm::Text, ""},
      {"with LF line ends", "0\nSECTION\n2\nENTITIES\n", DrawingForm::Text, ""},
      {"with a byte order mark", "\xEF\xBB\xBF" + dxf, DrawingForm::Text, ""},
      {"after blank lines", "\r\n   \r\n\t\r\n" + dxf, DrawingForm::Text, ""},
      {"a comment first", "999\r\nvon Hand, mit Umlauten: \xC3\xA4\r\n" + dxf, DrawingForm::Text,
       ""},
      {"items split by a comma", "0,SECTION\r\n2,ENTITIES\r\n", DrawingForm::Text, ""},
      {"a negative group code", " -1\r\nx\r\n", DrawingForm::Text, ""},
      {"its first line lost", "SECTION\r\n  2\r\nHEADER\r\n", DrawingForm::Text, ""},
      {"its first line damaged", "abc\r\nSECTION\r\n", DrawingForm::Text, ""},
      {"an entity keyword further on", "Zeichnung\r\nvon Hand\r\nLWPOLYLINE\r\n", DrawingForm::Text,
       ""},
      {"a version line that is no DWG",
       "AC1015\r\n  9\r\n$INSUNITS\r\n 70\r\n4\r\n  0\r\nENDSEC\r\n", DrawingForm::Text, ""},
      {"BM that is no picture", "BMW\r\n0\r\nSECTION\r\n", DrawingForm::Text, ""},
      {"blanks only as far as looked", std::string(1000, ' '), DrawingForm::Text, "", false},
      {"binary DXF", std::string(postproc::BINARY_DXF_SENTINEL) + Bytes("\0\0SECTION\0", 10),
       DrawingForm::Binary, ""},
      {"an empty file", "", DrawingForm::None, "leere Datei"},
      {"blank lines only", "\r\n  \r\n\t\n", DrawingForm::None, "leere Datei"},
      {"a Ctrl-Z before any item", "\r\n\x1A  0\r\nSECTION\r\n", DrawingForm::None, "leere Datei",
       false},
      {"PNG", "\x89PNG\r\n\x1a\n" + Bytes("\0\0\0\rIHDR", 8), DrawingForm::None, "PNG-Bild"},
      {"JPEG", "\xFF\xD8\xFF\xE0" + Bytes("\0\x10JFIF\0", 8), DrawingForm::None, "JPEG-Bild"},
      {"GIF", "GIF89a\x01\0\x01\0", DrawingForm::None, "GIF-Bild"},
      {"BMP", "BM" + Bytes("\x46\0\0\0\0\0\0\0\x36\0", 10), DrawingForm::None, "BMP-Bild"},
      {"TIFF", Bytes("II*\0\x08\0\0\0", 8), DrawingForm::None, "TIFF-Bild"},
      {"WebP", Bytes("RIFF\x24\0\0\0WEBPVP8 ", 16), DrawingForm::None, "WebP-Bild"},
      {"PDF", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n", DrawingForm::None, "PDF-Dokument"},
      {"PostScript", "%!PS-Adobe-3.0 EPSF-3.0\n", DrawingForm::None, "PostScript-Dokument"},
      {"ZIP", Bytes("PK\x03\x04\x14\0\0\0", 8), DrawingForm::None, "ZIP-Archiv"},
      {"gzip", Bytes("\x1F\x8B\x08\0", 4), DrawingForm::None, "gzip-Archiv"},
      {"DWG", Bytes("AC1032\0\0\0\0\0\x03", 12), DrawingForm::None,
       "DWG-Zeichnung: in der CAD-Software als DXF speichern"},
      {"DWG of R14", Bytes("AC1014\0\0\0\0\0\x01", 12), DrawingForm::None,
       "DWG-Zeichnung: in der CAD-Software als DXF speichern"},
      {"DXB", "AutoCAD DXB 1.0\r\n\x1a\0", DrawingForm::None,
       "DXB-Datei: in der CAD-Software als DXF speichern"},
      {"text in UTF-16", Bytes("\xFF\xFE\x30\0\r\0\n\0", 8), DrawingForm::None, "Text in UTF-16"},
      {"STEP", "ISO-10303-21;\nHEADER;\n", DrawingForm::None, "STEP-Datei"},
      {"SVG", "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">\n",
       DrawingForm::None, "SVG-Zeichnung: als DXF speichern"},
      {"plain text", "Sehr geehrte Damen und Herren,\r\nanbei die Zeichnung.\r\n",
       DrawingForm::None, "Textdatei ohne DXF-Gruppencodes"},
      {"a web page", "<!DOCTYPE html>\n<html><body>Teil</body></html>\n", DrawingForm::None,
       "Textdatei ohne DXF-Gruppencodes"},
      {"a program",
       Bytes("\x7F"
             "ELF\x02\x01\x01\0\0\0\0\0",
             12),
       DrawingForm::None, "Binärdaten"},
  };
  for (const KindCase& c : cases) {
    const postproc::DrawingKind kind = postproc::KindOfDrawing(c.start, c.wholeFile);
    EXPECT_EQ(c.form, kind.form) << c.what;
    // The answer comes in CP437, so the expected text is converted first. This matters for the ä
    // of Binärdaten, two bytes in UTF-8 and one in CP437; the other descriptions are plain ASCII.
    EXPECT_EQ(common::LettersToCp437(c.looksLike), kind.looksLike) << c.what;
  }
}

TEST(DrawingKind, TheMessageNamesTheFileAndWhatItLooksLike) {
  const postproc::DrawingKind kind = postproc::KindOfDrawing(Bytes("AC1027\0\0", 8), true);
  EXPECT_EQ(
      "TEIL.DXF ist keine DXF-Zeichnung (DWG-Zeichnung: in der CAD-Software als DXF "
      "speichern).",
      postproc::NotADrawingMessage("TEIL.DXF", kind));
}

// Blanks longer than the start looked at, a drawing after them; the device NUL as a file.
TEST(DrawingKind, FilesAreJudgedByTheirFirstBytes) {
  test_support::TempFolder folder("saw-kind");
  folder.Write("LANG.DXF", std::string(postproc::DRAWING_START_BYTES + 10, '\n') + "0\nEOF\n");
  folder.Write("LEER.DXF", std::string(postproc::DRAWING_START_BYTES + 10, '\n'));
  folder.Write("BILD.DXF", "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(DrawingForm::Text, postproc::KindOfDrawingFile((folder / "LANG.DXF").string()).form);
  // Past the start looked at, the blanks might still lead to a drawing.
  EXPECT_EQ(DrawingForm::Text, postproc::KindOfDrawingFile((folder / "LEER.DXF").string()).form);
  EXPECT_EQ("PNG-Bild", postproc::KindOfDrawingFile((folder / "BILD.DXF").string()).looksLike);
  // No NUL.DXF is written first: as under DOS and Windows, the name stands for the null device
  // whatever its extension, and it must read as an empty file, not as a missing one.
  EXPECT_EQ("leere Datei", postproc::KindOfDrawingFile("NUL.DXF").looksLike);
  EXPECT_THROW(postproc::KindOfDrawingFile((folder / "FEHLT.DXF").string()), common::RunError);
}

// A file is judged as the start KindOfDrawing looks at tells, however far into it the first
// item, a DXF keyword line or a byte beyond text stands: the file's first few kilobytes decide
// only where they surely would.
TEST(DrawingKind, AFileIsJudgedByAllTheStartItNeeds) {
  const std::size_t start = postproc::DRAWING_START_BYTES;
  // Several texts put the deciding byte near or beyond 4096. 4095 blanks and a 7 fill exactly 4096
  // bytes with the item's line still open; 4094 blanks, a 7 and a line end fill the same length
  // with the line closed. In the two texts with 6000 letters y, the keyword or the byte 1 stands
  // at offset 6009.
  const std::string texts[] = {
      "  0\r\nSECTION\r\n" + std::string(start, ' '),
      std::string(5000, ' ') + "0\r\nSECTION\r\n",
      std::string(5000, 'x') + "\r\nSECTION\r\n",
      std::string(4096, 'x'),
      std::string(4095, ' ') + "7",
      std::string(4094, ' ') + "7\n",
      "Notiz\r\n" + std::string(6000, 'y') + "\r\nENTITIES\r\n",
      "Notiz\r\n" + std::string(6000, 'y') + "\r\n\x01",
      "Notiz\r\n" + std::string(start + 10, 'y'),
      "12,ab" + std::string(5000, '\n'),
      "\x1A"
      "0\r\n" +
          std::string(5000, '\n'),
      "\xEF\xBB\xBF" + std::string(5000, '\n') + "0\nEOF\n",
      "<svg" + std::string(5000, ' ') + "\n",
  };
  test_support::TempFolder folder("saw-kind-start");
  for (const std::string& text : texts) {
    folder.Write("T.DXF", text);
    // The expected answer is no literal but that of KindOfDrawing on the cut start. A text as long
    // as start or longer is passed as not whole: the first one has 14 bytes ahead of its blanks,
    // so its last 14 blanks are cut off.
    const postproc::DrawingKind expected =
        postproc::KindOfDrawing(text.substr(0, start), text.size() < start);
    const postproc::DrawingKind kind = postproc::KindOfDrawingFile((folder / "T.DXF").string());
    EXPECT_EQ(expected.form, kind.form) << text.substr(0, 20);
    EXPECT_EQ(expected.looksLike, kind.looksLike) << text.substr(0, 20);
  }
}

// Every drawing the repository ships or tests with is read as DXF, not refused.
TEST(DrawingKind, EveryDrawingOfTheRepositoryIsADxfDrawing) {
  int drawings = 0;
  for (const fs::path& root : {fs::path(SAW_SOURCE_DIR) / "examples", fs::path(SAW_FIXTURE_DIR)}) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
      std::string extension = entry.path().extension().string();
      // The step through unsigned char is needed because toupper is undefined for the negative
      // values a plain char beyond ASCII can have. In upper case, .dxf and .DXF both count.
      for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (extension != ".DXF") continue;
      ++drawings;
      const postproc::DrawingKind kind = postproc::KindOfDrawingFile(entry.path().string());
      EXPECT_NE(DrawingForm::None, kind.form) << entry.path() << ": " << kind.looksLike;
      // The file name tells the form: _bin. before the extension means binary. The comparison
      // works both ways, so a binary drawing without the mark fails just as a text drawing with it
      // does.
      const bool binary = entry.path().filename().string().find("_bin.") != std::string::npos;
      EXPECT_EQ(binary, kind.form == DrawingForm::Binary) << entry.path();
    }
  }
  // Guards the loop above: if a wrong folder or filter left no drawing to visit, the expectations
  // inside it would never run and the test would pass.
  EXPECT_GT(drawings, 100);
}

}  // namespace
