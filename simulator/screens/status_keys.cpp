/*
 * Upper-cases only the pressed text, so a lower-case key letter would never match.
 */
#include "simulator/screens/status_keys.h"

#include "common/ascii_case.h"

namespace simulator {

bool KeyMatches(const std::string& pressed, const std::string& keyLetter) {
  return !pressed.empty() && common::AsciiUpperText(pressed) == keyLetter;
}

}  // namespace simulator
