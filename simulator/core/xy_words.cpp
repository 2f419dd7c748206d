/*
 * Searches a line for a text and converts what stands directly behind its first occurrence, with
 * one range check for both number readers.
 */
#include "simulator/core/xy_words.h"

#include <string>

#include "common/leading_number.h"
#include "common/run_error.h"

namespace simulator {

namespace {

constexpr std::size_t SHOWN_NUMBER_LENGTH = 20;

}  // namespace

bool ContainsText(std::string_view line, std::string_view text) {
  return !text.empty() && line.find(text) != std::string_view::npos;
}

float NumberAfter(std::string_view line, std::string_view text) {
  float number = 0;
  TakeNumberAfter(line, text, number);
  return number;
}

bool TakeNumberAfter(std::string_view line, std::string_view text, float& word) {
  // find() would report an empty text at position 0, and the number at the start of the line would
  // be taken.
  if (text.empty()) return false;
  const std::size_t found = line.find(text);
  if (found == std::string_view::npos) return false;
  const std::size_t rest = found + text.size();
  const double number = common::LeadingNumber(line.substr(rest));
  // A word the single cannot hold: DOS stopped with an overflow where it stored it.
  if (!common::FitsSingle(number)) {
    // The message ends at the first character that cannot belong to a number: "X1E99 Y5" reports
    // "X1E99".
    const std::string shown(line.substr(rest, SHOWN_NUMBER_LENGTH));
    throw common::Overflow(std::string(text) +
                           shown.substr(0, shown.find_first_not_of("+-.0123456789DEde")));
  }
  // Assigned after the range check, so an overflow leaves the old value.
  word = static_cast<float>(number);
  return true;
}

}  // namespace simulator
