/*
 * Finds words in a program line by plain text search and reads the numbers behind them. FindText
 * does the searching for the other functions except FindMoveWords, which looks for its three words
 * in a single scan.
 */
#include "simulator/core/xy_words.h"

#include <cstring>
#include <string>

#include "common/leading_number.h"
#include "common/run_error.h"

namespace simulator {

namespace {

constexpr std::size_t SHOWN_NUMBER_LENGTH = 20;

}  // namespace

std::size_t FindText(std::string_view line, std::string_view text) {
  // An empty word is never found, and the size test keeps the subtraction below from wrapping.
  if (text.empty() || text.size() > line.size()) return std::string_view::npos;
  // The words are short: the first byte found by memchr, the rest compared in place.
  const char* const start = line.data();
  const char* const last = start + (line.size() - text.size());  // the last place it fits
  const char first = text[0];
  for (const char* at = start; at <= last; ++at) {
    // The count includes the last fitting place: "X5" in "G1X5" gives last = start + 2, so three
    // bytes are searched.
    at = static_cast<const char*>(std::memchr(at, first, static_cast<std::size_t>(last - at) + 1));
    if (at == nullptr) break;
    std::size_t i = 1;
    while (i < text.size() && at[i] == text[i]) ++i;
    if (i == text.size()) return static_cast<std::size_t>(at - start);
  }
  return std::string_view::npos;
}

bool ContainsText(std::string_view line, std::string_view text) {
  return FindText(line, text) != std::string_view::npos;
}

MoveWords FindMoveWords(std::string_view line) {
  MoveWords words;
  const char* const end = line.data() + line.size();
  for (const char* at = line.data(); at + 1 < end; ++at) {
    // The line's final byte is left out so that at[1] stays inside it. One line can set several
    // flags.
    at = static_cast<const char*>(std::memchr(at, 'G', static_cast<std::size_t>(end - 1 - at)));
    if (at == nullptr) break;
    if (at[1] == '1') words.g1 = true;
    if (at[1] == '2') words.g2 = true;
    if (at[1] == '3') words.g3 = true;
  }
  return words;
}

// Gives 0 for an absent word as well as for a written 0; TakeNumberAfter tells them apart.
float NumberAfter(std::string_view line, std::string_view text) {
  float number = 0;
  TakeNumberAfter(line, text, number);
  return number;
}

// Leaves word untouched when the text is absent or the number does not fit, so a caller's earlier
// value survives.
bool TakeNumberAfter(std::string_view line, std::string_view text, float& word) {
  const std::size_t found = FindText(line, text);
  if (found == std::string_view::npos) return false;
  const std::size_t rest = found + text.size();
  const double number = common::LeadingNumber(line.substr(rest));
  // A word the single cannot hold: DOS stopped with an overflow where it stored it.
  if (!common::FitsSingle(number)) {
    const std::string shown(line.substr(rest, SHOWN_NUMBER_LENGTH));
    // Cuts at the first character that cannot belong to a number: "X" before "1E99Y5" is reported
    // as "X1E99".
    throw common::Overflow(std::string(text) +
                           shown.substr(0, shown.find_first_not_of("+-.0123456789DEde")));
  }
  word = static_cast<float>(number);
  return true;
}

}  // namespace simulator
