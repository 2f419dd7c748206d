#pragma once
// Comparing what the operator pressed or typed with a key letter of the dialogue.
#include <string>

namespace simulator {

// True when `pressed`, upper-cased, equals `keyLetter`. Nothing pressed matches no key, also
// when a texts file left a key letter empty.
bool KeyMatches(const std::string& pressed, const std::string& keyLetter);

}  // namespace simulator
