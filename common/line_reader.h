#pragma once
// Sequential reading of a text, whole lines or free-format items: from a text in memory, or
// from a file read in pieces as the lines are taken, so that a long file is never held whole.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_words.h"
#include "common/text_file.h"

namespace common {

// Lines end with LF or CR LF, and a CR alone is a character; but a text that holds no LF as
// far as its first line may reach (MAX_LINE_LENGTH) and a CR there has CR line ends: a CR
// alone, LF and CR LF each end a line. A text that does not end with a line end still has its
// last line. A Ctrl-Z ends the text, and a
// valid UTF-8 text with non-ASCII characters becomes CP437. A UTF-8 byte order mark at the start is
// dropped with the conversion. A line longer than MAX_LINE_LENGTH is refused when it is reached
// (LineTooLong), before more of it is read: an endless line (a file of NUL bytes) costs no more
// memory than a long one.
//
// A file is judged without being read whole first: while its lines are ASCII they are the
// same either way; at the first non-ASCII byte the rest of the file up to its end (or to a
// Ctrl-Z) is checked once, read ahead in pieces, and from then on every line that holds
// non-ASCII bytes is converted, or none is. A UTF-8 character never holds an ASCII byte, and
// no character becomes a line end, a comma, a quote or a blank in CP437, so converting line by
// line gives the bytes that converting the whole text gave.
// Far longer than any line of a drawing, an NC program or a configuration file.
constexpr std::size_t MAX_LINE_LENGTH = 65536;

// The bytes that end the quick reading of a line as one item: the line ends, and whatever
// asks for the general rules (comma, quote, blanks, bytes beyond ASCII that may need
// converting, NUL).
struct QuickStops {
  bool stops[256] = {};
  constexpr QuickStops() {
    for (int c = 0x80; c < 256; ++c) stops[c] = true;
    for (char c : {'\n', '\r', ',', '"', ' ', '\t', '\0'}) {
      stops[static_cast<unsigned char>(c)] = true;
    }
  }
  bool operator()(char c) const { return stops[static_cast<unsigned char>(c)]; }
};
inline constexpr QuickStops IS_QUICK_STOP;

class LineReader {
 public:
  // `name` is what the message of a line too long names.
  LineReader(std::string text, std::string_view name);
  explicit LineReader(std::unique_ptr<InputFile> file);
  // Not moved: the current line may lie in the reader's own buffers.
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  // May read the file on: a failing read throws DeviceIoError.
  bool AtEnd() { return !midLine_ && pos_ >= buffer_.size() && AtEndOfBuffer(); }
  // The next line (or the rest of the line an item left), without its line end. The text
  // stays valid until the next call. The caller checks AtEnd first.
  std::string_view ReadLine();
  // One free-format item (see Channels::ReadItem), valid until the next call. The caller
  // checks AtEnd first.
  std::string_view ReadItem() {
    // Most lines of a drawing are one item, wholly in the buffer: a group code or a value. The
    // NUL that ends the buffer stops the look at it too.
    if (!midLine_) {
      const char* begin = buffer_.data() + pos_;
      const char* at = begin;
      while (!IS_QUICK_STOP(*at)) ++at;
      // A CR whose LF is not in sight yet goes by the general rules.
      const bool crLf = at[0] == '\r' && at[1] == '\n';
      if ((*at == '\n' || crLf) && static_cast<std::size_t>(at - begin) <= MAX_LINE_LENGTH) {
        if (lineEnds_ == LineEnds::Unknown) lineEnds_ = LineEnds::Lf;
        atTextStart_ = false;
        ++lineNumber_;
        pos_ = static_cast<std::size_t>(at + (crLf ? 2 : 1) - buffer_.data());
        return std::string_view(begin, static_cast<std::size_t>(at - begin));
      }
    }
    return ReadItemByRules();
  }
  // Skips the lines ahead, as ReadLine would take them, up to the first that holds one of
  // `words` (ASCII, none empty) anywhere in its bytes: that line is read next, whole. False
  // when the text ends first. In the middle of a line (an item ended at a comma) nothing is
  // skipped.
  bool SkipToLineHolding(const std::vector<std::string_view>& words);
  // Of the line most recently read from (1-based).
  int lineNumber() const { return lineNumber_; }
  // Whether the text was found to be UTF-8 and is handed out in CP437 (known once a non-ASCII
  // byte has been read).
  bool convertsUtf8() const { return utf8_ == Utf8::Convert || convertedWhole_; }

 private:
  enum class Utf8 { Undecided, Convert, Keep };
  enum class LineEnds { Unknown, Lf, Cr };  // known from the first line end

  bool AtEndOfBuffer();                // reads the file on while the buffer is used up
  std::string_view ReadItemByRules();  // ReadItem for every line
  void StartLine();
  void FinishLine();
  bool TakeCrLineEnds(std::size_t& lineEnd);
  // The first line end from `from` (with `crEnds` also a CR); npos when the buffer has none.
  std::size_t FindLineEnd(std::size_t from, bool crEnds) const;
  std::string_view Rest() const { return line_.substr(linePos_); }
  void ContinueAfter(std::size_t from);
  bool FillBuffer();
  void TakeChunk(std::size_t got);
  void Decide(std::size_t firstNonAscii);
  bool RestOfFileIsUtf8(std::string pending);
  bool SkipWholeLines(const std::vector<std::string_view>& words);
  std::size_t FirstWordInBuffer(const std::vector<std::string_view>& words);

  std::string name_;
  std::unique_ptr<InputFile> file_;  // null once the text is all in buffer_
  std::string buffer_;               // the unread text from pos_ on
  std::size_t pos_ = 0;
  off_t fileOffset_ = 0;  // of the end of buffer_ in the file
  bool atTextStart_ = true;
  LineEnds lineEnds_ = LineEnds::Unknown;
  Utf8 utf8_ = Utf8::Undecided;
  bool convertedWhole_ = false;  // a text given in memory, converted at once

  int lineNumber_ = 0;
  // An item ended at a comma: the rest of the line is still to be read.
  bool midLine_ = false;
  std::string_view line_;  // the current line, in buffer_ or in converted_
  std::size_t linePos_ = 0;
  // The current line's first comma, when it was found with the line (npos: none).
  bool commaKnown_ = false;
  std::size_t lineComma_ = std::string::npos;
  std::string converted_;

  // Counts the changes of buffer_, so that what was found in it is known to be still there.
  unsigned bufferGeneration_ = 0;
  // The words SkipToLineHolding looks for, and where it found each in buffer_ (an index from
  // pos_ on; npos: not in the rest of it), as long as the buffer stays the same.
  std::vector<std::string_view> searchedWords_;
  std::optional<WordSearch> search_;
  std::vector<std::size_t> wordAt_;
  unsigned searchedGeneration_ = 0;
};

}  // namespace common
