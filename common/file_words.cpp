#include "common/file_words.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/cp437.h"
#include "common/dos_names.h"
#include "common/line_reader.h"
#include "common/text_file.h"

namespace common {

namespace {

constexpr std::size_t PIECE = 65536;
constexpr char CTRL_Z = '\x1A';

bool IsRegularFile(std::string_view dosName) {
  if (DeviceOf(dosName) != DeviceKind::None) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(ResolveForReading(dosName), error);
}

// Bytes from the rarest on, as drawings and NC programs hold them: signs and the letters of
// few keywords first; bytes not listed (digits, blanks, line ends, bytes beyond ASCII) are
// taken as the commonest.
constexpr std::string_view RARE_FIRST =
    "$#@!&%^~`|\\{}[]<>?;:'\"qjzxwkvbfhgypmucdlrsnitoaeQJZWFHKYGUMBPXVDCILSAONTRE_=+*/,.-";

std::size_t RarenessOf(char c) { return std::min(RARE_FIRST.find(c), RARE_FIRST.size()); }

}  // namespace

WordSearch::WordSearch(const std::vector<std::string_view>& words)
    : words_(words.begin(), words.end()) {
  for (const std::string& word : words_) {
    std::size_t anchor = 0;
    for (std::size_t j = 1; j < word.size(); ++j) {
      if (RarenessOf(word[j]) < RarenessOf(word[anchor])) anchor = j;
    }
    anchors_.push_back(anchor);
  }
}

std::size_t WordSearch::Find(std::string_view text, std::size_t from, std::size_t k) const {
  const std::string& word = words_[k];
  const std::size_t anchor = anchors_[k];
  if (word.empty() || from > text.size() || text.size() - from < word.size()) {
    return word.empty() && from <= text.size() ? from : std::string_view::npos;
  }
  const char* const begin = text.data();
  // The anchor of a word that fits from `from` on stands in [from + anchor, last]; the byte
  // beside it (after it, or before the last) tells most other places apart at once.
  const char* at = begin + from + anchor;
  const char* const last = begin + text.size() - word.size() + anchor;
  const std::ptrdiff_t beside =
      anchor + 1 < word.size() ? 1 : -static_cast<std::ptrdiff_t>(anchor > 0);
  const char besideByte =
      word[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(anchor) + beside)];
  while (at <= last) {
    const void* found = std::memchr(at, word[anchor], static_cast<std::size_t>(last - at) + 1);
    if (found == nullptr) break;
    const char* hit = static_cast<const char*>(found);
    if (hit[beside] == besideByte && std::memcmp(hit - anchor, word.data(), word.size()) == 0) {
      return static_cast<std::size_t>(hit - anchor - begin);
    }
    at = hit + 1;
  }
  return std::string_view::npos;
}

FileWords WordsInFile(std::string_view dosName, const std::vector<std::string_view>& words,
                      WordsReach reach) {
  const FileWords unknown{std::vector<bool>(words.size(), true), true};
  if (!IsRegularFile(dosName)) return unknown;
  std::size_t longest = 0;
  for (std::string_view word : words) longest = std::max(longest, word.size());
  FileWords result{std::vector<bool>(words.size(), false), false};

  const WordSearch search(words);
  InputFile file(dosName);
  // Each piece begins with the end of the one before, so that a word across the edge is seen.
  const std::size_t kept = longest > 0 ? longest - 1 : 0;
  std::string piece(kept + PIECE, '\0');
  std::size_t held = 0;
  off_t offset = 0;
  std::size_t sinceLineEnd = 0;
  // Read as far as reading its text reads it: to its end or to a Ctrl-Z, so that a failing
  // read fails here as it would there.
  for (bool more = true; more;) {
    const ssize_t got = file.ReadAt(piece.data() + held, PIECE, offset);
    if (got < 0) return unknown;
    if (got == 0) break;
    const std::string_view fresh(piece.data() + held, static_cast<std::size_t>(got));
    if (reach == WordsReach::Text) {
      // A line beyond the limit stops every reading of the text there: no need to look further.
      const std::size_t firstEnd = std::min(fresh.find_first_of("\r\n"), fresh.size());
      if (sinceLineEnd + firstEnd > MAX_LINE_LENGTH) return unknown;
      const std::size_t lastEnd = fresh.find_last_of("\r\n");
      sinceLineEnd = lastEnd == std::string_view::npos ? sinceLineEnd + fresh.size()
                                                       : fresh.size() - lastEnd - 1;
    }
    more = reach == WordsReach::WholeFile || fresh.find(CTRL_Z) == std::string_view::npos;
    if (!result.nonAscii && !IsAscii(fresh)) result.nonAscii = true;
    offset += got;
    held += static_cast<std::size_t>(got);
    const std::string_view text(piece.data(), held);
    for (std::size_t k = 0; k < words.size(); ++k) {
      if (!result.found[k] && search.Find(text, 0, k) != std::string_view::npos) {
        result.found[k] = true;
      }
    }
    const std::size_t keep = std::min(kept, held);
    std::memmove(piece.data(), piece.data() + held - keep, keep);
    held = keep;
  }
  return result;
}

FileWords WordsInText(std::string_view text, const std::vector<std::string_view>& words,
                      WordsReach reach) {
  if (reach == WordsReach::Text) text = text.substr(0, text.find(CTRL_Z));
  FileWords result{std::vector<bool>(words.size(), false), !IsAscii(text)};
  const WordSearch search(words);
  for (std::size_t k = 0; k < words.size(); ++k) {
    result.found[k] = search.Find(text, 0, k) != std::string_view::npos;
  }
  return result;
}

}  // namespace common
