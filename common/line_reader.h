#pragma once
// Sequential reading of a text held in memory: whole lines, or free-format items.
#include <string>

namespace common {

struct LineReader {
  std::string text;
  size_t pos = 0;
  int lineNumber = 0;  // of the line most recently read from
  // An item ended at a comma: the rest of the line is still to be read.
  bool midLine = false;
  size_t lineEnd = 0;  // end of the current line (before CR LF) while midLine
};

// Lines end with LF or CR LF; a text that does not end with a line end still has its last
// line. A Ctrl-Z ends the text, and a valid UTF-8 text with non-ASCII characters becomes
// CP437. A UTF-8 byte order mark at the start is dropped with the conversion.
LineReader MakeLineReader(std::string text);

bool AtEnd(const LineReader& reader);
// The next line (or the rest of the line an item left), without its line end. The caller
// checks AtEnd first.
std::string ReadLine(LineReader& reader);
// One free-format item (see Channels::ReadItem). The caller checks AtEnd first.
std::string ReadItem(LineReader& reader);

}  // namespace common
