#include "simulator/core/xy_words.h"

#include <string_view>

#include "common/leading_number.h"
#include "common/run_error.h"

namespace simulator {

namespace {

constexpr std::size_t SHOWN_NUMBER_LENGTH = 20;

}  // namespace

bool ContainsText(const std::string& line, const std::string& text) {
  return !text.empty() && line.find(text) != std::string::npos;
}

float NumberAfter(const std::string& line, const std::string& text) {
  if (!ContainsText(line, text)) return 0;
  const std::size_t rest = line.find(text) + text.size();
  const double number = common::LeadingNumber(std::string_view(line).substr(rest));
  // A word the single cannot hold: DOS stopped with an overflow where it stored it.
  if (!common::FitsSingle(number)) {
    const std::string shown = line.substr(rest, SHOWN_NUMBER_LENGTH);
    throw common::Overflow(text + shown.substr(0, shown.find_first_not_of("+-.0123456789DEde")));
  }
  return static_cast<float>(number);
}

}  // namespace simulator
