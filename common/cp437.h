#pragma once
// Code page 437 is the character set inside both programs; UTF-8 is what the Linux side
// (terminal, window titles, modern text files) speaks.
#include <optional>
#include <string>
#include <string_view>

namespace common {

std::string Cp437ToUtf8(std::string_view cp437);
// Characters without a CP437 form become "?".
std::string Utf8ToCp437(std::string_view utf8);
// A character of the basic plane (below U+10000, all that CP437 and the DXF escapes need) in
// UTF-8.
void AppendUtf8(char32_t code, std::string& text);
std::string Utf8Of(char32_t code);
// True when no byte of `text` has its top bit set.
bool IsAscii(std::string_view text);
// True when `text` is valid UTF-8 and holds at least one non-ASCII character: such a file
// was written by a modern editor and is converted to CP437 when read.
bool IsUtf8WithNonAscii(std::string_view text);
// `text` in the code page iconv knows as `iconvName` ("CP1252", "CP850"), in CP437; characters
// without a CP437 form become "?". Nothing when iconv does not know the code page.
std::optional<std::string> Cp437FromCodePage(std::string_view text, const char* iconvName);

}  // namespace common
