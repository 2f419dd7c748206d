#pragma once
// Finding a fixed text anywhere in an NC line and reading the number behind it. The reader does
// not split a line into words, so block numbers, comments and unknown words are simply ignored.
#include <string_view>

namespace simulator {

// True when `text` occurs in `line`, byte for byte (case-sensitive). An empty text (a word the
// configuration leaves unset) is never found, so it switches nothing on.
bool ContainsText(std::string_view line, std::string_view text);

// The leading number of the rest of `line` behind the first occurrence of `text`; 0 when the
// text is not there or no number follows it. A number beyond the single-precision range
// throws common::Overflow with the word.
float NumberAfter(std::string_view line, std::string_view text);

// The same into `word` when `text` occurs in `line` (one search for both); false, with `word`
// as it was, when it does not.
bool TakeNumberAfter(std::string_view line, std::string_view text, float& word);

}  // namespace simulator
