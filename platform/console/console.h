#pragma once
// The DOS console services, replaced. The programs talk to the operator only through this
// interface; the terminal, the window, the render mode and the tests implement it.
#include <string>

#include "platform/console/text_screen.h"

namespace platform {

// Key texts as a poll returns them: "" for no key, one character for a plain key,
// character 0 followed by the scan code for an extended key.
inline const std::string KEY_ESCAPE = "\x1b";
inline const std::string KEY_ENTER = "\r";
inline const std::string KEY_END = std::string("\0O", 2);  // 0 + 79

class Console {
 public:
  virtual ~Console() = default;

  TextScreen& screen() { return screen_; }
  const TextScreen& screen() const { return screen_; }

  // Screen output goes through the virtual screen; implementations show it.
  virtual void Clear();
  virtual void Locate(int row, int col);
  virtual void SetColour(int colour);
  // CP437 text at the cursor, optionally followed by a line end.
  virtual void Print(const std::string& cp437Text, bool newLine = false);

  // Reads a line typed by the operator at the cursor, with echo, ended by Enter; no
  // question mark is shown. The line end moves the cursor to the next row.
  virtual std::string ReadLine() = 0;
  // Returns the key waiting in the keyboard buffer, or "" when none is waiting.
  virtual std::string PollKey() = 0;
  // Waits for a key.
  virtual std::string WaitKey() = 0;
  // Waits `seconds`; a key press ends the wait early and stays waiting, as SLEEP left it.
  virtual void Pause(double seconds) = 0;
  virtual void Beep() = 0;
  // A tone of `hz` for `ticks` timer ticks of 18.2 per second.
  virtual void Tone(double hz, double ticks) = 0;
  // Shows what has changed (implementations that draw lazily present here).
  virtual void Present() {}
  // False when text printed now would only reach the virtual screen for the time being (a
  // screen printed at exit, or a terminal holding back a flood of updates): a row rewritten
  // for every step of the work may then wait, as long as its last text is printed before
  // anything else is shown.
  virtual bool ShowsPrintAtOnce() const { return true; }

 protected:
  TextScreen screen_;
};

}  // namespace platform
