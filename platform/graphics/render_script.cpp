/*
 * Splits a script into a queue of entries and translates key names into key texts. Parsing does
 * not check names, because only the asker decides whether an entry is a typed line or a key; an
 * unknown name therefore shows up when KeyOfName is called.
 */
#include "platform/graphics/render_script.h"

#include <array>
#include <cctype>
#include <utility>

#include "common/ascii_case.h"
#include "common/cp437.h"

namespace platform {

namespace {

// The key is a string_view with its own length because extended keys begin with character 0, which
// would end a C string at once.
struct NamedKey {
  const char* name = "";
  std::string_view key;
};

using namespace std::string_view_literals;

// Extended keys are character 0 and the scan code, as the BIOS gave them.
constexpr std::array<NamedKey, 34> NAMED_KEYS = {{
    {"enter", "\r"sv},   {"return", "\r"sv},    {"escape", "\x1b"sv}, {"esc", "\x1b"sv},
    {"space", " "sv},    {"blank", " "sv},      {"tab", "\t"sv},      {"backspace", "\b"sv},
    {"home", "\0G"sv},   {"up", "\0H"sv},       {"pgup", "\0I"sv},    {"pageup", "\0I"sv},
    {"left", "\0K"sv},   {"right", "\0M"sv},    {"end", "\0O"sv},     {"down", "\0P"sv},
    {"pgdn", "\0Q"sv},   {"pagedown", "\0Q"sv}, {"insert", "\0R"sv},  {"ins", "\0R"sv},
    {"delete", "\0S"sv}, {"del", "\0S"sv},      {"f1", "\0;"sv},      {"f2", "\0<"sv},
    {"f3", "\0="sv},     {"f4", "\0>"sv},       {"f5", "\0?"sv},      {"f6", "\0@"sv},
    {"f7", "\0A"sv},     {"f8", "\0B"sv},       {"f9", "\0C"sv},      {"f10", "\0D"sv},
    {"f11", "\0\x85"sv}, {"f12", "\0\x86"sv},
}};

}  // namespace

RenderScript::RenderScript(std::string name, std::string_view text) : name_(std::move(name)) {
  const std::string cp437 =
      common::IsUtf8WithNonAscii(text) ? common::Utf8ToCp437(text) : std::string(text);
  std::size_t start = 0;
  int lineNumber = 0;
  // A newline at the end of the text adds no entry, while an empty line in between adds one with
  // empty text.
  while (start < cp437.size()) {
    std::size_t end = cp437.find('\n', start);
    if (end == std::string::npos) end = cp437.size();
    std::string line = cp437.substr(start, end - start);
    start = end + 1;
    // Counted before comments are skipped, so that messages give the line as an editor shows it.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    ScriptEntry entry{line, lineNumber, false};
    // A lone "!" is the exclamation mark key itself, not a prefix.
    if (line.size() > 1 && line[0] == '!') {
      entry.text = line.substr(1);
      entry.pressed = true;
    }
    entries_.push_back(std::move(entry));
  }
}

ScriptEntry RenderScript::Take() {
  if (entries_.empty()) return ScriptEntry{};
  ScriptEntry entry = std::move(entries_.front());
  entries_.pop_front();
  return entry;
}

std::string KeyOfName(std::string_view name) {
  if (name.empty()) return "\r";
  // Single characters return before the lowering, so "A" stays "A".
  if (name.size() == 1) return std::string(name);
  const std::string lower = common::AsciiLowerText(name);
  for (const NamedKey& named : NAMED_KEYS) {
    if (lower == named.name) return std::string(named.key);
  }
  return "";
}

}  // namespace platform
