#pragma once
// The console of pravix: the terminal it is started in. On a terminal it draws with ANSI
// escapes and reads keys in raw mode; when the screen's stream is not a terminal it prints the
// screen's rows at exit (a transcript), reads typed lines from standard input and finds no
// key when polled. The screen goes to standard output, or to standard error when standard
// output carries the NC program, or nowhere (a quiet run: typed lines still come from
// standard input).
#include <memory>
#include <string>

#include "platform/console/console.h"

namespace platform {

enum class ScreenStream { StandardOutput, StandardError, None };

class TerminalConsole : public Console {
 public:
  explicit TerminalConsole(ScreenStream stream = ScreenStream::StandardOutput);
  ~TerminalConsole() override;

  bool interactive() const { return interactive_; }
  // Standard error already holds what the screen shows (the screen is drawn on its terminal,
  // or is its stream): it must not be written there a second time.
  bool errorsOnScreen() const;
  // Typed lines asked for after standard input ran out (each was answered with "").
  int missedLines() const { return missedLines_; }

  void Clear() override;
  void Locate(int row, int col) override;
  void SetColour(int colour) override;
  void Print(const std::string& cp437Text, bool newLine = false) override;
  std::string ReadLine() override;
  std::string PollKey() override;
  std::string WaitKey() override;
  void Pause(double seconds) override;
  void Beep() override;
  void Tone(double hz, double ticks) override;
  bool ShowsPrintAtOnce() const override;

  // Leaves the screen standing (terminal) or prints the transcript (no terminal); restores
  // the terminal. Called once at the end of the run; the destructor calls it too.
  void Finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool interactive_ = false;
  bool finished_ = false;
  int missedLines_ = 0;
};

// Decodes the bytes a terminal sends for one key into the key text of the console:
// "\x1b[F", "\x1bOF", "\x1b[4~", "\x1b[8~" are END (0 + 79); a lone ESC is Escape; LF and CR
// are Enter. Returns the number of bytes used (0 when more bytes are needed).
std::size_t DecodeTerminalKey(const std::string& bytes, std::string& key);

}  // namespace platform
