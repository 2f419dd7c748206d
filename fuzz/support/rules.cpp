/*
 * The detail of a broken rule is cut to 200 bytes first and escaped afterwards, so the printed
 * excerpt can be longer than that.
 */
#include "fuzz/support/rules.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

constexpr std::size_t EXCERPT_LENGTH = 200;

}  // namespace

void Require(bool holds, const char* rule, const std::string& detail) {
  if (holds) return;
  std::fprintf(stderr, "\nRule broken: %s\n%s\n", rule, Excerpt(detail).c_str());
  std::abort();
}

std::string Excerpt(const std::string& text) {
  std::string shown;
  for (const char ch : text.substr(0, EXCERPT_LENGTH)) {
    // Without the cast a byte such as 0xE4 could be negative and print as ffffffe4 instead of e4.
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (byte == '\n' || (byte >= 32 && byte < 127)) {
      shown += ch;
    } else {
      char escaped[8] = {};
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    }
  }
  if (text.size() > EXCERPT_LENGTH) shown += "...";
  return shown;
}

}  // namespace fuzz
