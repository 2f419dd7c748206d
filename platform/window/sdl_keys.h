#pragma once
// The keys of a key press as the console defines them. Printable characters are not taken
// from key presses (the window takes them from text input), so that no key arrives twice.
#include <string>

// SDL's own type, declared here so that SDL stays inside the window library.
struct SDL_Keysym;

namespace platform {

// Escape, Enter, Backspace, Tab, Ctrl+letter, and the extended keys as character 0 and the
// BIOS scan code (END is 0, 79); "" for a key that gives a character or none.
std::string KeyOfKeyPress(const SDL_Keysym& keysym);

}  // namespace platform
