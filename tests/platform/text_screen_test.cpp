/*
 * Checks the character grid that printing writes into: where the cursor goes, which colour a cell
 * takes, when the screen scrolls and which rows are reported as changed. Rows and columns count
 * from 1, and a default screen has 25 rows of 80 cells. The cursor and current colour carry over
 * from call to call, so the order of the calls in each test matters.
 */
#include "platform/console/text_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(TextScreenTest, PrintsAtTheCursorInTheColourSetBefore) {
  TextScreen screen;
  screen.Locate(3, 15);
  screen.SetColour(3);
  screen.Print("LOR");
  screen.SetColour(12);
  screen.Print("\x84");  // CP437 bytes are stored as they are
  // The row is always full width: 14 blanks, 4 characters and 62 blanks make 80.
  EXPECT_EQ(screen.RowText(3), std::string(14, ' ') + "LOR\x84" + std::string(62, ' '));
  EXPECT_EQ(screen.At(3, 17).colour, 3);
  EXPECT_EQ(screen.At(3, 18).colour, 12);
  EXPECT_EQ(screen.At(3, 19).colour, 7);  // untouched cells keep the colour of the last clear
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.cursorCol(), 19);
}

TEST(TextScreenTest, WrapsAtTheLastColumn) {
  TextScreen screen;
  screen.Locate(1, 79);
  screen.Print("abc");
  EXPECT_EQ(screen.At(1, 79).ch, 'a');
  EXPECT_EQ(screen.At(1, 80).ch, 'b');
  EXPECT_EQ(screen.At(2, 1).ch, 'c');
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorCol(), 2);
}

// Wrapping is put off until another character arrives. If it happened as soon as column 80 was
// filled, the line end would add a second advance and leave an empty row.
TEST(TextScreenTest, AFullRowFollowedByALineEndAdvancesOneRow) {
  TextScreen screen;
  screen.Print(std::string(80, 'x'));
  EXPECT_EQ(screen.cursorRow(), 1);  // the cursor waits behind the last column
  screen.NewLine();
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorCol(), 1);
  EXPECT_EQ(screen.RowText(2), std::string(80, ' '));
}

TEST(TextScreenTest, ScrollsUpWhenTextRunsPastTheLastRow) {
  TextScreen screen;
  screen.Print("top");
  screen.Locate(25, 1);
  screen.Print("bottom");
  screen.NewLine();
  EXPECT_EQ(screen.RowText(24).substr(0, 6), "bottom");
  EXPECT_EQ(screen.RowText(25), std::string(80, ' '));
  EXPECT_EQ(screen.RowText(1).substr(0, 3), "   ");  // "top" scrolled off
  EXPECT_EQ(screen.cursorRow(), 25);

  // 'x' and 'y' fill columns 79 and 80, and 'z' forces the scroll. "bottom" moves from row 24 to
  // 23, and 'z' lands at the start of the cleared row 25.
  screen.Locate(25, 79);
  screen.Print("xyz");  // wrapping on the last row scrolls too
  EXPECT_EQ(screen.RowText(24).substr(78), "xy");
  EXPECT_EQ(screen.RowText(25).substr(0, 2), "z ");
  EXPECT_EQ(screen.RowText(23).substr(0, 6), "bottom");
}

// Follows from the delayed wrap: the corner cell can be used without losing the top row.
TEST(TextScreenTest, WritingTheLastCellDoesNotScroll) {
  TextScreen screen;
  screen.Locate(25, 80);
  screen.Print("#");
  EXPECT_EQ(screen.At(25, 80).ch, '#');
  EXPECT_EQ(screen.RowText(24), std::string(80, ' '));
}

TEST(TextScreenTest, ColoursAreFiveBitsAndClearUsesTheCurrentOne) {
  TextScreen screen;
  // Only the low five bits are kept, so 33 = 32 + 1 becomes 1.
  const struct {
    int set;
    int kept;
  } cases[] = {{0, 0}, {7, 7}, {15, 15}, {20, 20}, {31, 31}, {33, 1}};
  for (const auto& c : cases) {
    screen.SetColour(c.set);
    EXPECT_EQ(screen.colour(), c.kept) << c.set;
  }
  screen.SetColour(4);
  screen.Print("abc");
  screen.Clear();
  EXPECT_EQ(screen.At(1, 1).ch, ' ');
  EXPECT_EQ(screen.At(1, 1).colour, 4);
  EXPECT_EQ(screen.At(25, 80).colour, 4);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorCol(), 1);
}

TEST(TextScreenTest, LocateAndAtStayOnTheScreen) {
  TextScreen screen;
  screen.Locate(0, 99);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorCol(), 80);
  screen.Locate(40, -3);
  EXPECT_EQ(screen.cursorRow(), 25);
  EXPECT_EQ(screen.cursorCol(), 1);
  // Comparing addresses shows that both calls reach the same cell, not just two equal blanks.
  EXPECT_EQ(&screen.At(99, 99), &screen.At(25, 80));
}

TEST(TextScreenTest, ResizeGivesTheGraphicsScreenItsThirtyRows) {
  TextScreen screen;
  screen.Print("old");
  // Resizing also clears the screen, which is why "old" is gone from row 1 below.
  screen.Resize(30, 80);
  EXPECT_EQ(screen.rows(), 30);
  screen.Locate(30, 1);
  screen.Print("row 30");
  EXPECT_EQ(screen.RowText(30).substr(0, 6), "row 30");
  EXPECT_EQ(screen.RowText(1).substr(0, 3), "   ");
}

TEST(TextScreenTest, DirtyRowsNameWhatChanged) {
  TextScreen screen;
  // A new screen reports every row, so a first draw covers it all. Taking the flags resets them,
  // and the second call finds none set.
  EXPECT_EQ(screen.TakeDirtyRows(), std::vector<bool>(25, true));
  EXPECT_EQ(screen.TakeDirtyRows(), std::vector<bool>(25, false));
  screen.Locate(5, 1);
  screen.Print("x");
  std::vector<bool> expected(25, false);
  // The flags count from 0, so row 5 is index 4.
  expected[4] = true;
  EXPECT_EQ(screen.TakeDirtyRows(), expected);
  screen.Locate(25, 1);
  screen.NewLine();  // a scroll moves every row
  EXPECT_EQ(screen.TakeDirtyRows(), std::vector<bool>(25, true));
}

}  // namespace
}  // namespace platform
