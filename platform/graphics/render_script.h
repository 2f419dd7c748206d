#pragma once
// The operator's part in a run without a window: one entry per line of a script file. Whatever
// asks next takes the next entry: a typed line takes it as it stands, a wait for a key reads it
// as a key name ("Enter", "Escape", "Space", "End", "F1", ... or one character; an empty line
// is Enter). An entry "!NAME" is a key pressed ahead: even a poll that does not wait finds it,
// so "!Escape" breaks off a drawing. Lines starting with "#" are comments.
#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// A script that does not answer what the program asks, or names a key that does not exist.
class RenderScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptEntry {
  std::string text;      // CP437
  int line = 0;          // line of the script file, from 1
  bool pressed = false;  // "!" entry: a key already pressed
};

class RenderScript {
 public:
  RenderScript() = default;
  // `name` names the script in messages; UTF-8 text with non-ASCII characters is converted to
  // CP437.
  RenderScript(std::string name, std::string_view text);

  bool empty() const { return entries_.empty(); }
  bool nextIsPressed() const { return !entries_.empty() && entries_.front().pressed; }
  ScriptEntry Take();
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::deque<ScriptEntry> entries_;
};

// The key text of a key name of the script ("" when the name is unknown): one character is
// that key; names are compared without regard to case.
std::string KeyOfName(std::string_view name);

}  // namespace platform
