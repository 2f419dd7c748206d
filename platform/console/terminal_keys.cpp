// The bytes a terminal sends for a key, turned into the key texts of the PC keyboard.
#include "common/cp437.h"
#include "platform/console/terminal_console.h"

namespace platform {
namespace {

constexpr char ESC = '\x1b';
// A control sequence longer than this is no key we know; it is dropped, not waited for.
constexpr std::size_t MAX_SEQUENCE_LENGTH = 16;

// Scan codes of the PC keyboard.
constexpr int KEY_CODE_SHIFT_TAB = 15;
constexpr int KEY_CODE_F1 = 59;
constexpr int KEY_CODE_F6 = 64;
constexpr int KEY_CODE_HOME = 71;
constexpr int KEY_CODE_UP = 72;
constexpr int KEY_CODE_PAGE_UP = 73;
constexpr int KEY_CODE_LEFT = 75;
constexpr int KEY_CODE_RIGHT = 77;
constexpr int KEY_CODE_END = 79;
constexpr int KEY_CODE_DOWN = 80;
constexpr int KEY_CODE_PAGE_DOWN = 81;
constexpr int KEY_CODE_INSERT = 82;
constexpr int KEY_CODE_DELETE = 83;
constexpr int KEY_CODE_F11 = 133;
constexpr int KEY_CODE_CTRL_AT = 3;

std::string ExtendedKey(int code) { return std::string(1, '\0') + static_cast<char>(code); }

// The last letter of "ESC [ ... letter" or "ESC O letter"; 0 for a letter we do not know.
int LetterKeyCode(char letter) {
  switch (letter) {
    case 'A':
      return KEY_CODE_UP;
    case 'B':
      return KEY_CODE_DOWN;
    case 'C':
      return KEY_CODE_RIGHT;
    case 'D':
      return KEY_CODE_LEFT;
    case 'F':
      return KEY_CODE_END;
    case 'H':
      return KEY_CODE_HOME;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return KEY_CODE_F1 + (letter - 'P');
    case 'Z':
      return KEY_CODE_SHIFT_TAB;
    default:
      return 0;
  }
}

// "ESC [ number ~" as xterm, VT220 and rxvt send it.
int TildeKeyCode(int number) {
  if (number >= 11 && number <= 15) return KEY_CODE_F1 + (number - 11);
  if (number >= 17 && number <= 21) return KEY_CODE_F6 + (number - 17);
  switch (number) {
    case 1:
    case 7:
      return KEY_CODE_HOME;
    case 2:
      return KEY_CODE_INSERT;
    case 3:
      return KEY_CODE_DELETE;
    case 4:
    case 8:
      return KEY_CODE_END;
    case 5:
      return KEY_CODE_PAGE_UP;
    case 6:
      return KEY_CODE_PAGE_DOWN;
    case 23:
    case 24:
      return KEY_CODE_F11 + (number - 23);
    default:
      return 0;
  }
}

std::string KeyOfCode(int code) { return code == 0 ? std::string() : ExtendedKey(code); }

// "ESC [ parameters final": modifiers after ";" are ignored, Shift+End is End.
std::size_t DecodeCsi(const std::string& bytes, std::string& key) {
  if (bytes.size() < 3) return 0;
  if (bytes[2] == '[') {  // the Linux console's F1..F5: "ESC [ [ A".."ESC [ [ E"
    if (bytes.size() < 4) return 0;
    const char letter = bytes[3];
    key = letter >= 'A' && letter <= 'E' ? ExtendedKey(KEY_CODE_F1 + (letter - 'A')) : "";
    return 4;
  }
  std::size_t end = 2;
  while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x3f) ++end;
  if (end >= MAX_SEQUENCE_LENGTH) {
    key.clear();
    return end;
  }
  if (end == bytes.size()) return 0;
  const char final = bytes[end];
  if (final < 0x40 || final > 0x7e) {  // broken off by another key: drop what came so far
    key.clear();
    return end;
  }
  if (final == '~') {
    int number = 0;
    for (std::size_t i = 2; i < end && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
      number = number * 10 + (bytes[i] - '0');
    }
    key = KeyOfCode(TildeKeyCode(number));
  } else {
    key = KeyOfCode(LetterKeyCode(final));
  }
  return end + 1;
}

// "ESC O letter": cursor keys in application mode, F1..F4, keypad Enter.
std::size_t DecodeSs3(const std::string& bytes, std::string& key) {
  if (bytes.size() < 3) return 0;
  key = bytes[2] == 'M' ? KEY_ENTER : KeyOfCode(LetterKeyCode(bytes[2]));
  return 3;
}

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

// A typed character beyond ASCII becomes its CP437 byte ("?" when CP437 has none).
std::size_t DecodeUtf8(const std::string& bytes, std::string& key) {
  key.clear();
  const std::size_t length = Utf8Length(static_cast<unsigned char>(bytes[0]));
  if (length == 0) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) return 0;
    if ((static_cast<unsigned char>(bytes[i]) & 0xc0) != 0x80) return i;
  }
  key = common::Utf8ToCp437(bytes.substr(0, length));
  return length;
}

}  // namespace

// A lone ESC needs more bytes: whether a sequence follows is for the caller to decide after
// a short wait.
std::size_t DecodeTerminalKey(const std::string& bytes, std::string& key) {
  key.clear();
  if (bytes.empty()) return 0;
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first == ESC) {
    if (bytes.size() < 2) return 0;
    if (bytes[1] == '[') return DecodeCsi(bytes, key);
    if (bytes[1] == 'O') return DecodeSs3(bytes, key);
    key = KEY_ESCAPE;  // Escape, then whatever follows as a key of its own
    return 1;
  }
  if (first == '\r') {
    key = KEY_ENTER;
    return bytes.size() > 1 && bytes[1] == '\n' ? 2 : 1;
  }
  if (first == '\n') {
    key = KEY_ENTER;
    return 1;
  }
  if (first == 0x7f || first == '\b') {
    key = "\b";
    return 1;
  }
  if (first == 0) {
    key = ExtendedKey(KEY_CODE_CTRL_AT);
    return 1;
  }
  if (first < 0x80) {
    key = std::string(1, static_cast<char>(first));
    return 1;
  }
  return DecodeUtf8(bytes, key);
}

}  // namespace platform
