#pragma once
// Words looked for in a file's bytes before it is read by its rules: a word of ASCII that
// is not in the bytes is in no line or item read from them, as converting UTF-8 to CP437
// never makes an ASCII character.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Finds words (none empty) in a text. Each word is looked for by its byte that texts hold
// least often, by the letter frequencies of drawings and programs ("$" and "F" are rare, "E"
// and digits are everywhere), which memchr finds at once; only where that byte stands is the
// word compared.
class WordSearch {
 public:
  explicit WordSearch(const std::vector<std::string_view>& words);

  // The first place at or after `from` where word k begins in `text`, or npos.
  std::size_t Find(std::string_view text, std::size_t from, std::size_t k) const;
  std::size_t size() const { return words_.size(); }

 private:
  std::vector<std::string> words_;
  std::vector<std::size_t> anchors_;  // the place in each word of the byte looked for
};

struct FileWords {
  // For each word asked for: false where the file surely does not hold it.
  std::vector<bool> found;
  // False where no byte of the file has its top bit set: its text is read as it stands.
  bool nonAscii = true;
};

// How far the bytes are looked at: as far as a text reaches (its end or a Ctrl-Z), or to the
// end of a binary file.
enum class WordsReach { Text, WholeFile };

// `words` (ASCII, none empty) looked for in the regular file `dosName`, read as far as `reach`
// says. Where the bytes cannot be looked at without using the input up (a device, a pipe), or
// where a text shows a line longer than any reading takes (the reading then stops there),
// every word and non-ASCII bytes count as found. Throws as opening and reading the file throw.
FileWords WordsInFile(std::string_view dosName, const std::vector<std::string_view>& words,
                      WordsReach reach = WordsReach::Text);
// The same in a text already in memory (the input of a channel opened on a text).
FileWords WordsInText(std::string_view text, const std::vector<std::string_view>& words,
                      WordsReach reach = WordsReach::Text);

}  // namespace common
