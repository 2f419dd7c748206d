// The window's keyboard buffer: typed text becomes CP437 keys, at most 15 keys wait.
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

}  // namespace
