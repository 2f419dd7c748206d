// The drawing's own code page and units: header variables, texts in CP437 from every
// version, the units notice, the join tolerance on the command line, and SÄGE found with one
// PRAVIX.CFG in R12, R2000 and R2018 drawings.
#include "postproc/dxf/drawing_text.h"

#include <gtest/gtest.h>

#include <string>

#include "common/channels.h"
#include "common/cp437_text.h"
#include "postproc/dxf/drawing_header.h"
#include "postproc/dxf/units_notice.h"
#include "postproc/start/command_options.h"
#include "postproc/start/pravix_run.h"
#include "tests/postproc/reader_test_rig.h"

namespace {

using reader_test::ReaderRig;

postproc::DrawingHeader HeaderOf(const std::string& fixture) {
  return reader_test::PrescanFile(std::string(SAW_FIXTURE_DIR) + "/dxf/" + fixture).header;
}

TEST(DrawingTextTest, HeaderOfTheDrawings) {
  struct Case {
    const char* fixture = "";
    const char* version = "";
    const char* codePage = "";
    int units = 0;
    bool utf8 = false;
  };
  const Case cases[] = {
      {"saege_r12.dxf", "AC1009", "ANSI_1252", 0, false},
      {"saege_r2000.dxf", "AC1015", "ANSI_1252", 4, false},
      {"saege_r2018.dxf", "AC1032", "ANSI_1252", 4, true},
      {"units_inch.dxf", "AC1015", "ANSI_1252", 1, false},
  };
  for (const Case& c : cases) {
    const postproc::DrawingHeader h = HeaderOf(c.fixture);
    EXPECT_EQ(c.version, h.acadVersion) << c.fixture;
    EXPECT_EQ(c.codePage, h.codePage) << c.fixture;
    EXPECT_EQ(c.units, h.insUnits) << c.fixture;
    EXPECT_EQ(c.utf8, postproc::WritesUtf8(h)) << c.fixture;
  }
  // A drawing without a header: nothing is known, and the reading ends at the first ENDSEC.
  EXPECT_EQ("", reader_test::PrescanText("  0\nSECTION\n  2\nBLOCKS\n  0\nENDSEC\n  9\n$ACADVER\n"
                                         "  1\nAC1015\n")
                    .header.acadVersion);
}

TEST(DrawingTextTest, TextsInCodePage437) {
  struct Case {
    const char* version = "";
    const char* codePage = "";
    std::string text;
    std::string cp437;
  };
  const Case cases[] = {
      {"AC1009", "ANSI_1252", "S\xC4GE", "S\x8EGE"},
      {"AC1015", "ansi_1252", "Ma\xDF", "Ma\xE1"},
      {"AC1015", "ANSI_1250", "\x8A\xE8", "??"},  // Š and č have no CP437 form
      {"AC1015", "ANSI_1250", "\xC4\xF6", "\x8E\x94"},
      {"AC1009", "DOS850", "S\x8EGE", "S\x8EGE"},
      {"AC1009", "DOS437", "S\x8EGE", "S\x8EGE"},
      {"AC1018", "ANSI_1251", "\xC0", "?"},  // Cyrillic A: not in CP437
      {"AC1032", "ANSI_1252", "S\xC3\x84GE", "S\x8EGE"},
      {"AC1032", "ANSI_1252", "S\x8EGE", "S\x8EGE"},      // converted already when read
      {"AC1015", "ANSI_1252", "S\xC3\x84GE", "S\x8EGE"},  // UTF-8 whatever the header says
      {"AC1015", "ANSI_1252", "S\\U+00C4GE", "S\x8EGE"},
      {"AC1032", "", "\\U+00e4\\U+03A9\\U+00DF", "\x84\xEA\xE1"},
      {"AC1015", "ANSI_1252", "\\U+00C", "\\U+00C"},  // no escape without four digits
      {"AC1015", "KEINE", "S\xC4GE", "S\xC4GE"},      // a code page iconv does not know
      {"", "", "S\xC4GE", "S\xC4GE"},                 // no header: the bytes as they are
      {"AC1015", "ANSI_1252", "KONTUR", "KONTUR"},
  };
  for (const Case& c : cases) {
    postproc::DrawingHeader h;
    h.acadVersion = c.version;
    h.codePage = c.codePage;
    EXPECT_EQ(c.cp437, postproc::DrawingTextToCp437(h, c.text)) << c.version << " " << c.text;
  }
  EXPECT_EQ("CP1252", postproc::IconvCodePage("ANSI_1252"));
  EXPECT_EQ("CP850", postproc::IconvCodePage("dos850"));
  EXPECT_EQ("ISO-8859-2", postproc::IconvCodePage("ISO8859-2"));
}

TEST(DrawingTextTest, UnitsNotice) {
  struct Case {
    int insUnits = 0;
    float line15 = 0;
    std::string notice;
  };
  const Case cases[] = {
      {1, 1000,
       "Zeichnung in Zoll, PRAVIX.CFG Zeile 15 = 1000: Ma\xE1"
       "e als Millimeter gelesen"},
      {6, 1000,
       "Zeichnung in Meter, PRAVIX.CFG Zeile 15 = 1000: Ma\xE1"
       "e als Millimeter gelesen"},
      {4, 39.37f,
       "Zeichnung in Millimeter, PRAVIX.CFG Zeile 15 = 39.37: Ma\xE1"
       "e als Zoll gelesen"},
      {2, 100,
       "Zeichnung in Fu\xE1, PRAVIX.CFG Zeile 15 = 100: Ma\xE1"
       "e als Zentimeter gelesen"},
      {5, 500,
       "Zeichnung in Zentimeter, PRAVIX.CFG Zeile 15 = 500: Ma\xE1"
       "e als 1/500 Meter gelesen"},
      {4, 1000, ""},
      {1, 39.3701f, ""},
      {6, 1, ""},
      {0, 1000, ""},  // unitless
      {99, 1000, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.notice, postproc::UnitsNotice(c.insUnits, c.line15))
        << c.insUnits << " " << c.line15;
  }
}

TEST(DrawingTextTest, JoinToleranceOnTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    double tolerance = 0;
    std::string tail;
    std::string error;
  };
  const std::string bad = "Ung\x81ltige Verbindungstoleranz: ";
  const Case cases[] = {
      {{"471"}, 0.01, "471", ""},
      {{"--join-tolerance", "0.05", "471", "x"}, 0.05, "471 x", ""},
      {{"471", "--join-tolerance=0"}, 0, "471", ""},
      {{"--join-tolerance", "1e-3"}, 0.001, "", ""},
      {{"--join-tolerance", "-1"},
       0.01,
       "",
       bad + "-1 (--join-tolerance MM, eine Zahl ab 0 in mm)"},
      {{"--join-tolerance=0,05"},
       0.01,
       "",
       bad + "0,05 (--join-tolerance MM, eine Zahl ab 0 in mm)"},
      {{"--join-tolerance", "inf"},
       0.01,
       "",
       bad + "inf (--join-tolerance MM, eine Zahl ab 0 in mm)"},
      {{"--join-tolerance"},
       0.01,
       "",
       "--join-tolerance ohne Wert (in mm, z. B. --join-tolerance 0.05)"},
      {{"--", "--join-tolerance", "1"}, 0.01, "--join-tolerance 1", ""},
  };
  for (const Case& c : cases) {
    const postproc::CommandOptions options = postproc::ReadCommandOptions(c.args);
    EXPECT_DOUBLE_EQ(c.tolerance, options.joinTolerance) << c.args[0];
    EXPECT_EQ(c.tail, options.commandTail) << c.args[0];
    EXPECT_EQ(c.error, options.error) << c.args[0];
  }
  EXPECT_NE(std::string::npos, postproc::CommandOptionsHelp().find("--join-tolerance MM"));
}

// The R2000 drawing in UTF-8 under an ANSI_1252 header, without its comments, and with ASCII
// comments after its header that put its first byte beyond ASCII past the first 64 KiB of the
// file: it holds no parameter keyword, so only that byte makes the prescan read it whole and
// learn that it is UTF-8 before its texts are decoded.
std::string Utf8PastTheFirstPiece() {
  const std::string fixture = reader_test::FixtureBytes("saege_r2000_utf8.dxf");
  std::string dxf;
  bool headerEnded = false;
  for (std::size_t at = 0; at < fixture.size();) {
    const std::size_t codeEnd = fixture.find('\n', at);
    const std::size_t valueEnd = fixture.find('\n', codeEnd + 1);
    const std::string code = fixture.substr(at, codeEnd - at);
    const std::string value = fixture.substr(codeEnd + 1, valueEnd - codeEnd - 1);
    at = valueEnd + 1;
    if (code == "999") continue;
    dxf += code + "\n" + value + "\n";
    if (!headerEnded && value == "ENDSEC") {
      headerEnded = true;
      for (int k = 0; k < 2000; ++k) dxf += "999\n" + std::string(40, 'x') + "\n";
    }
  }
  return dxf;
}

// One PRAVIX.CFG, in CP437 or in UTF-8, finds the saw point layer SÄGE in every version, and
// in an R2000 drawing written in UTF-8 under an ANSI_1252 header, also where its first byte
// beyond ASCII comes late; the R2000 and R2018 drawings name millimetres, so no units notice
// shows.
TEST(DrawingTextTest, SaegeFoundInEveryVersion) {
  const std::string late = Utf8PastTheFirstPiece();
  ASSERT_GT(late.find_first_of("\xC3\xC4"), 65536u);
  ASSERT_EQ(std::string::npos, late.find("REFPOS"));
  for (const std::string& layer : {std::string("S\x8EGE"), std::string("S\xC3\x84GE")}) {
    for (const char* version : {"r12", "r2000", "r2018", "r2000_utf8", "r2000_utf8_late"}) {
      reader_test::WorkFolder folder;
      std::string config = reader_test::ExampleBytes("PRAVIX.CFG");
      config.replace(config.find("\r\nSAEGE\r\n"), 9, "\r\n" + layer + "\r\n");
      folder.Write("PRAVIX.CFG", config);
      folder.Write("7.DXF",
                   std::string(version) == "r2000_utf8_late"
                       ? late
                       : reader_test::FixtureBytes(std::string("saege_") + version + ".dxf"));
      ReaderRig rig;
      EXPECT_EQ(postproc::RunOutcome::ProgramWritten, postproc::RunPravix(rig.p, "7 "))
          << version << " " << layer;
      EXPECT_EQ(3, rig.p.store.sawPointCount) << version;
      EXPECT_NE(std::string::npos, folder.Read("7.CNC").find(" G1 ")) << version;
      EXPECT_EQ(std::string(80, ' '), rig.Screen(5, 1, 80)) << version;
    }
  }
}

TEST(DrawingTextTest, UnitsNoticeRowOfTheRun) {
  reader_test::WorkFolder folder;
  folder.Write("PRAVIX.CFG", reader_test::ExampleBytes("PRAVIX.CFG"));
  folder.Write("7.DXF", reader_test::FixtureBytes("units_inch.dxf"));
  ReaderRig rig;
  EXPECT_EQ(postproc::RunOutcome::ProgramWritten, postproc::RunPravix(rig.p, "7 "));
  const std::string notice =
      common::Cp437("Zeichnung in Zoll, PRAVIX.CFG Zeile 15 = 1000: Maße als Millimeter gelesen");
  EXPECT_EQ(notice, rig.Screen(5, 1, notice.size()));
}

}  // namespace
