#pragma once
// The 16 colours of the VGA palette as 0xRRGGBB; a colour number of 16 or more blinks in the
// colour 16 below it.
#include <array>
#include <cstdint>

#include "platform/console/colours.h"

namespace platform {

constexpr std::array<std::uint32_t, 16> PALETTE = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr std::uint32_t PaletteColour(int colour) { return PALETTE[colour & 15]; }
constexpr bool Blinks(int colour) { return (colour & COLOUR_BLINKING) != 0; }

}  // namespace platform
