// The window's keyboard buffer: typed text becomes CP437 keys, at most 15 keys wait while
// nothing reads them, and a line being read takes every key.
#include <gtest/gtest.h>

#include "platform/graphics/key_queue.h"

namespace {

TEST(KeyQueue, TypedTextBecomesCp437Keys) {
  platform::KeyQueue keys;
  keys.PushText("a\xC3\xA4\xC3\x9F\xC2\xB0 ");  // a ä ß ° blank
  EXPECT_EQ(keys.Pop(), "a");
  EXPECT_EQ(keys.Pop(), "\x84");
  EXPECT_EQ(keys.Pop(), "\xE1");
  EXPECT_EQ(keys.Pop(), "\xF8");
  EXPECT_EQ(keys.Pop(), " ");
  EXPECT_EQ(keys.Pop(), "");
  keys.PushText("\xE2\x82\xAC");  // the euro sign has no CP437 form
  EXPECT_EQ(keys.Pop(), "?");
}

TEST(KeyQueue, HoldsFifteenKeysAsTheBiosBuffer) {
  platform::KeyQueue keys;
  for (int i = 0; i < 20; ++i) keys.Push(std::string(1, static_cast<char>('a' + i)));
  keys.Push(std::string("\0O", 2));
  EXPECT_EQ(keys.size(), platform::KeyQueue::CAPACITY);
  std::string order;
  while (!keys.empty()) order += keys.Pop();
  EXPECT_EQ(order, "abcdefghijklmno");
  keys.Push(std::string("\0O", 2));
  EXPECT_EQ(keys.Pop(), std::string("\0O", 2));
}

TEST(KeyQueue, ALineBeingReadKeepsEveryKey) {
  const std::string name = "GEHAEUSE_SEITENTEIL_LINKS_MIT_BOHRUNG_40";  // 40 characters
  platform::KeyQueue keys;
  keys.StartLine();
  keys.PushText(name);
  keys.Push("\r");
  keys.PushText("abcdefghijklmnopqrst");  // typed on after Enter
  std::string line;
  for (std::string key = keys.Pop(); key != "\r"; key = keys.Pop()) line += key;
  keys.EndLine();
  EXPECT_EQ(line, name);
  // What waits once the line is read is cut back as if nothing had read it, and the limit
  // holds again.
  EXPECT_EQ(keys.size(), platform::KeyQueue::CAPACITY);
  keys.Push("x");
  std::string order;
  while (!keys.empty()) order += keys.Pop();
  EXPECT_EQ(order, "abcdefghijklmno");
}

}  // namespace
