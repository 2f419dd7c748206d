#pragma once
// The programs' own texts are written in the source as the operator reads them, in UTF-8, and
// turned here into the code page 437 bytes that screens, messages and NC programs hold.
#include <cstddef>
#include <string>
#include <string_view>

namespace common {

// A letter beyond ASCII that the texts use, in both forms.
struct Cp437Letter {
  std::string_view utf8;
  char cp437 = 0;
};

// clang-format off
inline constexpr Cp437Letter CP437_LETTERS[] = {
    {"ä", '\x84'}, {"ö", '\x94'}, {"ü", '\x81'},
    {"Ä", '\x8E'}, {"Ö", '\x99'}, {"Ü", '\x9A'},
    {"ß", '\xE1'}, {"°", '\xF8'},
};
// clang-format on

// `utf8` with ASCII as it is and each letter of CP437_LETTERS as its byte; any other character
// becomes "?", as Utf8ToCp437 has it. It needs no iconv and no other state, so constants may be
// initialised with it.
std::string LettersToCp437(std::string_view utf8);

// A text literal of the source: Cp437("Sägepunkt"). Text from outside (file names, typed
// lines, files) goes through Utf8ToCp437, which knows every character of the code page.
template <std::size_t N>
std::string Cp437(const char (&utf8)[N]) {
  return LettersToCp437(std::string_view(utf8, N - 1));
}

}  // namespace common
