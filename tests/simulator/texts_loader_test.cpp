// The texts file: the five-character prefix dropped, short lines leaving their entry, the 256
// entries; and the shipped German and English files with every text the simulator shows.
#include "simulator/start/texts_loader.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "common/channels.h"
#include "common/cp437_text.h"
#include "common/examples_folder.h"
#include "common/number_text.h"
#include "simulator/screens/startup_errors.h"
#include "simulator/start/key_letters.h"
#include "startup_fixture.h"

namespace {

using simulator::Texts;
using simulator_test::ConfigWith;
using simulator_test::CurrentFolder;
using simulator_test::StartupRig;

Texts LoadFromText(const std::string& text, Texts texts = Texts{}) {
  common::Channels files;
  files.OpenInputText(1, "telban.deu", text);
  simulator::LoadTextLines(texts, files, 1);
  return texts;
}

TEST(LoadTexts, PrefixDroppedShortLinesStoreNothing) {
  const Texts three = LoadFromText("0000 FGH\r\n1234\r\nxy\r\n");
  EXPECT_EQ(three[0], "FGH");
  EXPECT_EQ(three[1], "");
  EXPECT_EQ(three[2], "");

  Texts before{};
  before[1] = "kept";
  before[2] = "replaced";
  const Texts after = LoadFromText("0000 a\n12345\n0002 b\n", before);
  EXPECT_EQ(after[0], "a");
  EXPECT_EQ(after[1], "kept");  // five characters: the entry stays as it was
  EXPECT_EQ(after[2], "b");
  EXPECT_EQ(LoadFromText("0000   two blanks kept\n")[0], "  two blanks kept");
}

TEST(LoadTexts, LinesBeyondTheTableAreDropped) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + "\n";
  const Texts texts = LoadFromText(text);
  EXPECT_EQ(texts[0], "0");
  EXPECT_EQ(texts[255], "255");
}

TEST(LoadTexts, FileNameFromTheExtensionFoundWithoutRegardToCase) {
  CurrentFolder folder;
  folder.Write("TELBAN.ENG", "0000 Help\r\n");
  StartupRig rig;
  rig.telban.config.textsExtension = "eng";
  EXPECT_EQ(rig.EndStatusOf([&] { simulator::LoadTexts(rig.telban); }), -1);
  EXPECT_EQ(rig.telban.texts[0], "Help");
}

TEST(LoadTexts, AMissingFileIsNamedWithTheLineThatNamedIt) {
  CurrentFolder folder;
  StartupRig rig;
  rig.telban.config.textsExtension = "fra";
  EXPECT_EQ(rig.EndStatusOf([&] { simulator::LoadTexts(rig.telban, 31); }), 2);
  // The line, wrapped onto row 2, names the folder too; no error code behind it.
  EXPECT_EQ(rig.console.screen().RowText(1) + rig.Row(2),
            "Datei nicht gefunden: telban.fra (Name aus telban.cfg, Zeile 31; Ordner " +
                folder.dir().string() + ")");
  EXPECT_EQ(rig.Row(3), "Beispiele: " + common::ExamplesFolder());
  EXPECT_EQ(rig.Row(4), "Eine Taste beendet das Programm.");
  EXPECT_EQ(rig.console.screen().At(1, 1).colour, 4);
  EXPECT_EQ(rig.console.defaultedWaits(), 1);
}

// The indices the simulator shows (the others are loaded and never shown).
constexpr int USED_TEXTS[] = {0,  1,  2,  3,  4,  5,  6,  7,  9,  10, 11, 12, 13, 15, 16, 17,
                              18, 20, 21, 22, 23, 24, 25, 27, 28, 29, 31, 32, 33, 34, 35, 36};

// Filling a template with values that fit leaves no "#" and no "%".
bool FitsValues(const std::string& pattern, std::initializer_list<double> values) {
  const std::string filled = common::TemplateNumberText(pattern, values);
  return filled.find_first_of("#%") == std::string::npos;
}

// The fields of a template: runs of "#" with at most one "." among them.
int FieldCount(const std::string& pattern) {
  int fields = 0;
  std::size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] != '#') {
      ++i;
      continue;
    }
    ++fields;
    bool point = false;
    while (i < pattern.size() &&
           (pattern[i] == '#' ||
            (pattern[i] == '.' && !point && i + 1 < pattern.size() && pattern[i + 1] == '#'))) {
      point = point || pattern[i] == '.';
      ++i;
    }
  }
  return fields;
}

class ShippedTexts : public ::testing::TestWithParam<const char*> {
 protected:
  Texts Load() const {
    CurrentFolder folder;
    folder.CopyExample(std::string("telban.") + GetParam());
    StartupRig rig;
    rig.telban.config.textsExtension = GetParam();
    simulator::LoadTexts(rig.telban);
    return rig.telban.texts;
  }
};

TEST_P(ShippedTexts, FillEveryShownIndexWithinTheScreen) {
  const Texts texts = Load();
  for (int index : USED_TEXTS) {
    EXPECT_FALSE(texts[index].empty()) << index;
    EXPECT_LE(texts[index].size(), 79u) << index;
  }
  // Texts placed at a column must end before the screen edge.
  EXPECT_LE(19 + texts[13].size(), 79u);
  EXPECT_LE(19 + texts[31].size(), 80u);
  EXPECT_LT(texts[6].size(), 49u);   // the answer is read at row 10, column 50
  EXPECT_LE(texts[27].size(), 70u);  // the polar pass keeps columns 72 on for "SA%="
}

TEST_P(ShippedTexts, NumberTemplatesFitTheirValues) {
  const Texts texts = Load();
  EXPECT_EQ(FieldCount(texts[22]), 4);
  EXPECT_TRUE(FitsValues(texts[22], {1234567, 123456, 12345, 1234.567}));
  EXPECT_EQ(FieldCount(texts[35]), 5);
  EXPECT_TRUE(FitsValues(texts[35], {12345.67, -1234.56, 359.99, -359.99, -359.99}));
  EXPECT_EQ(FieldCount(texts[36]), 2);
  EXPECT_TRUE(FitsValues(texts[36], {1234.56, 1234.56}));
  // The end screen's title shows behind the width and height and before the prompt.
  const std::size_t titleStart = texts[34].find_first_not_of(' ');
  EXPECT_GT(titleStart, common::TemplateNumberText(texts[36], {1234.56, 1234.56}).size());
  EXPECT_LT(texts[34].size(), 80 - texts[23].size());
  EXPECT_EQ(texts[20].find_first_not_of(' '), titleStart);
}

TEST_P(ShippedTexts, CarryTheirKeyLetters) {
  const Texts texts = Load();
  simulator::KeyLetters keys;
  simulator::DeriveKeyLetters(texts, keys);
  const bool german = std::string(GetParam()) == "deu";
  EXPECT_EQ(keys.keyList, "L");
  EXPECT_EQ(keys.keyEnd, "E");
  EXPECT_EQ(keys.keyYes, german ? "J" : "Y");
  EXPECT_EQ(keys.keyNo, "N");
  EXPECT_EQ(keys.keyRepeat, german ? "W" : "R");
  EXPECT_EQ(keys.keyQuit, "E");
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedTexts, ::testing::Values("deu", "eng"));

TEST(ShippedTexts, GermanUmlautsArriveInCodePage437) {
  CurrentFolder folder;
  folder.CopyExample("telban.deu");
  StartupRig rig;
  rig.telban.config.textsExtension = "deu";
  simulator::LoadTexts(rig.telban);
  EXPECT_NE(rig.telban.texts[0].find(common::Cp437("für")), std::string::npos);
  EXPECT_NE(rig.telban.texts[13].find(common::Cp437("ändern")), std::string::npos);
}

}  // namespace
