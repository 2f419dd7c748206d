#pragma once
// Finding a fixed text anywhere in an NC line and reading the number behind it. The reader does
// not split a line into words, so block numbers, comments and unknown words are simply ignored.
#include <cstddef>
#include <string_view>

namespace simulator {

// Where `text` first occurs in `line`, byte for byte (case-sensitive), as std::string_view::find
// has it; npos when it does not, and for an empty text (a word the configuration leaves unset),
// which so switches nothing on.
std::size_t FindText(std::string_view line, std::string_view text);
// True when FindText finds `text` in `line`.
bool ContainsText(std::string_view line, std::string_view text);

// Which of "G1", "G2" and "G3" occur in `line`, found in one pass ("G20" holds "G2").
struct MoveWords {
  bool g1 = false, g2 = false, g3 = false;
};
MoveWords FindMoveWords(std::string_view line);

// The leading number of the rest of `line` behind the first occurrence of `text`; 0 when the
// text is not there or no number follows it. A number beyond the single-precision range
// throws common::Overflow with the word.
float NumberAfter(std::string_view line, std::string_view text);

// The same into `word` when `text` occurs in `line` (one search for both); false, with `word`
// as it was, when it does not.
bool TakeNumberAfter(std::string_view line, std::string_view text, float& word);

}  // namespace simulator
