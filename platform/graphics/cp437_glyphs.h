#pragma once
// The picture of each CP437 byte as the VGA showed it, as a Unicode code point: the control
// bytes are the symbols (smileys, card suits, arrows), not control characters.
#include <cstdint>

namespace platform {

char32_t Cp437Glyph(unsigned char ch);

}  // namespace platform
