#pragma once
// The 16 colours of the text and graphics screens by their numbers, as the DOS programs set
// them; 16 added to a colour makes its text blink.
namespace platform {

constexpr int COLOUR_BLACK = 0;
constexpr int COLOUR_BLUE = 1;
constexpr int COLOUR_GREEN = 2;
constexpr int COLOUR_CYAN = 3;
constexpr int COLOUR_RED = 4;
constexpr int COLOUR_MAGENTA = 5;
constexpr int COLOUR_BROWN = 6;
constexpr int COLOUR_GREY = 7;
constexpr int COLOUR_DARK_GREY = 8;
constexpr int COLOUR_LIGHT_BLUE = 9;
constexpr int COLOUR_LIGHT_GREEN = 10;
constexpr int COLOUR_LIGHT_CYAN = 11;
constexpr int COLOUR_LIGHT_RED = 12;
constexpr int COLOUR_LIGHT_MAGENTA = 13;
constexpr int COLOUR_YELLOW = 14;
constexpr int COLOUR_WHITE = 15;
constexpr int COLOUR_BLINKING = 16;

}  // namespace platform
