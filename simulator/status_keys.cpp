/*
 * Compares a key press with a key letter, raising only the press to upper case, so `keyLetter`
 * must hold no lower-case letter; an empty press matches nothing.
 */
#include "simulator/status_keys.h"

namespace simulator {

bool KeyMatches(const std::string& pressed, const std::string& keyLetter) {
  if (pressed.empty()) return false;
  std::string upper = pressed;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper == keyLetter;
}

}  // namespace simulator
