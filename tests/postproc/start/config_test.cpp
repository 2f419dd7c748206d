// PRAVIX.CFG: positional lines, number columns, the two text sections, the letter table with
// its R switch, the values set after reading, and the errors of the file named with its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/cp437_text.h"
#include "postproc/start/pravix_config_reader.h"
#include "tests/postproc/reader_test_rig.h"

namespace {

using reader_test::ReaderRig;
using reader_test::StopMessage;

// A configuration in lines; `lines[i]` is line i + 1 of the file.
struct ConfigLines {
  // A test that changes a line uses its number less 1 as the index. Inserting or erasing lines
  // moves everything after them, the letter table included.
  std::vector<std::string> lines = {
      "0.5       Toleranz",  // 1
      "KONTUR",              // 2
      "SAEGE",               // 3
      "TURN",                // 4
      "RA",                  // 5
      "RB",                  // 6
      "C:\\DXF\\",           // 7
      "",                    // 8
      "540       Grenze",    // 9
      "JA, skalieren",       // 10
      "0.001     bulge",     // 11
      "5",                   // 12
      "30",                  // 13
      "20",                  // 14
      "1000      mm",        // 15
      "Block Starttext:",    // 16
      "START-1",             // 17
      "START-2",             // 18
      "Block End",           // 19
      "Block Endtext:",      // 20
      "END-1",               // 21
      "Block End",           // 22
  };
  ConfigLines() {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      lines.push_back(letter == 'R' ? "R R-OFF/R-ON" : std::string(1, letter) + " CMD-" + letter);
    }
  }
  // Lines end in CR LF, and the last one does too.
  std::string Text() const {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }
};

// Counted from 1 like the line numbers in the messages, so the index of a letter is this less 1
// plus its distance from A: 22 + 17 = 39 for R.
constexpr int FIRST_LETTER_LINE = 23;

// The text goes straight into the input channel, which spares the tests a file on disk. The name
// given here is the one that the error messages repeat.
void ReadConfig(ReaderRig& rig, const ConfigLines& config) {
  rig.channels.OpenInputText(postproc::INPUT_CHANNEL, "PRAVIX.CFG", config.Text());
  postproc::ReadOpenConfig(rig.p);
}

// Every line has a value of its own, so a reader that slips by one line is noticed. Start texts,
// end texts and letters are counted from 1.
TEST(ConfigTest, EveryLineInItsPlace) {
  ReaderRig rig;
  // The counter and the R flag are set to values that differ from the expected ones; otherwise the
  // checks at the end would pass without any reset.
  rig.p.store.pointCount = 3;  // counters are set to 0 after reading
  rig.p.nc.letterRActive = true;
  ReadConfig(rig, ConfigLines());
  const postproc::PravixConfig& c = rig.p.config;
  EXPECT_FLOAT_EQ(0.5f, c.sawPointTolerance);
  EXPECT_EQ("KONTUR", c.contourLayer);
  EXPECT_EQ("SAEGE", c.sawPointLayer);
  EXPECT_EQ("TURN", c.turnBlockWord);
  EXPECT_EQ("RA", c.turnAngleParameter);
  EXPECT_EQ("RB", c.blockNumberParameter);
  EXPECT_EQ("C:\\DXF\\", c.dxfPath);
  EXPECT_EQ("", c.outputTarget);
  EXPECT_FLOAT_EQ(540, c.rotationLimit);
  // The comma and the word behind it stay in the value: text lines are not split.
  EXPECT_EQ("JA, skalieren", c.scalingSwitch);
  EXPECT_FLOAT_EQ(0.001f, c.minBulge);
  EXPECT_FLOAT_EQ(5, c.inCutTurnLimit);
  EXPECT_FLOAT_EQ(30, c.shortCutTurnLimit);
  EXPECT_FLOAT_EQ(20, c.shortCutLength);
  EXPECT_FLOAT_EQ(1000, c.dxfUnitsPerMetre);
  ASSERT_EQ(2, c.startTextCount);
  EXPECT_EQ("START-1", c.startText[1]);
  EXPECT_EQ("START-2", c.startText[2]);
  ASSERT_EQ(1, c.endTextCount);
  EXPECT_EQ("END-1", c.endText[1]);
  EXPECT_EQ("CMD-A", c.letterCommand[1]);
  EXPECT_EQ("CMD-Q", c.letterCommand[17]);
  // R is the one letter with two commands: the part before the slash goes to a field of its own,
  // the part after it into the table like the other letters.
  EXPECT_EQ("R-ON", c.letterCommand[postproc::LETTER_R]);
  EXPECT_EQ("R-OFF", c.letterROffCommand);
  EXPECT_EQ("CMD-Z", c.letterCommand[26]);
  // Set after reading.
  EXPECT_FLOAT_EQ(1, rig.p.reader.settings.unitDivisor);
  EXPECT_EQ(0, rig.p.store.pointCount);
  EXPECT_FALSE(rig.p.nc.letterRActive);
  // Asking a closed channel for its end throws, which serves here as proof that the reader closed
  // it.
  EXPECT_ANY_THROW(rig.channels.AtEnd(postproc::INPUT_CHANNEL));  // channel 1 is closed
}

TEST(ConfigTest, NumbersComeFromTheFirstTenColumns) {
  struct Case {
    std::string line;
    float value = 0;
  };
  // A comment from column 11 on is never read, not even when it begins with digits (the
  // number rule skips blanks between digits).
  const Case cases[] = {{"2.5       123 mm", 2.5f},
                        {"   -4     Kommentar", -4},
                        {"", 0},
                        {"1234567890123", 1234567890.0f},
                        {"1.5E2", 150}};
  for (const Case& c : cases) {
    ConfigLines config;
    config.lines[8] = c.line;
    ReaderRig rig;
    ReadConfig(rig, config);
    EXPECT_FLOAT_EQ(c.value, rig.p.config.rotationLimit) << "'" << c.line << "'";
  }
}

// A number running straight into letters or a comma would be read as another number and change
// every move; such a line stops the run before any drawing is read.
TEST(ConfigTest, NumberLinesOfTypingErrorsAreRefused) {
  struct Case {
    int line = 0;
    std::string text;
    std::string message;
  };
  // The hint in brackets depends on what follows the digits: a comma gets the one about the
  // decimal point, letters the one about the blank before a comment, and a line without any digits
  // gets none. "1OOO" is a 1 followed by three letters O. The last case is a proper number and
  // fails only because a tolerance can't be negative.
  const Case cases[] = {
      {15, "1OOO      mm",
       "\"1OOO\" ist keine Zahl (ein Kommentar steht hinter einem Leerzeichen): PRAVIX.CFG, Zeile "
       "15"},
      {1, "0,5", "\"0,5\" ist keine Zahl (Dezimalpunkt statt Komma): PRAVIX.CFG, Zeile 1"},
      {14, "12mm",
       "\"12mm\" ist keine Zahl (ein Kommentar steht hinter einem Leerzeichen): PRAVIX.CFG, Zeile "
       "14"},
      {9, "abc", "\"abc\" ist keine Zahl: PRAVIX.CFG, Zeile 9"},
      {1, "-0.5      Toleranz",
       common::Cp437("Sägepunkt-Toleranz kleiner als 0: PRAVIX.CFG, Zeile 1")},
  };
  for (const Case& c : cases) {
    ConfigLines config;
    config.lines[c.line - 1] = c.text;
    ReaderRig rig;
    // StopMessage runs the reading and hands back the text of the stop, so a run that goes through
    // fails the comparison as well.
    EXPECT_EQ(c.message, StopMessage([&] { ReadConfig(rig, config); })) << c.text;
  }
}

// Blanks at both ends and the comma are part of the value, and an empty line is a valid empty
// text.
TEST(ConfigTest, TextLinesAreTakenWhole) {
  ConfigLines config;
  config.lines[3] = " TURN, 2 ";
  config.lines[4] = "";
  ReaderRig rig;
  ReadConfig(rig, config);
  EXPECT_EQ(" TURN, 2 ", rig.p.config.turnBlockWord);
  EXPECT_EQ("", rig.p.config.turnAngleParameter);
}

TEST(ConfigTest, SectionsMayBeMissing) {
  ConfigLines config;
  // Neither marker: lines 16 and 17 are skipped and the letters follow.
  config.lines.erase(config.lines.begin() + 16, config.lines.begin() + 19);  // START-1 .. End
  // These indices count in the list already shortened by three lines, so the two erasures can't
  // change places. Afterwards the marker lines are at 15 and 16 and letter A follows at once.
  config.lines.erase(config.lines.begin() + 17, config.lines.begin() + 19);  // END-1, End
  config.lines[15] = "kein Starttext";
  config.lines[16] = "kein Endtext";
  ReaderRig rig;
  ReadConfig(rig, config);
  EXPECT_EQ(0, rig.p.config.startTextCount);
  EXPECT_EQ(0, rig.p.config.endTextCount);
  EXPECT_EQ("CMD-A", rig.p.config.letterCommand[1]);
  EXPECT_EQ("R-ON", rig.p.config.letterCommand[postproc::LETTER_R]);
}

TEST(ConfigTest, LetterRSplitsAtItsFirstSlash) {
  struct Case {
    std::string line;
    std::string off;
    std::string on;
  };
  // Only the first slash divides, so "a/b/c" leaves "b/c" for the second part. Nothing is trimmed:
  // the blank after the slash in "M5/ M3 S1" stays. A lone slash gives two empty commands and is
  // no error.
  const Case cases[] = {{"R xx/yy", "xx", "yy"},
                        {"R a/b/c", "a", "b/c"},
                        {"R /", "", ""},
                        {"R M5/ M3 S1", "M5", " M3 S1"}};
  for (const Case& c : cases) {
    ConfigLines config;
    config.lines[FIRST_LETTER_LINE - 1 + 17] = c.line;
    ReaderRig rig;
    ReadConfig(rig, config);
    EXPECT_EQ(c.off, rig.p.config.letterROffCommand) << c.line;
    EXPECT_EQ(c.on, rig.p.config.letterCommand[postproc::LETTER_R]) << c.line;
  }
}

// The command begins at the third character, so two characters are the shortest valid line and
// leave nothing over; a line of one character is an error.
TEST(ConfigTest, LetterLineOfTwoCharactersGivesAnEmptyText) {
  ConfigLines config;
  config.lines[FIRST_LETTER_LINE - 1] = "A ";
  ReaderRig rig;
  ReadConfig(rig, config);
  EXPECT_EQ("", rig.p.config.letterCommand[1]);
}

// A marker with a trailing blank is no marker: its section's lines become the following
// lines of the format and the letter table shifts; here the R entry lands on the M line.
TEST(ConfigTest, MarkerWithTrailingBlankShiftsTheLetterTable) {
  ConfigLines config;
  config.lines[15] = "Block Starttext: ";
  ReaderRig rig;
  // What was read before the stop stays in the configuration, which lets the test look at the
  // shifted table afterwards.
  const std::string message = StopMessage([&] { ReadConfig(rig, config); });
  const postproc::PravixConfig& c = rig.p.config;
  EXPECT_EQ(0, c.startTextCount);
  EXPECT_EQ(0, c.endTextCount);            // START-1 was taken as the end-text marker
  EXPECT_EQ("ART-2", c.letterCommand[1]);  // the letter table starts at START-2
  EXPECT_EQ("ock End", c.letterCommand[2]);
  EXPECT_EQ("CMD-A", c.letterCommand[6]);
  EXPECT_EQ("Zeile des Buchstabens R ohne \"/\": PRAVIX.CFG, Zeile 35", message);
}

TEST(ConfigTest, ErrorsOfTheFileNameTheLine) {
  struct Case {
    const char* what = "";
    // A plain function pointer is enough because the lambdas capture nothing; each gets a fresh
    // configuration to spoil.
    void (*change)(ConfigLines&) = nullptr;
    std::string message;
  };
  const Case cases[] = {
      // clang-format off
      {"letter line of one character", [](ConfigLines& c) { c.lines[FIRST_LETTER_LINE - 1 + 2] = "C"; }, "Zeile des Buchstabens C zu kurz (mind. 2 Zeichen): PRAVIX.CFG, Zeile 25"},
      {"empty letter line", [](ConfigLines& c) { c.lines.back() = ""; }, "Zeile des Buchstabens Z zu kurz (mind. 2 Zeichen): PRAVIX.CFG, Zeile 48"},
      {"R line without slash", [](ConfigLines& c) { c.lines[FIRST_LETTER_LINE - 1 + 17] = "R R-OFF R-ON"; }, "Zeile des Buchstabens R ohne \"/\": PRAVIX.CFG, Zeile 40"},
      {"units of 0", [](ConfigLines& c) { c.lines[14] = "0         mm"; }, common::Cp437("Zeichnungseinheiten pro Meter nicht größer als 0: PRAVIX.CFG, Zeile 15")},
      {"negative units", [](ConfigLines& c) { c.lines[14] = "-1000"; }, common::Cp437("Zeichnungseinheiten pro Meter nicht größer als 0: PRAVIX.CFG, Zeile 15")},
      {"file ends before the last letter", [](ConfigLines& c) { c.lines.pop_back(); }, "Eingabe nach Dateiende: PRAVIX.CFG"},
      {"start text without Block End", [](ConfigLines& c) { c.lines.resize(18); }, "Eingabe nach Dateiende: PRAVIX.CFG"},
      {"file ends after the numbers", [](ConfigLines& c) { c.lines.resize(15); }, "Eingabe nach Dateiende: PRAVIX.CFG"},
      {"31 start text lines", [](ConfigLines& c) { c.lines.insert(c.lines.begin() + 16, 29, std::string("TEXT")); }, "Zu viele Zeilen im Starttext (max. 30): PRAVIX.CFG, Zeile 47"},
      // clang-format on
  };
  for (const Case& c : cases) {
    ConfigLines config;
    c.change(config);
    ReaderRig rig;
    EXPECT_EQ(c.message, StopMessage([&] { ReadConfig(rig, config); })) << c.what;
  }
}

// The counterpart of the 31 lines refused above: 28 and 2 just fill the limit. The new lines go in
// ahead of START-1, so START-2 has to turn up at place 30, which shows that the last place is
// usable.
TEST(ConfigTest, ThirtyStartTextLinesFit) {
  ConfigLines config;
  config.lines.insert(config.lines.begin() + 16, 28, std::string("TEXT"));
  ReaderRig rig;
  ReadConfig(rig, config);
  EXPECT_EQ(30, rig.p.config.startTextCount);
  EXPECT_EQ("START-2", rig.p.config.startText[30]);
}

TEST(ConfigTest, FoundInTheCurrentFolderWithoutRegardToCase) {
  // The folder is still empty at the first attempt, which gives the message, and has to exist
  // until the second attempt has read the file.
  reader_test::WorkFolder folder;
  ReaderRig rig;
  // The second line says where it was looked for and where a working one lies.
  EXPECT_EQ("Datei nicht gefunden: PRAVIX.CFG\nGesucht im Ordner " +
                std::filesystem::canonical(folder.path()).string() + "; Beispiele in " +
                SAW_SOURCE_DIR + "/examples",
            StopMessage([&] { postproc::ReadPravixConfig(rig.p); }));
  folder.Write("pravix.cfg", ConfigLines().Text());
  // The same rig is used again after the stop, so a failed search must leave the input channel fit
  // for another opening.
  postproc::ReadPravixConfig(rig.p);
  EXPECT_EQ("END-1", rig.p.config.endText[1]);
}

// The divisor is the units per metre divided by 1000: 1 gives 0.001, and the 1000 of a millimetre
// drawing gives 1.
TEST(ConfigTest, MetreDrawingsGetADivisorOfAThousandth) {
  ConfigLines config;
  config.lines[14] = "1";
  ReaderRig rig;
  ReadConfig(rig, config);
  EXPECT_FLOAT_EQ(0.001f, rig.p.reader.settings.unitDivisor);
}

}  // namespace
