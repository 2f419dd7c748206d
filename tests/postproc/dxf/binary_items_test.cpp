// Binary DXF read as the items of its text form: every value form, the same items and lines as
// the text twin ezdxf wrote beside it, a file cut anywhere, reading across the file's pieces.
#include "postproc/dxf/binary_items.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/cp437.h"
#include "common/run_error.h"
#include "postproc/dxf/dxf_number.h"
#include "postproc/dxf/group_reader.h"
#include "postproc/start/pravix_run.h"
#include "tests/postproc/dxf/binary_dxf_bytes.h"
#include "tests/postproc/reader_test_rig.h"

namespace {

namespace fs = std::filesystem;
using reader_test::BinaryDxf;
using reader_test::StopMessage;

// One item as a reader handed it out, with the line it would stand on in the text form; codes and
// values each count as one item and one line.
struct Item {
  std::string text;
  int line = 0;
};

// Reads until AtEnd() and copies each item into a string of its own. Line() tells of the item
// Next() returned last, so Next() has to come first. A stop raised by Next() passes through to the
// caller, which then gets no items.
std::vector<Item> AllItems(postproc::DxfItems& items) {
  std::vector<Item> all;
  while (!items.AtEnd()) {
    const std::string text(items.Next());
    all.push_back({text, items.Line()});
  }
  return all;
}

// A drawing's first pair, which tells one-byte from two-byte group codes, and one more.
BinaryDxf Opened(bool twoByteCodes) { return BinaryDxf(twoByteCodes).Text(0, "SECTION"); }

// One pair to read: the bytes hold the sentinel, the opening pair 0 SECTION and the pair under
// test, while code and value are the two items expected for that pair. The text in what only
// labels a failure.
struct ValueCase {
  const char* what = "";
  BinaryDxf bytes;
  std::string code;
  std::string value;
};

// Every case runs with both widths of group code, since the width changes the bytes before the
// value but must not change the items. Code 310, for example, is written as FF 36 01 with one-byte
// codes and as 36 01 with two-byte codes.
TEST(BinaryItems, EachValueFormReadsAsTheTextFormWritesIt) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const bool wide : {false, true}) {
    // The table is built anew for each width, because Opened(wide) fixes the width when the bytes
    // are written. Some values show that no byte is lost: -1099511627779 does not fit in 32 bits,
    // and 0xFF8000 is 255 * 65536 + 32768 = 16744448.
    const ValueCase cases[] = {
        {"a layer name", Opened(wide).Text(8, "KONTUR"), "8", "KONTUR"},
        {"blanks around a text are left off", Opened(wide).Text(1, "  1A \t"), "1", "1A"},
        {"a comma stays in its value", Opened(wide).Text(1, "a,b"), "1", "a,b"},
        {"an empty text", Opened(wide).Text(2, ""), "2", ""},
        {"a real", Opened(wide).Real(10, 12.5), "10", "12.5"},
        {"a whole real keeps its point", Opened(wide).Real(20, 100), "20", "100.0"},
        {"minus zero", Opened(wide).Real(42, -0.0), "42", "-0.0"},
        {"a tenth in its shortest form", Opened(wide).Real(40, 0.1), "40", "0.1"},
        {"a third to the last digit", Opened(wide).Real(41, 1.0 / 3), "41", "0.3333333333333333"},
        {"a small real", Opened(wide).Real(30, 1e-7), "30", "1e-07"},
        {"a large real", Opened(wide).Real(11, -1e300), "11", "-1e+300"},
        {"an infinity is beyond every range", Opened(wide).Real(10, inf), "10", "1e999"},
        {"so is no number", Opened(wide).Real(20, std::nan("")), "20", "1e999"},
        {"a negative infinity", Opened(wide).Real(10, -inf), "10", "-1e999"},
        {"an angle", Opened(wide).Real(50, 45), "50", "45.0"},
        {"an extrusion direction", Opened(wide).Real(230, -1), "230", "-1.0"},
        {"flags", Opened(wide).Integer16(70, 129), "70", "129"},
        {"a negative 16-bit number", Opened(wide).Integer16(62, -7), "62", "-7"},
        {"a vertex count", Opened(wide).Integer32(90, 2147483647), "90", "2147483647"},
        {"a 64-bit number", Opened(wide).Integer64(160, -1099511627779), "160", "-1099511627779"},
        {"a 16-bit number of 170..179", Opened(wide).Integer16(170, -2), "170", "-2"},
        {"a 16-bit number of 280..289", Opened(wide).Integer16(280, 7), "280", "7"},
        {"a flag of one byte", Opened(wide).Flag(290, 1), "290", "1"},
        {"a chunk in hexadecimal", Opened(wide).Chunk(310, {"\0\xAB\xFF", 3}), "310", "00ABFF"},
        {"an empty chunk", Opened(wide).Chunk(319, ""), "319", ""},
        {"a handle", Opened(wide).Text(330, "1F"), "330", "1F"},
        {"a line weight", Opened(wide).Integer16(370, -3), "370", "-3"},
        {"a true colour", Opened(wide).Integer32(420, 0xFF8000), "420", "16744448"},
        {"a 32-bit number of 440..459", Opened(wide).Integer32(450, -7), "450", "-7"},
        {"a real of 460..469", Opened(wide).Real(460, 0.25), "460", "0.25"},
        {"a code the reference leaves open is a text", Opened(wide).Text(82, "x"), "82", "x"},
        {"extended data: a text", Opened(wide).Text(1000, "REFPOS"), "1000", "REFPOS"},
        {"extended data: a chunk", Opened(wide).Chunk(1004, "\x01\x02"), "1004", "0102"},
        {"extended data: a real", Opened(wide).Real(1040, 1.5), "1040", "1.5"},
        {"extended data: a 16-bit number", Opened(wide).Integer16(1070, -32768), "1070", "-32768"},
        {"extended data: a 32-bit number", Opened(wide).Integer32(1071, -1), "1071", "-1"},
    };
    for (const ValueCase& c : cases) {
      postproc::BinaryItems items("TEIL.DXF", c.bytes.str());
      ASSERT_EQ("0", std::string(items.Next())) << c.what;
      ASSERT_EQ("SECTION", std::string(items.Next())) << c.what;
      EXPECT_EQ(c.code, std::string(items.Next())) << c.what << (wide ? " (R2000)" : " (R12)");
      EXPECT_EQ(3, items.Line()) << c.what;
      EXPECT_EQ(c.value, std::string(items.Next())) << c.what << (wide ? " (R2000)" : " (R12)");
      EXPECT_EQ(4, items.Line()) << c.what;
      // No EOF pair was written: data that runs out exactly between two pairs also counts as the
      // end. A value read with the wrong width would leave bytes over, or run short.
      EXPECT_TRUE(items.AtEnd()) << c.what;
    }
  }
}

// The text of a real reads back as the very double stored, whatever its digits.
TEST(BinaryItems, RealsReadBackExactly) {
  std::uint64_t state = 12345;
  for (int k = 0; k < 20000; ++k) {
    // A fixed start and unsigned arithmetic modulo 2^64 give the same 20000 bit patterns in each
    // run. Taken as the bits of a double, they spread over large and tiny exponents and both
    // signs.
    state = state * 6364136223846793005u + 1442695040888963407u;
    double value = 0;
    std::memcpy(&value, &state, sizeof value);
    // Infinities and NaN are written as 1e999 and cannot read back as themselves, and a NaN would
    // not even equal itself. Zero is left out too, as == does not see its sign; the table above
    // covers -0.0 by its text.
    if (!std::isfinite(value) || value == 0) continue;
    postproc::BinaryItems items("TEIL.DXF", Opened(true).Real(10, value).str());
    // Skips 0, SECTION and the code 10, so that the next item is the value.
    for (int skip = 0; skip < 3; ++skip) items.Next();
    const std::string text(items.Next());
    // Compared with ==, without a tolerance: a single digit too few in the text would show here.
    EXPECT_EQ(value, postproc::DxfNumber(text)) << text;
  }
}

TEST(BinaryItems, GroupsOfABinaryDrawingAndTheirPlaces) {
  BinaryDxf bytes = Opened(false).Text(2, "ENTITIES").Text(0, "LINE").Text(8, "KONTUR");
  postproc::BinaryItems items("TEIL.DXF", bytes.Real(10, 2.5).Integer16(62, 3).Eof().str());
  postproc::GroupReader groups(items);
  // Passes 0, SECTION, 2, ENTITIES and the 0 before LINE, which are items 1 to 5; the reader then
  // stands on the entity name.
  for (int k = 0; k < 5; ++k) groups.NextItem();
  EXPECT_EQ("LINE", std::string(groups.NextItem()));
  postproc::GroupPair pair;
  ASSERT_TRUE(groups.NextGroup(pair));
  EXPECT_EQ(8, pair.code);
  EXPECT_EQ("KONTUR", std::string(pair.value));
  ASSERT_TRUE(groups.NextGroup(pair));
  EXPECT_EQ(10, pair.code);
  EXPECT_EQ("2.5", std::string(pair.value));
  // The place is the line of the value read last: LINE is item 6, the pair 8 KONTUR takes 7 and 8,
  // and the pair 10 2.5 takes 9 and 10.
  EXPECT_EQ("TEIL.DXF, Zeile 10", groups.Place());
  ASSERT_TRUE(groups.NextGroup(pair));
  EXPECT_EQ(62, pair.code);
  EXPECT_FALSE(groups.NextGroup(pair));  // the 0 of ENDSEC
  // NextGroup() has already taken the 0 when it returns false, so the next item is the name that
  // follows it and not the 0 again.
  EXPECT_EQ("ENDSEC", std::string(groups.NextItem()));
}

TEST(BinaryItems, TheItemsEndWithThePairZeroEof) {
  postproc::BinaryItems items("TEIL.DXF", Opened(true).Eof().Raw("\x07 what follows").str());
  const std::vector<Item> all = AllItems(items);
  // Three pairs, 0 SECTION, 0 ENDSEC and 0 EOF, make six items. The bytes after EOF must neither
  // add an item nor be taken for a group code.
  ASSERT_EQ(6u, all.size());
  EXPECT_EQ("EOF", all.back().text);
  EXPECT_EQ(6, all.back().line);
  EXPECT_EQ("Eingabe nach Dateiende: TEIL.DXF", StopMessage([&] { items.Next(); }));
}

TEST(BinaryItems, AStringWithoutItsEndStops) {
  const std::string endless(postproc::BinaryItems::MAX_TEXT_LENGTH + 10, 'x');
  // Code 1 in two bytes, then more characters than a text may have and no closing zero. The data
  // goes on past the limit, so the stop must come from the length and not from the end of the
  // data.
  postproc::BinaryItems tooLong("TEIL.DXF", Opened(true).Raw({"\x01\0", 2}).Raw(endless).str());
  for (int k = 0; k < 3; ++k) tooLong.Next();
  EXPECT_EQ("Zeile 4 zu lang (mehr als 65536 Zeichen): TEIL.DXF",
            StopMessage([&] { tooLong.Next(); }));

  // The length 5 is given because the zero in the group code would otherwise end the literal after
  // one byte. The text abc has no closing zero, so it must stop as cut off instead of being
  // returned as abc.
  postproc::BinaryItems cut("TEIL.DXF", Opened(true).Raw({"\x01\0abc", 5}).str());
  for (int k = 0; k < 3; ++k) cut.Next();
  EXPECT_EQ("Eingabe nach Dateiende: TEIL.DXF", StopMessage([&] { cut.Next(); }));
}

// The items of every fixture twin, as ezdxf wrote it in text and in binary.
std::vector<fs::path> BinaryTwins() {
  std::vector<fs::path> twins;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(SAW_FIXTURE_DIR) / "binary")) {
    // The suffix has eight characters. The size is tested first, since size() - 8 would wrap round
    // for a shorter name and substr would throw.
    const std::string name = entry.path().filename().string();
    if (name.size() > 8 && name.substr(name.size() - 8) == "_bin.dxf") twins.push_back(entry);
  }
  return twins;
}

// The same text, the same text once converted from UTF-8 as the text twin was, or the same
// number written another way ("1e-07" where Python wrote "1e-07", "0.0001" for "1e-04").
bool SameValue(const std::string& text, const std::string& binary, bool textConverted) {
  if (text == binary) return true;
  if (textConverted && common::Utf8ToCp437(binary) == text) return true;
  // Only a value that starts like a number is compared as one, and the test for empty has to come
  // before binary[0]. So 0.0001 and 1e-04 match, while two different layer names do not.
  const bool number = !binary.empty() && std::strchr("-.0123456789", binary[0]) != nullptr;
  return number && postproc::DxfNumber(text) == postproc::DxfNumber(binary);
}

TEST(BinaryItems, TwinsYieldTheSameItemsOnTheSameLines) {
  const std::vector<fs::path> twins = BinaryTwins();
  // With no twins found, the loop below would check nothing and the test would pass.
  ASSERT_GE(twins.size(), 10u);
  for (const fs::path& binaryPath : twins) {
    std::string textPath = binaryPath.string();
    textPath.replace(textPath.size() - 8, 8, "_asc.dxf");
    common::Channels channels;
    channels.OpenInput(1, textPath);
    postproc::ChannelItems text(channels, 1);
    postproc::BinaryItems binary(binaryPath.string());
    const std::vector<Item> fromText = AllItems(text);
    const std::vector<Item> fromBinary = AllItems(binary);
    const std::string name = binaryPath.filename().string();
    // The loop indexes both lists by the same k, so unequal lengths must end the test here.
    ASSERT_EQ(fromText.size(), fromBinary.size()) << name;
    for (std::size_t k = 0; k < fromText.size(); ++k) {
      EXPECT_EQ(fromText[k].line, fromBinary[k].line) << name << " item " << k;
      EXPECT_TRUE(SameValue(fromText[k].text, fromBinary[k].text, text.ConvertsUtf8()))
          << name << ", Zeile " << fromText[k].line << ": '" << fromText[k].text << "' and '"
          << fromBinary[k].text << "'";
    }
  }
}

// Cut after any byte, a drawing gives the items before the cut and then ends, or stops with
// "Eingabe nach Dateiende" inside the pair that was cut.
TEST(BinaryItems, ADrawingCutAnywhereEndsCleanly) {
  for (const char* name : {"every_form_r12_bin.dxf", "every_form_r2000_bin.dxf"}) {
    const std::string whole = test_support::ReadFile(fs::path(SAW_FIXTURE_DIR) / "binary" / name);
    postproc::BinaryItems complete("TEIL.DXF", whole);
    const std::vector<Item> all = AllItems(complete);
    // Each cut is read again from the start, so the work grows with the square of the file's
    // length; above 8000 bytes only every third cut is tried.
    const std::size_t step = whole.size() > 8000 ? 3 : 1;
    // The shortest cut keeps the sentinel and two more bytes. For a first pair 0 SECTION these are
    // 00 00 with two-byte codes and 00 53 with one-byte codes, which tells the two apart.
    for (std::size_t size = postproc::BINARY_DXF_SENTINEL.size() + 2; size < whole.size();
         size += step) {
      postproc::BinaryItems items("TEIL.DXF", whole.substr(0, size));
      // Declared outside the lambda so that the count of items read is still known after a stop.
      std::size_t k = 0;
      const std::string stop = StopMessage([&] {
        for (; !items.AtEnd(); ++k) {
          const std::string item(items.Next());
          // Must come before all[k] is used. An ASSERT leaves only the lambda here, not the test.
          ASSERT_LT(k, all.size()) << name << " cut at " << size;
          ASSERT_EQ(all[k].text, item) << name << " cut at " << size;
        }
      });
      EXPECT_TRUE(stop.empty() || stop == "Eingabe nach Dateiende: TEIL.DXF")
          << name << " cut at " << size << ": " << stop;
      // Even the longest cut lacks the last byte of the file, so at least one item must be
      // missing.
      EXPECT_LT(k, all.size()) << name << " cut at " << size;
    }
  }
}

// A file longer than the pieces it is read in, with a text across the edge of two pieces.
TEST(BinaryItems, AFileIsReadPieceByPiece) {
  BinaryDxf bytes = Opened(true);
  // Each round writes 9 + 10 + 4 = 23 bytes, 138000 in all, and the differing lengths shift the
  // pairs against the edges of the pieces. The long text after them stays below the limit of 65536
  // characters.
  for (int k = 0; k < 6000; ++k) bytes.Text(8, "KONTUR").Real(10, k * 0.5).Integer16(70, 1);
  bytes.Text(1, std::string(60000, 'y')).Integer32(90, 7).Eof();
  test_support::TempFolder folder("saw-binary");
  folder.Write("TEIL.DXF", bytes.str());
  postproc::BinaryItems fromFile((folder / "TEIL.DXF").string());
  postproc::BinaryItems inMemory("TEIL.DXF", bytes.str());
  const std::vector<Item> read = AllItems(fromFile);
  const std::vector<Item> expected = AllItems(inMemory);
  ASSERT_EQ(expected.size(), read.size());
  // Two items of the opening pair, six for each of the 6000 rounds, and eight for the last four
  // pairs: the long text, the 90, ENDSEC and EOF.
  EXPECT_EQ(2 + 6 * 6000 + 8, static_cast<int>(read.size()));
  for (std::size_t k = 0; k < read.size(); ++k) {
    ASSERT_EQ(expected[k].text, read[k].text) << k;
    ASSERT_EQ(static_cast<int>(k) + 1, read[k].line) << k;
  }
  // Counted from the end: the last eight items begin with the code 1 of the long text, whose value
  // is thus seventh from the end. Before them stand 70 and 1, and before those the last real, 5999
  // * 0.5 = 2999.5.
  EXPECT_EQ("2999.5", read[read.size() - 11].text);
  EXPECT_EQ(std::string(60000, 'y'), read[read.size() - 7].text);
}

// Bytes changed at random: the whole reading takes what it can and ends, or stops with a
// message, never in another way (the sanitizer build watches the memory).
TEST(BinaryItems, DamagedDrawingsAreReadOrStop) {
  // The fixed seed and the plain use of % repeat the same damage in each run, so the name and
  // number in a failure message are enough to find the case again.
  std::mt19937 random(21);
  for (const char* name : {"every_form_r12_bin.dxf", "471_r12_bin.dxf", "0815_r2000_bin.dxf"}) {
    const std::string whole = test_support::ReadFile(fs::path(SAW_FIXTURE_DIR) / "binary" / name);
    for (int k = 0; k < 150; ++k) {
      std::string damaged = whole;
      const int changes = 1 + static_cast<int>(random() % 4);
      for (int c = 0; c < changes; ++c) {
        // The first 22 bytes are the sentinel and stay as they are; the damage falls on the pairs
        // after it.
        const std::size_t at = 22 + random() % (damaged.size() - 22);
        // A zero is chosen on purpose one time in four, as it ends a text early or alters a group
        // code; otherwise the low byte of a random number is taken.
        damaged[at] = static_cast<char>(random() % 4 == 0 ? 0 : random());
      }
      reader_test::ReaderRig rig;
      const reader_test::WorkFolder folder;
      folder.Write("TEIL.DXF", damaged);
      rig.p.dxfName = "TEIL.DXF";
      rig.channels.OpenInput(postproc::INPUT_CHANNEL, rig.p.dxfName);
      // Only RunError counts as an orderly stop. Another exception leaves the test body and is
      // reported by GoogleTest as a failure.
      try {
        postproc::ReadDrawing(rig.p, postproc::DrawingForm::Binary);
      } catch (const common::RunError& stop) {
        EXPECT_NE("", std::string(stop.what())) << name << " damage " << k;
      }
    }
  }
}

}  // namespace
