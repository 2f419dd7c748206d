#include "common/line_reader.h"

#include <algorithm>

#include "common/cp437.h"

namespace common {
namespace {

constexpr char CTRL_Z = '\x1A';
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where the line at `pos` ends (before its CR LF or LF, or the last CR of the text).
size_t FindLineEnd(const std::string& text, size_t pos) {
  size_t end = std::min(text.find('\n', pos), text.size());
  if (end > pos && text[end - 1] == '\r') --end;
  return end;
}

// Moves past the line end that follows `lineEnd`.
size_t AfterLineEnd(const std::string& text, size_t lineEnd) {
  size_t next = lineEnd;
  if (next < text.size() && text[next] == '\r') ++next;
  if (next < text.size() && text[next] == '\n') ++next;
  return next;
}

// Starts the next line unless an item left the rest of one.
size_t CurrentLineEnd(LineReader& reader) {
  if (reader.midLine) return reader.lineEnd;
  ++reader.lineNumber;
  reader.midLine = true;
  reader.lineEnd = FindLineEnd(reader.text, reader.pos);
  return reader.lineEnd;
}

void FinishLine(LineReader& reader) {
  reader.pos = AfterLineEnd(reader.text, reader.lineEnd);
  reader.midLine = false;
}

// Continues after a comma on the same line, or finishes the line.
void ContinueAfter(LineReader& reader, size_t from) {
  auto begin = reader.text.begin();
  auto comma =
      std::find(begin + static_cast<long>(from), begin + static_cast<long>(reader.lineEnd), ',');
  if (comma == begin + static_cast<long>(reader.lineEnd)) {
    FinishLine(reader);
  } else {
    reader.pos = static_cast<size_t>(comma - begin) + 1;
  }
}

}  // namespace

LineReader MakeLineReader(std::string text) {
  LineReader reader;
  text.resize(std::min(text.find(CTRL_Z), text.size()));
  if (IsUtf8WithNonAscii(text)) {
    if (text.compare(0, UTF8_BOM.size(), UTF8_BOM) == 0) text.erase(0, UTF8_BOM.size());
    text = Utf8ToCp437(text);
  }
  reader.text = std::move(text);
  return reader;
}

bool AtEnd(const LineReader& reader) { return !reader.midLine && reader.pos >= reader.text.size(); }

std::string ReadLine(LineReader& reader) {
  size_t end = CurrentLineEnd(reader);
  std::string line = reader.text.substr(reader.pos, end - reader.pos);
  FinishLine(reader);
  return line;
}

std::string ReadItem(LineReader& reader) {
  size_t end = CurrentLineEnd(reader);
  const std::string& text = reader.text;
  size_t start = reader.pos;
  while (start < end && IsBlank(text[start])) ++start;
  if (start < end && text[start] == '"') {
    size_t close = std::min(text.find('"', start + 1), end);
    std::string item = text.substr(start + 1, close - start - 1);
    if (close < end) {
      ContinueAfter(reader, close + 1);
    } else {
      FinishLine(reader);
    }
    return item;
  }
  auto begin = text.begin();
  size_t comma = static_cast<size_t>(
      std::find(begin + static_cast<long>(start), begin + static_cast<long>(end), ',') - begin);
  size_t last = comma;
  while (last > start && IsBlank(text[last - 1])) --last;
  std::string item = text.substr(start, last - start);
  if (comma < end) {
    reader.pos = comma + 1;
  } else {
    FinishLine(reader);
  }
  return item;
}

}  // namespace common
