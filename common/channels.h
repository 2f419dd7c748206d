#pragma once
// Text files on numbered channels, as the DOS programs used them. Lines are read without
// their line end (CR LF or LF; a final Ctrl-Z ends the file), from the file as they are
// taken: a long input is never held whole. Written lines end with CR LF.
// Output reaches the file or device only when the channel is closed, so that a run that stops
// leaves every file as it was: channels still open when Channels goes away are discarded, not
// written. A long output to a file waits in pieces beside it (DurableOutput::Append), one to
// NUL is dropped as it comes (none of it is kept); a short one, and one to a device, is kept
// in memory. Opening a
// channel that is in use closes it first. Using a channel that is not open throws BadFileNumber.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class LineReader;

class Channels {
 public:
  Channels();
  ~Channels();
  Channels(const Channels&) = delete;
  Channels& operator=(const Channels&) = delete;

  // Opens `dosName` for sequential reading; throws FileNotFound / PathNotFound (and the
  // other open failures of run_error.h). A UTF-8 file with non-ASCII characters is
  // converted to CP437; a Ctrl-Z ends the text. "NUL" reads as an empty file.
  void OpenInput(int channel, std::string_view dosName);
  // Opens `dosName` for writing: checks now that the place takes the file, but neither creates
  // nor empties it; the text replaces the file when the channel is closed (OutputFile).
  // "PRN"/"LPT1" go to the print spooler, "NUL" discards.
  void OpenOutput(int channel, std::string_view dosName);
  // Reads an input channel from a text already in memory (tests, fuzzing); `name` is used in
  // error reports. The text is taken by the same rules as a file's.
  void OpenInputText(int channel, std::string_view name, std::string text);

  // May read the file on: a failing read throws DeviceIoError, as the reads below do.
  bool AtEnd(int channel) const;
  // The whole next line, exactly as it stands. Throws InputPastEnd at the end.
  std::string ReadLine(int channel);
  // The same without a copy: valid until the next call on the channel.
  std::string_view ReadLineView(int channel);
  // One free-format item: leading blanks skipped; an unquoted item ends at a comma or at
  // the line end and loses its trailing blanks; a quoted item runs to its closing quote.
  // What follows a comma on the same line is read as the next item. Throws InputPastEnd.
  std::string ReadItem(int channel);
  // The same without a copy: valid until the next call on the channel.
  std::string_view ReadItemView(int channel);
  // Skips the lines ahead up to the first that holds one of `words` (LineReader); false at
  // the end of the input.
  bool SkipToLineHolding(int channel, const std::vector<std::string_view>& words);
  // The reader of an input channel, for a reader of many items: valid while the channel stays
  // open as it is.
  LineReader& InputReader(int channel);
  // Whether the input so far was UTF-8 and converted to CP437 (a drawing's texts then need no
  // decoding by its code page).
  bool ConvertsUtf8(int channel) const;
  // Line number (1-based) of the line most recently read on an input channel.
  int LineNumber(int channel) const;
  // Name the channel was opened with (for messages).
  std::string Name(int channel) const;

  // Appends text without a line end.
  void Write(int channel, std::string_view text);
  // Appends one line; CR LF is added.
  void WriteLine(int channel, std::string_view text);
  // Everything written to an output channel so far (tests), while it is shorter than a piece;
  // of a longer output to a file only what has not yet been passed on; of NUL nothing.
  const std::string& Written(int channel) const;
  // An output to a file or NUL passes its text on in pieces of this many bytes.
  static constexpr std::size_t OUTPUT_PIECE = 1 << 20;

  // Closes one channel: an output channel writes its text now (throws DiskFull,
  // DeviceIoError, AccessDenied or DeviceUnavailable when that fails, leaving the file as it
  // was). Closing a closed channel does nothing.
  void Close(int channel);
  void CloseAll();
  // Drops an output channel's text: an existing file stays as it was, and none is made.
  void Discard(int channel);
  void DiscardAll();

 private:
  struct Input;
  struct Output;
  std::map<int, std::unique_ptr<Input>> inputs_;
  std::map<int, std::unique_ptr<Output>> outputs_;
  // The input used last, found again without the table: a reader asks for it at every item.
  // Forgotten whenever the table of inputs changes.
  mutable int lastChannel_ = 0;
  mutable Input* lastInput_ = nullptr;
  Input& InputOf(int channel) const {
    return lastInput_ != nullptr && lastChannel_ == channel ? *lastInput_ : FindInput(channel);
  }
  Input& FindInput(int channel) const;
  // The same for the output a writer writes line after line.
  mutable int lastOutputChannel_ = 0;
  mutable Output* lastOutput_ = nullptr;
  Output& OutputOf(int channel) const {
    return lastOutput_ != nullptr && lastOutputChannel_ == channel ? *lastOutput_
                                                                   : FindOutput(channel);
  }
  Output& FindOutput(int channel) const;
};

}  // namespace common
