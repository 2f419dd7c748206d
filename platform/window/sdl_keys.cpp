/*
 * Translates an SDL key press into the console's key string. Fixed keys are matched first, then F1
 * to F10, then the keypad while Num Lock is off, and last Ctrl with a letter; what remains yields
 * an empty string.
 */
#include "platform/window/sdl_keys.h"

#include <SDL.h>

namespace platform {

namespace {

// The count constructor is needed because a "\0" literal would give an empty string. Callers must
// go by the length, as c_str() seems to end at once.
std::string Extended(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

// The keypad's second meaning, used while Num Lock is off.
std::string KeypadMove(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_7:
      return Extended(71);
    case SDLK_KP_8:
      return Extended(72);
    case SDLK_KP_9:
      return Extended(73);
    case SDLK_KP_4:
      return Extended(75);
    case SDLK_KP_6:
      return Extended(77);
    case SDLK_KP_1:
      return Extended(79);
    case SDLK_KP_2:
      return Extended(80);
    case SDLK_KP_3:
      return Extended(81);
    case SDLK_KP_0:
      return Extended(82);
    case SDLK_KP_PERIOD:
      return Extended(83);
    default:
      return "";
  }
}

}  // namespace

std::string KeyOfKeyPress(const SDL_Keysym& keysym) {
  const SDL_Keycode sym = keysym.sym;
  switch (sym) {
    case SDLK_ESCAPE:
      return "\x1b";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "\r";
    case SDLK_BACKSPACE:
      return "\b";
    case SDLK_TAB:
      return "\t";
    case SDLK_HOME:
      return Extended(71);
    case SDLK_UP:
      return Extended(72);
    case SDLK_PAGEUP:
      return Extended(73);
    case SDLK_LEFT:
      return Extended(75);
    case SDLK_RIGHT:
      return Extended(77);
    case SDLK_END:
      return Extended(79);
    case SDLK_DOWN:
      return Extended(80);
    case SDLK_PAGEDOWN:
      return Extended(81);
    case SDLK_INSERT:
      return Extended(82);
    case SDLK_DELETE:
      return Extended(83);
    case SDLK_F11:
      return Extended(133);
    case SDLK_F12:
      return Extended(134);
    default:
      break;
  }
  // SDL numbers F1 to F10 in sequence, so F10 gives 59 + 9 = 68. F11 and F12 do not continue this
  // row and are matched above.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return Extended(59 + (sym - SDLK_F1));
  if ((keysym.mod & KMOD_NUM) == 0) {
    // Empty means the key is not one of the keypad's, so the Ctrl test still gets its turn.
    std::string move = KeypadMove(sym);
    if (!move.empty()) return move;
  }
  // Ctrl with a letter gives the control character; with Alt it is AltGr and types text.
  if ((keysym.mod & KMOD_CTRL) != 0 && (keysym.mod & KMOD_ALT) == 0 && sym >= SDLK_a &&
      sym <= SDLK_z) {
    // Ctrl+C gives 3. Ctrl+H gives 8 and Ctrl+M 13, the same strings as Backspace and Enter.
    return std::string(1, static_cast<char>(sym - SDLK_a + 1));
  }
  return "";
}

}  // namespace platform
