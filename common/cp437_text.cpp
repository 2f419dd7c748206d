#include "common/cp437_text.h"

namespace common {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string LettersToCp437(std::string_view utf8) {
  std::string cp437;
  cp437.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    if (static_cast<unsigned char>(utf8[at]) < 0x80) {
      cp437 += utf8[at++];
      continue;
    }
    // A character beyond ASCII: its lead byte and the continuation bytes after it.
    std::size_t end = at + 1;
    while (end < utf8.size() && IsContinuation(utf8[end])) ++end;
    const std::string_view character = utf8.substr(at, end - at);
    char byte = '?';
    for (const Cp437Letter& letter : CP437_LETTERS) {
      if (letter.utf8 == character) byte = letter.cp437;
    }
    cp437 += byte;
    at = end;
  }
  return cp437;
}

}  // namespace common
