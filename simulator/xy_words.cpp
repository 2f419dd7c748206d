/*
 * Finds a word in a line and reads the number right behind its first occurrence; an empty word
 * counts as absent, and absence reads as 0.
 */
#include "simulator/xy_words.h"

#include <string_view>

#include "common/leading_number.h"

namespace simulator {

bool ContainsText(const std::string& line, const std::string& text) {
  return !text.empty() && line.find(text) != std::string::npos;
}

float NumberAfter(const std::string& line, const std::string& text) {
  if (!ContainsText(line, text)) return 0;
  const std::size_t rest = line.find(text) + text.size();
  return static_cast<float>(common::LeadingNumber(std::string_view(line).substr(rest)));
}

}  // namespace simulator
