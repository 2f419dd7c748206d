// Letter commands of saw point texts, with the R switch that lasts from text to text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "postproc/nc/nc_program.h"
#include "tests/postproc/nc_test_rig.h"

namespace {

// The texts of one case go through the same writer state, so an R switched on by one text is still
// on when the next is handled.
struct LetterCase {
  const char* what = "";
  std::vector<std::string> texts;  // saw point texts in cutting order
  std::vector<std::string> blocks;
  bool rActiveAfter = false;
};

TEST(LetterCommands, TableOfTexts) {
  // A text without R switches an active R off, after its own letters are written; a text with R
  // leaves it on without a second block. With "1R" then "2AB" the blocks are R-ON, CMD-A, CMD-B,
  // R-OFF. The codes above 127 matter because they are negative where char is signed and would
  // index outside the command table if taken for letters.
  const LetterCase cases[] = {
      {"1R switches R on", {"1R"}, {"N10 R-ON"}, true},
      {"1r switches R on as 1R does", {"1r"}, {"N10 R-ON"}, true},
      {"1RR writes the switch-on text once", {"1RR"}, {"N10 R-ON"}, true},
      {"12 writes nothing", {"12"}, {}, false},
      {"the first character is never examined", {"HA"}, {"N10 CMD-A"}, false},
      {"other letters write each time they occur",
       {"3HaH"},
       {"N10 CMD-H", "N15 CMD-A", "N20 CMD-H"},
       false},
      {"R is written where it stands among the letters",
       {"1ARB"},
       {"N10 CMD-A", "N15 R-ON", "N20 CMD-B"},
       true},
      {"1 after R switches R off", {"1R", "1"}, {"N10 R-ON", "N15 R-OFF"}, false},
      {"1R after R writes nothing for R", {"1R", "1R"}, {"N10 R-ON"}, true},
      {"the off block follows the other letters",
       {"1R", "2AB"},
       {"N10 R-ON", "N15 CMD-A", "N20 CMD-B", "N25 R-OFF"},
       false},
      {"the halt's HH writes H once and switches R off",
       {"1R", "HH"},
       {"N10 R-ON", "N15 CMD-H", "N20 R-OFF"},
       false},
      {"HH without R writes H alone", {"HH"}, {"N10 CMD-H"}, false},
      {"digits, blanks, punctuation and codes above 127 write nothing",
       {"1 2-3.\x81\x8e\xe1"},
       {},
       false},
      {"an empty text writes nothing", {""}, {}, false},
  };
  for (const LetterCase& c : cases) {
    // Made once per case, outside the loop over the texts, or the R state would be lost between
    // them.
    nc_test::NcRig rig;
    rig.p.nc.blockNumber = 5;
    for (const std::string& text : c.texts) rig.WriteLetterCommands(text);
    EXPECT_EQ(c.blocks, rig.Lines()) << c.what;
    EXPECT_EQ(c.rActiveAfter, rig.p.nc.letterRActive) << c.what;
  }
}

// Slot 7 belongs to G, counting from A = 1. An empty command text does not suppress the block: the
// number is used up and written with its blank.
TEST(LetterCommands, EmptyCommandGivesNumberAndBlank) {
  nc_test::NcRig rig;
  rig.p.config.letterCommand[7] = "";
  rig.p.nc.blockNumber = 5;
  rig.WriteLetterCommands("1G");
  EXPECT_EQ(std::vector<std::string>{"N10 "}, rig.Lines());
}

}  // namespace
