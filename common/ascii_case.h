#pragma once
// ASCII letter case: only a..z and A..Z change; every other byte, the CP437 letters included,
// stays as it is.
#include <string>
#include <string_view>

namespace common {

// The capital of an ASCII small letter; any other byte as it is.
constexpr unsigned char AsciiUpper(unsigned char c) {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
// The text with its ASCII small letters capitalised.
std::string AsciiUpperText(std::string text);
// The text with its ASCII capitals made small (std::tolower in the C locale, which the
// programs never change).
std::string AsciiLowerText(std::string_view text);
// The ending of a file name from its last dot on, in small letters; "" without a dot.
std::string LowerFileEnding(const std::string& path);

}  // namespace common
