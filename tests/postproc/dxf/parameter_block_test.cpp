// The parameter block read from the keywords of a drawing.
#include "postproc/dxf/parameter_block.h"

#include <gtest/gtest.h>

#include <string>

#include "common/channels.h"
#include "common/file_words.h"
#include "common/line_reader.h"
#include "common/run_error.h"
#include "postproc/dxf/drawing_prescan.h"
#include "postproc/start/pravix_run.h"
#include "tests/postproc/dxf/binary_dxf_bytes.h"
#include "tests/postproc/reader_test_rig.h"

namespace {

// Keeps only the parameter block of the prescan, so the table below compares one string per
// drawing and says nothing of the header.
std::string BlockOf(const std::string& dxfText) {
  return reader_test::PrescanText(dxfText).parameterBlock;
}

// A keyword and its value as a CAD system writes them: the value six items on.
std::string Keyword(const std::string& name, const std::string& value) {
  // Every line ends in CR LF and the text begins with a group code, so blocks can be strung
  // together or set before other sections. Counting from the name, the items 0, TEXT, 8, PARAM and
  // 1 come first and the value is the sixth.
  return "1\r\n" + name + "\r\n0\r\nTEXT\r\n8\r\nPARAM\r\n1\r\n" + value + "\r\n";
}

struct ParameterCase {
  const char* what = "";
  std::string dxf;
  // The whole block expected, compared character by character, so spacing and the order of the
  // assignments count too.
  std::string block;
};

TEST(ParameterBlock, KeywordsGiveTheirAssignmentsInFileOrder) {
  // REFPOS and STAERKE are multiplied by 1000 (1.5 gives 1500, 0.03 gives 30), HAERTE is not. The
  // sign is dropped and a fraction is written without its leading zero, so -0.25 gives .25. N7 and
  // R42<>0 M17 frame the block even when no keyword is found. In the case of unexamined items,
  // HAERTE is the first item after REFPOS and 2.5 the sixth; taken as a keyword, HAERTE would add
  // an R41.
  const ParameterCase cases[] = {
      {"the example",
       "0\r\nSECTION\r\n" + Keyword("REFPOS", "1.5") + Keyword("STAERKE", "0.03") +
           Keyword("HAERTE", "3") + "0\r\nEOF\r\n",
       "N7 R39:=1500 R40:=30 R41:=3 R42<>0 M17"},
      {"no keyword", "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nEOF\r\n", "N7 R42<>0 M17"},
      {"empty file", "", "N7 R42<>0 M17"},
      {"REFPOS -2 is taken as its magnitude", Keyword("REFPOS", "-2") + "0\r\nEOF\r\n",
       "N7 R39:=2000 R42<>0 M17"},
      {"HAERTE is not scaled", Keyword("HAERTE", "-0.25") + "0\r\nEOF\r\n",
       "N7 R41:=.25 R42<>0 M17"},
      {"a keyword found twice assigns twice, in file order",
       Keyword("STAERKE", "0.02") + Keyword("REFPOS", "0.1") + Keyword("STAERKE", "0.04") +
           "0\r\nEOF\r\n",
       "N7 R40:=20 R39:=100 R40:=40 R42<>0 M17"},
      {"a value that is no number gives 0", Keyword("REFPOS", "abc") + "0\r\nEOF\r\n",
       "N7 R39:=0 R42<>0 M17"},
      {"the items after a keyword are not examined as keywords",
       "1\r\nREFPOS\r\nHAERTE\r\n0\r\n0\r\n0\r\n0\r\n2.5\r\n0\r\n0\r\n0\r\n0\r\n9\r\n",
       "N7 R39:=2500 R42<>0 M17"},
      {"a comma separates items on one line", "REFPOS,a,b,c,d,e,0.75\r\n",
       "N7 R39:=750 R42<>0 M17"},
      {"a keyword must match exactly", Keyword("REFPOS2", "1") + Keyword("haerte", "1"),
       "N7 R42<>0 M17"},
      {"a keyword with its value as the last item", "HAERTE\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n",
       "N7 R41:=6 R42<>0 M17"},
      {"a keyword among the last six items adds nothing",
       Keyword("HAERTE", "3") + "REFPOS\r\n1\r\n2\r\n3\r\n4\r\n5\r\n", "N7 R41:=3 R42<>0 M17"},
      {"a keyword as the very last item adds nothing", "0\r\nSTAERKE\r\n", "N7 R42<>0 M17"},
  };
  for (const ParameterCase& c : cases) {
    EXPECT_EQ(c.block, BlockOf(c.dxf)) << c.what;
  }
}

TEST(ParameterBlock, ReadsTheFileToItsEnd) {
  test_support::TempFolder folder("saw-parameters");
  // Four items follow the value of REFPOS. A prescan that stopped at the value or at BLOCKS would
  // leave some of them unread.
  folder.Write("TEIL.DXF", Keyword("REFPOS", "1") + "0\r\nBLOCKS\r\n0\r\nEOF\r\n");
  const std::string path = (folder / "TEIL.DXF").string();
  common::Channels channels;
  channels.OpenInput(1, path);
  postproc::ChannelItems items(channels, 1);
  postproc::PrescanDrawing(items, common::WordsInFile(path, postproc::PrescanWords()));
  EXPECT_TRUE(channels.AtEnd(1));
}

// The run's prescan of a text drawing reads it to its end without looking at its bytes first:
// it gives what the prescan its bytes ask for gives, a stop included, and no stop where that
// one had stopped reading before (a line too long by LF that its CRs cut short).
TEST(ParameterBlock, ReadingToTheEndGivesWhatTheBytesAskFor) {
  // The case that cuts this text at 40 characters ends just behind the A of AC1009: the lines
  // before it take 3 + 9 + 3 + 8 + 3 + 10 + 3 = 39 characters with their line ends.
  const std::string header =
      "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\nAC1009\r\n9\r\n$INSUNITS\r\n"
      "70\r\n4\r\n9\r\n$DWGCODEPAGE\r\n3\r\nANSI_1252\r\n0\r\nENDSEC\r\n";
  const std::string entities = "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
  // Longer than any line by its LFs, short by its CRs.
  std::string crCut;
  while (crCut.size() <= common::MAX_LINE_LENGTH) crCut += "999\r";
  // The only LF comes here, after more than MAX_LINE_LENGTH characters; between the CRs no piece
  // is longer than three.
  crCut += "\n";
  // One character over the limit, with no CR inside to shorten it.
  const std::string tooLong = std::string(common::MAX_LINE_LENGTH + 1, 'x') + "\r\n";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"no words", entities},
      {"keywords", Keyword("REFPOS", "1.5") + entities + Keyword("HAERTE", "3")},
      {"a header", header + entities},
      {"a header without its end", header.substr(0, header.rfind("0\r\nENDSEC")) + entities},
      {"UTF-8", entities + "0\r\nTEXT\r\n1\r\nH\xC3\xB6he\r\n"},
      {"CP437", entities + "0\r\nTEXT\r\n1\r\nH\x94he\r\n"},
      {"cut short by CRs, no words", entities + crCut + "0\r\nEOF\r\n"},
      {"cut short by CRs, a keyword", Keyword("REFPOS", "1") + crCut + "0\r\nEOF\r\n"},
      {"cut short by CRs after the header", header + crCut + entities},
      {"cut short by CRs in the header", header.substr(0, 40) + crCut + header + entities},
      {"cut short by CRs, beyond ASCII", entities + crCut + "H\xC3\xB6he\r\n"},
      {"too long, no words", entities + tooLong},
      {"a value the block cannot hold", Keyword("STAERKE", "1E40") + entities},
      {"a keyword behind Ctrl-Z", entities + "\x1A" + Keyword("REFPOS", "1")},
  };
  test_support::TempFolder folder("saw-prescan-end");
  for (const auto& c : cases) {
    folder.Write("TEIL.DXF", c.text);
    const std::string path = (folder / "TEIL.DXF").string();
    // Index 0 is the prescan chosen by the bytes, index 1 the one of the run. An empty string
    // means that the reading did not stop.
    std::string stops[2];
    postproc::DrawingPrescan prescans[2];
    const auto read = [&](int k, const auto& prescan) {
      try {
        // When the prescan throws, nothing is assigned and the entry keeps its defaults. Two
        // readings that both stop therefore agree in the fields below, and only their messages
        // tell them apart.
        prescans[k] = prescan(path);
      } catch (const common::RunError& error) {
        stops[k] = error.what();
      }
    };
    read(0, reader_test::PrescanFileByItsBytes);
    read(1, reader_test::PrescanFile);
    EXPECT_EQ(stops[0], stops[1]) << c.what;
    EXPECT_EQ(prescans[0].parameterBlock, prescans[1].parameterBlock) << c.what;
    const postproc::DrawingHeader& a = prescans[0].header;
    const postproc::DrawingHeader& b = prescans[1].header;
    EXPECT_EQ(a.acadVersion, b.acadVersion) << c.what;
    EXPECT_EQ(a.codePage, b.codePage) << c.what;
    EXPECT_EQ(a.insUnits, b.insUnits) << c.what;
    EXPECT_EQ(a.readAsCp437, b.readAsCp437) << c.what;
  }
  // The cases show what they are meant to.
  folder.Write("TEIL.DXF", entities + crCut + "0\r\nEOF\r\n");
  // Comparing two readings would also pass if both stopped, so these checks pin the outcomes
  // themselves. The same CR text is read through when no keyword is there and stops the run once
  // REFPOS stands before it.
  EXPECT_NO_THROW(reader_test::PrescanFile((folder / "TEIL.DXF").string()));
  folder.Write("TEIL.DXF", Keyword("REFPOS", "1") + crCut);
  EXPECT_THROW(reader_test::PrescanFile((folder / "TEIL.DXF").string()), common::RunError);
  folder.Write("TEIL.DXF", header + entities);
  // The 4 is the value under $INSUNITS, which shows that the header was really read.
  EXPECT_EQ(4, reader_test::PrescanFile((folder / "TEIL.DXF").string()).header.insUnits);
}

// A binary drawing's keywords and header are found in its bytes as they stand, past its
// Ctrl-Z and past the first piece of the file, and read from its items like a text's.
TEST(ParameterBlock, ABinaryDrawingGivesItsKeywordsAndHeader) {
  reader_test::BinaryDxf dxf(true);
  dxf.Text(0, "SECTION").Text(2, "HEADER").Text(9, "$INSUNITS").Integer16(70, 1);
  dxf.Text(0, "ENDSEC").Text(0, "SECTION").Text(2, "ENTITIES");
  // The names alone make 20000 x 10 = 200000 bytes, so the keywords written after the loop lie
  // beyond the 131072 bytes asked for below.
  for (int k = 0; k < 20000; ++k) dxf.Text(0, "POINT").Text(8, "PROBE");
  dxf.Text(0, "TEXT").Text(8, "PARAM").Text(1, "Parameter").Text(1001, "PRAVIX");
  // The group codes count as items here as well: after REFPOS come 1000, Referenzposition, 1000,
  // m, 1040 and then 1.5, again the sixth.
  dxf.Text(1000, "REFPOS").Text(1000, "Referenzposition").Text(1000, "m").Real(1040, 1.5);
  dxf.Text(1000, "HAERTE").Text(1000, "Haerte").Text(1000, "HRC").Real(1040, 3).Eof();
  ASSERT_GT(dxf.str().size(), 65536u * 2);
  reader_test::WorkFolder folder;
  folder.Write("TEIL.DXF", dxf.str());
  reader_test::ReaderRig rig;
  rig.p.dxfName = "TEIL.DXF";
  rig.channels.OpenInput(postproc::INPUT_CHANNEL, rig.p.dxfName);
  // This call takes the run instead of items and words, and leaves its results there: the block in
  // nc, the header in the reader's settings.
  postproc::PrescanDrawing(rig.p, postproc::DrawingForm::Binary);
  EXPECT_EQ("N7 R39:=1500 R41:=3 R42<>0 M17", rig.p.nc.parameterBlock);
  EXPECT_EQ(1, rig.p.reader.settings.header.insUnits);
  EXPECT_FALSE(rig.p.reader.settings.header.readAsCp437);
  const std::string notice = "Zeichnung in Zoll";
  // Only as many characters as the notice has are read from row 5, so text behind it would not
  // fail the test.
  EXPECT_EQ(notice, rig.Screen(5, 1, notice.size()));
}

}  // namespace
