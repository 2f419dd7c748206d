// The render mode's console: the script, the waits that take Enter when it is exhausted, the
// typed lines that end the run when it has none, and the transcript of every screen.
#include "platform/graphics/render_console.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using platform::KEY_END;
using platform::KEY_ENTER;
using platform::KEY_ESCAPE;
using platform::RenderConsole;
using platform::RenderScript;
using platform::RenderScriptError;

// Names are matched without regard to case, and an empty name counts as Enter. An unknown name
// such as "Escap" gives an empty string, which no real key has, so a caller can tell it from a
// key.
TEST(RenderScript, KeyNames) {
  const struct {
    const char* name = "";
    // A std::string, not a char pointer: the function and cursor keys begin with a NUL byte, so
    // their length of 2 has to be given or the key would compare as empty.
    std::string key;
  } cases[] = {
      {"Enter", KEY_ENTER},
      {"", KEY_ENTER},
      {"ESCAPE", KEY_ESCAPE},
      {"esc", KEY_ESCAPE},
      {"Space", " "},
      {"End", KEY_END},
      {"F1", std::string("\0;", 2)},
      {"F10", std::string("\0D", 2)},
      {"Up", std::string("\0H", 2)},
      {"PgDn", std::string("\0Q", 2)},
      {"Backspace", "\b"},
      {"w", "w"},
      {"<", "<"},
      {"Escap", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::KeyOfName(c.name), c.key) << c.name;
}

TEST(RenderScript, EntriesKeepTheirLinesCommentsAreSkipped) {
  RenderScript script("s.txt", "# answers\r\n471\n\n!Escape\n!\n\xC3\xA4\n");
  ASSERT_FALSE(script.empty());
  EXPECT_EQ(script.Take().text, "471");
  const platform::ScriptEntry empty = script.Take();
  EXPECT_EQ(empty.text, "");
  EXPECT_EQ(empty.line, 3);
  EXPECT_TRUE(script.nextIsPressed());
  EXPECT_EQ(script.Take().text, "Escape");
  // With no name after it, the mark is plain text and not a key pressed ahead.
  const platform::ScriptEntry bang = script.Take();
  EXPECT_FALSE(bang.pressed);
  EXPECT_EQ(bang.text, "!");
  EXPECT_EQ(script.Take().text, "\x84");  // UTF-8 ä becomes CP437
  EXPECT_TRUE(script.empty());
}

// Polls between blocks, with nothing shown in between as when the status rows stay blank,
// leave a plain entry for the next wait; only an entry pressed ahead reaches a poll.
TEST(RenderConsole, PollsFindOnlyKeysPressedAheadAndWaitsTakeTheRest) {
  std::ostringstream out;
  RenderConsole console(RenderScript("keys", "W\n!Escape\nSpace\n"), out);
  console.Print("a");
  for (int poll = 0; poll < 5; ++poll) EXPECT_EQ(console.PollKey(), "") << poll;
  EXPECT_EQ(console.WaitKey(), "W");
  EXPECT_EQ(console.PollKey(), KEY_ESCAPE);  // pressed ahead: found at once
  // "Space" is a plain entry, so this poll must leave it for the wait below.
  EXPECT_EQ(console.PollKey(), "");
  EXPECT_EQ(console.WaitKey(), " ");
  // The script is used up here. Only this wait took Enter by default, so the count is 1 although
  // three waits were made.
  EXPECT_EQ(console.WaitKey(), KEY_ENTER);
  EXPECT_EQ(console.defaultedWaits(), 1);
}

TEST(RenderConsole, WithoutAScriptPollsFindNoKeyAndWaitsTakeEnter) {
  std::ostringstream out;
  RenderConsole console(RenderScript{}, out);
  for (int poll = 0; poll < 5; ++poll) EXPECT_EQ(console.PollKey(), "") << poll;
  EXPECT_EQ(console.WaitKey(), KEY_ENTER);
  EXPECT_EQ(console.defaultedWaits(), 1);
}

TEST(RenderConsole, TypedLinesAreEchoedAtTheCursor) {
  std::ostringstream out;
  RenderConsole console(RenderScript("answers", "471\n"), out);
  console.Locate(10, 50);
  EXPECT_EQ(console.ReadLine(), "471");
  // Columns count from 1 but the row's string from 0, so column 50 is offset 49. The fourth
  // character checks that a blank follows the answer.
  EXPECT_EQ(console.screen().RowText(10).substr(49, 4), "471 ");
  EXPECT_EQ(console.screen().cursorRow(), 11);
  EXPECT_EQ(console.screen().cursorCol(), 1);
}

TEST(RenderConsole, AQuestionWithoutAnswerEndsTheRunWithTheQuestion) {
  std::ostringstream out;
  RenderConsole console(RenderScript{}, out);
  // The question starts in column 1 and the cursor then moves to column 50; the message has to
  // give the cursor's place and also the text of that row.
  console.Locate(10, 1);
  console.Print("Letztes NC-Programm:");
  console.Locate(10, 50);
  try {
    console.ReadLine();
    FAIL() << "no error";
  } catch (const RenderScriptError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("Zeile 10, Spalte 50"), std::string::npos) << message;
    EXPECT_NE(message.find("Letztes NC-Programm:"), std::string::npos) << message;
    EXPECT_NE(message.find("--script"), std::string::npos) << message;
  }
}

TEST(RenderConsole, AMisspeltKeyNamesItsLine) {
  std::ostringstream out;
  RenderConsole console(RenderScript("run.txt", "Enter\nEscpe\n"), out);
  // Building the console and taking the first entry succeed: a misspelt name is reported only when
  // a wait reaches it.
  EXPECT_EQ(console.WaitKey(), KEY_ENTER);
  try {
    console.WaitKey();
    FAIL() << "no error";
  } catch (const RenderScriptError& error) {
    EXPECT_STREQ(error.what(), "Unbekannte Taste im Skript run.txt, Zeile 2: Escpe");
  }
}

TEST(RenderConsole, AWaitThatEnterNeverEndsDoesNotHang) {
  std::ostringstream out;
  RenderConsole console(RenderScript{}, out);
  // The loop has no exit of its own, so only the console's exception ends it.
  EXPECT_THROW(
      {
        while (true) console.WaitKey();
      },
      RenderScriptError);
}

TEST(RenderConsole, EachScreenIsWrittenAsItIsLeftAndTheLastAtTheEnd) {
  std::ostringstream out;
  RenderConsole console(RenderScript{}, out);
  console.Print("first \x84", true);
  console.Print("  second");
  console.Clear();
  console.Clear();  // an empty screen is not written
  console.ShowGraphicsScreen();
  console.Locate(30, 1);
  console.Print("last");
  console.Finish("");
  // Blank rows below the last text are left out, and an empty line separates the two screens. In
  // the second, "last" stands in row 30, so 29 empty rows come before it.
  std::string expected = "first \xC3\xA4\n  second\n\n";
  expected += std::string(29, '\n') + "last\n";
  EXPECT_EQ(out.str(), expected);
}

TEST(RenderConsole, SoundsAndPausesTakeNoTime) {
  std::ostringstream out;
  RenderConsole console(RenderScript{}, out);
  console.Beep();
  console.Tone(3000, 0.1);
  console.Pause(10);
  console.Delay(1e6);
  // Fatal on a mismatch, because the lines below index both entries.
  ASSERT_EQ(console.sounds().size(), 2u);
  EXPECT_TRUE(console.sounds()[0].beep);
  EXPECT_EQ(console.sounds()[1].hz, 3000);
  // Only Pause adds to this sum; the tone's 0.1 and the huge Delay leave it at 10.
  EXPECT_EQ(console.pausedSeconds(), 10);
}

}  // namespace
