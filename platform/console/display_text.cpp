/*
 * Blanks control bytes after the conversion; multi-byte UTF-8 characters stay whole, as their
 * bytes are all 0x80 or above.
 */
#include "platform/console/display_text.h"

#include "common/cp437.h"

namespace platform {

std::string DisplayText(std::string_view cp437) {
  std::string text = common::Cp437ToUtf8(cp437);
  for (char& ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7f) ch = ' ';
  }
  return text;
}

}  // namespace platform
