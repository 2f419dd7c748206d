/*
 * Changes letter case byte by byte on a copy of the text; LowerFileEnding cuts the ending off
 * first and passes it through AsciiLowerText.
 */
#include "common/ascii_case.h"

#include <cctype>

namespace common {

std::string AsciiUpperText(std::string text) {
  for (char& c : text) c = static_cast<char>(AsciiUpper(static_cast<unsigned char>(c)));
  return text;
}

std::string AsciiLowerText(std::string_view text) {
  std::string lower(text);
  // Without the cast a byte above 127 could reach std::tolower as a negative value, which is
  // undefined.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower;
}

std::string LowerFileEnding(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  return AsciiLowerText(dot == std::string::npos ? "" : path.substr(dot));
}

}  // namespace common
