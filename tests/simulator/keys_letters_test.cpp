// The key letters behind "<" in texts 7, 13 and 23.
#include <gtest/gtest.h>

#include "simulator/start/key_letters.h"

namespace {

TEST(KeyLetters, MarkedLettersReplaceTheDefaults) {
  const struct {
    const char* text = "";
    const char* first = "";
    const char* second = "";
  } cases[] = {
      {"Programm eingeben", "L", "E"},  // no "<": both defaults
      {"<D>irectory", "D", "E"},        // one "<": the second keeps its default
      {"<l>ist  <q>uit", "L", "Q"},     // stored in upper case
      {"Liste <", "", "E"},             // "<" at the end: an empty key
      {"<L> Liste <", "L", ""},
      {"<<X", "<", "X"},                       // the next "<" is searched right behind
      {"a<b<c<d", "B", "C"},                   // only the first two marks count
      {"<\x84nderung <\x94", "\x84", "\x94"},  // no upper case beyond ASCII
  };
  for (const auto& c : cases) {
    std::string first = "L";
    std::string second = "E";
    simulator::TakeMarkedKeys(c.text, first, second);
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(second, c.second) << c.text;
  }
}

TEST(KeyLetters, TextsSevenThirteenAndTwentyThree) {
  simulator::Texts texts{};
  simulator::KeyLetters keys;
  keys.keyList = "stale";
  simulator::DeriveKeyLetters(texts, keys);
  EXPECT_EQ(keys.keyList, "L");
  EXPECT_EQ(keys.keyEnd, "E");
  EXPECT_EQ(keys.keyYes, "J");
  EXPECT_EQ(keys.keyNo, "N");
  EXPECT_EQ(keys.keyRepeat, "W");
  EXPECT_EQ(keys.keyQuit, "E");

  texts[7] = "Nummer  (<d>ir, <x>)";
  texts[13] = "Change? <Y>es";
  texts[23] = "<R>epeat <Q>uit";
  simulator::DeriveKeyLetters(texts, keys);
  EXPECT_EQ(keys.keyList, "D");
  EXPECT_EQ(keys.keyEnd, "X");
  EXPECT_EQ(keys.keyYes, "Y");
  EXPECT_EQ(keys.keyNo, "N");
  EXPECT_EQ(keys.keyRepeat, "R");
  EXPECT_EQ(keys.keyQuit, "Q");
}

}  // namespace
