#pragma once
// The six key letters of the dialogue, taken from the texts that show them: a prompt marks
// each of its keys by writing "<" right before it.
#include <string>

#include "simulator/core/telban_state.h"

namespace simulator {

// The letter behind the first "<" of `text` becomes `first`, the letter behind the next "<"
// `second`, both in upper case; a key without its "<" keeps its value, and a "<" at the end of
// the text gives an empty key.
void TakeMarkedKeys(const std::string& text, std::string& first, std::string& second);

// The defaults, then texts 7 (list, end), 13 (yes, no) and 23 (repeat, quit).
void DeriveKeyLetters(const Texts& texts, KeyLetters& keys);

}  // namespace simulator
