#pragma once
// Words looked for in a file's bytes before it is read by its rules: a word of ASCII that
// is not in the bytes is in no line or item read from them, as converting UTF-8 to CP437
// never makes an ASCII character.
#include <string_view>
#include <vector>

namespace common {

struct FileWords {
  // For each word asked for: false where the file surely does not hold it.
  std::vector<bool> found;
  // False where no byte of the file has its top bit set: its text is read as it stands.
  bool nonAscii = true;
};

// `words` (ASCII, none empty) looked for in the regular file `dosName`, read as far as its
// text reaches (its end or a Ctrl-Z). Where the bytes cannot be looked at without using the
// input up (a device, a pipe), or where a line longer than any reading takes shows (the
// reading then stops there), every word and non-ASCII bytes count as found. Throws as
// opening and reading the file throw.
FileWords WordsInFile(std::string_view dosName, const std::vector<std::string_view>& words);

}  // namespace common
