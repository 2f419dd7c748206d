/*
 * Feeds raw terminal bytes to DecodeTerminalKey and checks its two results together: the returned
 * count of bytes used up from the front, and the key written to the second argument. A count above
 * zero with an empty key means that input was dropped. Zero means the bytes are only the start of
 * a sequence and more must arrive.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/console/terminal_console.h"

namespace platform {
namespace {

// The NUL comes from the count constructor because a string built from a literal would end at it.
// Extended(72) is the two bytes 00 48.
std::string Extended(int code) { return std::string(1, '\0') + static_cast<char>(code); }

std::string Visible(const std::string& bytes) {
  std::string text;
  // Unsigned, since a negative char such as 0x84 would be widened to ffffff84 and cut off by the
  // small buffer.
  for (unsigned char ch : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x ", ch);
    text += hex;
  }
  return text;
}

struct KeyCase {
  const char* name;
  std::string bytes;
  std::string key;
  // Counts only the bytes of the first key: "\x1b[Fxy" has five bytes but uses 3, so "xy" stays
  // for the next call.
  std::size_t used;
};

TEST(DecodeTerminalKeyTest, TurnsTerminalBytesIntoPcKeys) {
  const KeyCase cases[] = {
      {"End, xterm", "\x1b[F", KEY_END, 3},
      {"End, application mode", "\x1bOF", KEY_END, 3},
      {"End, VT220", "\x1b[4~", KEY_END, 4},
      {"End, rxvt", "\x1b[8~", KEY_END, 4},
      {"Shift+End", "\x1b[1;2F", KEY_END, 6},
      {"End, then more keys", "\x1b[Fxy", KEY_END, 3},
      {"Home", "\x1b[H", Extended(71), 3},
      {"Home, VT220", "\x1b[1~", Extended(71), 4},
      {"up", "\x1b[A", Extended(72), 3},
      {"up, application mode", "\x1bOA", Extended(72), 3},
      {"down", "\x1b[B", Extended(80), 3},
      {"right", "\x1b[C", Extended(77), 3},
      {"left", "\x1b[D", Extended(75), 3},
      {"page up", "\x1b[5~", Extended(73), 4},
      {"page down", "\x1b[6~", Extended(81), 4},
      {"insert", "\x1b[2~", Extended(82), 4},
      {"delete", "\x1b[3~", Extended(83), 4},
      {"F1", "\x1bOP", Extended(59), 3},
      {"F1, Linux console", "\x1b[[A", Extended(59), 4},
      {"F5", "\x1b[15~", Extended(63), 5},
      {"F6", "\x1b[17~", Extended(64), 5},
      {"F10", "\x1b[21~", Extended(68), 5},
      {"Escape before a letter (Alt+x)", "\x1bx", KEY_ESCAPE, 1},
      {"Escape twice", "\x1b\x1b", KEY_ESCAPE, 1},
      {"Enter", "\r", KEY_ENTER, 1},
      {"line feed", "\n", KEY_ENTER, 1},
      {"CR LF is one Enter", "\r\n", KEY_ENTER, 2},
      {"keypad Enter", "\x1bOM", KEY_ENTER, 3},
      {"Backspace", "\x7f", "\b", 1},
      {"Ctrl+H", "\b", "\b", 1},
      {"blank", " ", " ", 1},
      {"letter", "ab", "a", 1},
      {"umlaut in UTF-8", "\xc3\xa4", "\x84", 2},
      {"sharp s in UTF-8", "\xc3\x9f", "\xe1", 2},
      {"no CP437 form", "\xe2\x82\xac", "?", 3},
      {"NUL is Ctrl+@, not half a key", std::string(1, '\0'), Extended(3), 1},
      {"unknown sequence is dropped whole", "\x1b[99~", "", 5},
      {"sequence broken off by another", "\x1b[1\x1b[F", "", 3},
      {"stray continuation byte", "\x80z", "", 1},
      {"UTF-8 broken off", "\xc3z", "", 1},
  };
  for (const KeyCase& c : cases) {
    // Preset so that a call which never writes the key fails, even where an empty key is expected.
    std::string key = "unchanged";
    EXPECT_EQ(DecodeTerminalKey(c.bytes, key), c.used) << c.name;
    EXPECT_EQ(key, c.key) << c.name << ": " << Visible(key);
  }
}

TEST(DecodeTerminalKeyTest, AsksForMoreWhenASequenceIsIncomplete) {
  // A lone Escape byte belongs here because it may still begin a sequence; only a following byte
  // such as 'x' settles it as KEY_ESCAPE.
  const char* const cases[] = {"",      "\x1b",   "\x1b[", "\x1b[4",  "\x1b[1;",
                               "\x1bO", "\x1b[[", "\xc3",  "\xe2\x82"};
  for (const char* bytes : cases) {
    std::string key = "unchanged";
    EXPECT_EQ(DecodeTerminalKey(bytes, key), 0u) << Visible(bytes);
    EXPECT_EQ(key, "") << Visible(bytes);
  }
}

TEST(DecodeTerminalKeyTest, AnEndlessSequenceIsNotWaitedFor) {
  std::string key;
  // 42 bytes with no final byte. Returning zero here would make a reader wait forever; how many
  // bytes are dropped is left open.
  const std::string bytes = "\x1b[" + std::string(40, '1');
  EXPECT_GT(DecodeTerminalKey(bytes, key), 0u);
  EXPECT_EQ(key, "");
}

}  // namespace
}  // namespace platform
