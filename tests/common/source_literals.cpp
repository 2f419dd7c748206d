/*
 * Walks once through C++ source text and collects its string literals with their line, resolved
 * bytes and original spelling. Comments and character literals are jumped over, so a quote inside
 * them opens nothing. Ordinary and raw strings both end in one helper, which starts a new entry or
 * extends the last one. A flag shared by the loop and the helper decides which: blanks and
 * comments leave it as it is, other code clears it.
 */
#include "source_literals.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace common_test {
namespace {

// Expects a hex digit, which the caller checks first; 'C' gives 'c' - 'a' + 10 = 12.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

// Resolves the escape whose backslash stands at `at`; returns the index after it.
std::size_t ReadEscape(const std::string& text, std::size_t at, std::string& bytes) {
  const char kind = text[at + 1];
  std::size_t end = at + 2;
  if (kind == 'x') {
    int value = 0;
    // A hex escape has no length limit in C++, so it takes every hex digit that follows: \x94
    // gives 9 * 16 + 4 = 148 and ends before an "h", but would swallow an "a".
    while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end]))) {
      value = value * 16 + HexValue(text[end++]);
    }
    bytes += static_cast<char>(value);
  } else if (kind >= '0' && kind <= '7') {
    int value = kind - '0';
    // An octal escape ends after three digits at the latest, hence at + 4: \101 gives 65, and a
    // fourth digit is ordinary text.
    while (end < at + 4 && end < text.size() && text[end] >= '0' && text[end] <= '7') {
      value = value * 8 + (text[end++] - '0');
    }
    bytes += static_cast<char>(value);
  } else {
    // Both lists must keep the same order, since the index found in one picks from the other. A
    // character not listed, such as a quote or backslash, stands for itself.
    constexpr std::string_view letters = "nrtabfv";
    constexpr std::string_view controls = "\n\r\t\a\b\f\v";
    const std::size_t k = letters.find(kind);
    bytes += k == std::string_view::npos ? kind : controls[k];
  }
  return end;
}

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// True when the code before `at`, blanks left out, ends in "Cp437(".
bool OpensCp437Call(const std::string& source, std::size_t at) {
  constexpr std::string_view call = "Cp437(";
  while (at > 0 && std::isspace(static_cast<unsigned char>(source[at - 1]))) --at;
  // The size check keeps the unsigned subtraction from wrapping. The character before the name
  // must not belong to an identifier, or a longer name ending in Cp437 would match.
  return at >= call.size() && source.compare(at - call.size(), call.size(), call) == 0 &&
         (at == call.size() || !IsIdentifierChar(source[at - call.size() - 1]));
}

}  // namespace

std::vector<SourceLiteral> StringLiterals(const std::string& source) {
  std::vector<SourceLiteral> literals;
  bool joinsLast = false;  // only blanks and comments since the last literal ended
  auto lineOf = [&](std::size_t at) {
    return 1 + static_cast<int>(std::count(source.begin(), source.begin() + at, '\n'));
  };
  auto take = [&](std::size_t at, std::size_t end, const std::string& bytes) {
    const std::string written = source.substr(at, end - at);
    // Later pieces add only bytes and spelling; the line and the Cp437 mark stay those of the
    // first. The flag starts false, so back() is never called on an empty list.
    if (joinsLast) {
      literals.back().bytes += bytes;
      literals.back().written += written;
    } else {
      literals.push_back({lineOf(at), bytes, written, OpensCp437Call(source, at)});
    }
    joinsLast = true;
  };
  std::size_t at = 0;
  while (at < source.size()) {
    const char c = source[at];
    if (source.compare(at, 2, "//") == 0) {
      at = std::min(source.find('\n', at), source.size());
    } else if (source.compare(at, 2, "/*") == 0) {
      at = std::min(source.find("*/", at + 2), source.size() - 2) + 2;
    } else if (c == '\'') {
      // A backslash takes the next character with it, so an escaped quote does not end the
      // literal.
      for (++at; at < source.size() && source[at] != '\''; at += source[at] == '\\' ? 2 : 1) {
      }
      ++at;
      joinsLast = false;
    } else if (c == 'R' && source.compare(at + 1, 1, "\"") == 0 &&
               (at == 0 || !IsIdentifierChar(source[at - 1]))) {
      const std::size_t open = source.find('(', at);
      // The delimiter between quote and parenthesis belongs to the end mark: R"x(a)x" closes at
      // )x" and yields a.
      const std::string close = ")" + source.substr(at + 2, open - at - 2) + "\"";
      const std::size_t end = std::min(source.find(close, open), source.size());
      take(at, end + close.size(), source.substr(open + 1, end - open - 1));
      at = end + close.size();
    } else if (c == '"') {
      std::string bytes;
      std::size_t end = at + 1;
      while (end < source.size() && source[end] != '"') {
        if (source[end] == '\\') {
          end = ReadEscape(source, end, bytes);
        } else {
          bytes += source[end++];
        }
      }
      take(at, end + 1, bytes);
      at = end + 1;
    } else {
      // A comma between two literals therefore makes them two entries, a line break does not.
      if (!std::isspace(static_cast<unsigned char>(c))) joinsLast = false;
      ++at;
    }
  }
  return literals;
}

}  // namespace common_test
