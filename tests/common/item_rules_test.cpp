// Items against the free-format rules written out plainly, on random texts of short and long
// lines: most lines of a drawing are read as one item at once, the others by the rules.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/channels.h"

namespace common {
namespace {

struct Item {
  std::string text;
  int line = 0;
  bool operator==(const Item& other) const { return text == other.text && line == other.line; }
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The rules: a line ends at LF, a CR before it is dropped (a text without LF but with CR, as
// these short texts are, ends its lines at CR instead); in it, leading blanks are skipped;
// a quoted item runs to its closing quote and what follows up to the next comma is dropped;
// an unquoted item ends at a comma or the line end and loses its trailing blanks.
std::vector<Item> ItemsByTheRules(std::string_view text) {
  std::vector<Item> items;
  int lineNumber = 0;
  const char lineEnd = text.find('\n') == std::string_view::npos ? '\r' : '\n';
  while (!text.empty()) {
    const std::size_t feed = text.find(lineEnd);
    std::string_view line = text.substr(0, feed);
    text = feed == std::string_view::npos ? std::string_view() : text.substr(feed + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber;
    std::size_t at = 0;
    for (bool more = true; more;) {
      while (at < line.size() && IsBlank(line[at])) ++at;
      std::size_t next = std::string_view::npos;
      if (at < line.size() && line[at] == '"') {
        const std::size_t close = line.find('"', at + 1);
        items.push_back({std::string(line.substr(at + 1, close - at - 1)), lineNumber});
        if (close != std::string_view::npos) next = line.find(',', close + 1);
      } else {
        next = line.find(',', at);
        std::size_t last = std::min(next, line.size());
        while (last > at && IsBlank(line[last - 1])) --last;
        items.push_back({std::string(line.substr(at, last - at)), lineNumber});
      }
      more = next != std::string_view::npos;
      at = next + 1;
    }
  }
  return items;
}

std::vector<Item> ItemsRead(const std::string& text) {
  Channels channels;
  channels.OpenInputText(1, "T", text);
  std::vector<Item> items;
  while (!channels.AtEnd(1)) {
    std::string item(channels.ReadItemView(1));
    items.push_back({item, channels.LineNumber(1)});
  }
  return items;
}

TEST(ItemRules, RandomTexts) {
  std::mt19937 random(12);
  const std::string alphabet = "0123456789ABCXYZ.-  \t,,\"\r\n\n\n";
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const std::size_t length = random() % 200;
    for (std::size_t k = 0; k < length; ++k) {
      // Long plain runs too, around the span read at once.
      if (random() % 40 == 0) text += std::string(random() % 70, 'a');
      text += alphabet[random() % alphabet.size()];
    }
    ASSERT_EQ(ItemsByTheRules(text), ItemsRead(text)) << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace common
