#pragma once
// Finding a fixed text anywhere in an NC line and reading the number behind it. The reader does
// not split a line into words, so block numbers, comments and unknown words are simply ignored.
#include <string>

namespace simulator {

// True when `text` occurs in `line`, byte for byte (case-sensitive). An empty text (a word the
// configuration leaves unset) is never found, so it switches nothing on.
bool ContainsText(const std::string& line, const std::string& text);

// The leading number of the rest of `line` behind the first occurrence of `text`; 0 when the
// text is not there or no number follows it. A number beyond the single-precision range
// throws common::Overflow with the word.
float NumberAfter(const std::string& line, const std::string& text);

}  // namespace simulator
