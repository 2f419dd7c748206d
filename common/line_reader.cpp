#include "common/line_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/cp437.h"
#include "common/run_error.h"

namespace common {
namespace {

constexpr char CTRL_Z = '\x1A';
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
constexpr std::size_t CHUNK = 65536;
constexpr std::size_t LEFTOVER_ROOM = 4096;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// DXF lines are a few bytes long: so many are looked at one by one, a longer rest through
// memchr.
constexpr std::ptrdiff_t SHORT_SPAN = 32;

// The first `c` in [from, end), or end.
const char* Find(const char* from, const char* end, char c) {
  const void* found = std::memchr(from, c, static_cast<std::size_t>(end - from));
  return found == nullptr ? end : static_cast<const char*>(found);
}

// The first LF in [from, end), or with `crEnds` the first CR or LF; end when there is none.
const char* FindLineEnd(const char* from, const char* end, bool crEnds) {
  const char* lineFeed = Find(from, end, '\n');
  return crEnds ? Find(from, lineFeed, '\r') : lineFeed;
}

// The same; `comma` is the first comma before it when the line is short, or null when it has
// none or was not looked for.
const char* LineEndAndComma(const char* from, const char* end, bool crEnds, const char*& comma,
                            bool& commaKnown) {
  comma = nullptr;
  commaKnown = true;
  const char* shortEnd = end - from > SHORT_SPAN ? from + SHORT_SPAN : end;
  for (; from < shortEnd; ++from) {
    const char c = *from;
    if (c == '\n' || (c == '\r' && crEnds)) return from;
    if (c == ',' && comma == nullptr) comma = from;
  }
  if (from == end) return end;
  commaKnown = comma != nullptr;
  return FindLineEnd(from, end, crEnds);
}

bool HoldsAny(std::string_view text, const std::vector<std::string_view>& words) {
  return std::any_of(words.begin(), words.end(), [text](std::string_view word) {
    return text.find(word) != std::string_view::npos;
  });
}

// The lines ended by LF in [from, stop) as they are taken from `from`, as long as none is longer
// than `longest`: how many, and where the first not taken begins.
struct LfLines {
  std::size_t count = 0;
  const char* next = nullptr;
};

#if defined(__SSE2__)
// Sixteen bytes at a time from `at`, as long as no line that ends in them can be longer than
// `longest` (the exact count takes such a line); returns where it stopped. The LFs are counted
// in the lanes of `counts`, at most 255 each before they are summed.
const char* CountShortLfLines(const char* at, const char* stop, std::size_t longest,
                              LfLines& lines) {
  const __m128i feed = _mm_set1_epi8('\n');
  while (stop - at >= 16) {
    const char* const blockEnd = at + 16 * std::min<std::ptrdiff_t>(255, (stop - at) / 16);
    __m128i counts = _mm_setzero_si128();
    for (; at < blockEnd; at += 16) {
      if (static_cast<std::size_t>(at + 16 - lines.next) > longest) break;
      const __m128i equal =
          _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), feed);
      const int mask = _mm_movemask_epi8(equal);
      if (mask == 0) continue;
      counts = _mm_sub_epi8(counts, equal);
      lines.next = at + (31 - __builtin_clz(static_cast<unsigned>(mask))) + 1;
    }
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    lines.count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
    if (at < blockEnd) break;
  }
  return at;
}
#endif

LfLines LfLinesBefore(const char* from, const char* stop, std::size_t longest) {
  LfLines lines{0, from};
  const char* at = from;
  while (at < stop) {
#if defined(__SSE2__)
    at = CountShortLfLines(at, stop, longest, lines);
#endif
    // Byte by byte to the next LF, its line measured exactly.
    for (; at < stop; ++at) {
      if (*at != '\n') continue;
      if (static_cast<std::size_t>(at - lines.next) > longest) return lines;
      ++lines.count;
      lines.next = ++at;
      break;
    }
  }
  return lines;
}

bool IsValidUtf8(std::string_view text) { return IsAscii(text) || IsUtf8WithNonAscii(text); }

// The bytes at the end of `text` that begin a character still waiting for its other bytes.
std::size_t IncompleteTail(std::string_view text) {
  const std::size_t size = text.size();
  for (std::size_t back = 1; back <= std::min<std::size_t>(3, size); ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    if (byte >= 0x80 && byte <= 0xBF) continue;  // a continuation byte: look further back
    const std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 1;
    return needed > back ? back : 0;
  }
  return 0;
}

}  // namespace

LineReader::LineReader(std::string text, std::string_view name) : name_(name) {
  text.resize(std::min(text.find(CTRL_Z), text.size()));
  if (IsUtf8WithNonAscii(text)) {
    if (text.compare(0, UTF8_BOM.size(), UTF8_BOM) == 0) text.erase(0, UTF8_BOM.size());
    text = Utf8ToCp437(text);
    convertedWhole_ = true;
  }
  buffer_ = std::move(text);
  utf8_ = Utf8::Keep;
}

LineReader::LineReader(std::unique_ptr<InputFile> file)
    : name_(file->name()), file_(std::move(file)) {
  // A piece and the start of a line left from the one before fit without moving the buffer;
  // only a longer line makes it grow.
  buffer_.reserve(CHUNK + LEFTOVER_ROOM);
  // Enough of the start to see a byte order mark.
  while (buffer_.size() < UTF8_BOM.size() && FillBuffer()) {
  }
}

LineReader::~LineReader() = default;

bool LineReader::AtEndOfBuffer() {
  while (pos_ >= buffer_.size() && file_ != nullptr) {
    ++bufferGeneration_;
    buffer_.clear();
    pos_ = 0;
    FillBuffer();
  }
  return pos_ >= buffer_.size();
}

std::string_view LineReader::ReadLine() {
  StartLine();
  const std::string_view rest = Rest();
  FinishLine();
  return rest;
}

bool LineReader::SkipToLineHolding(const std::vector<std::string_view>& words) {
  if (midLine_) return true;
  while (!AtEnd()) {
    if (lineEnds_ == LineEnds::Lf) {
      if (SkipWholeLines(words)) return true;
      // Used up: read on.
      if (pos_ >= buffer_.size()) continue;
    }
    // A line the quick way cannot take (the first, one across the end of the buffer, one too
    // long, one of a text of CR line ends) goes by the general rules.
    StartLine();
    if (HoldsAny(Rest(), words)) return true;
    FinishLine();
  }
  return false;
}

// In a text of LF line ends the whole lines in the buffer before the first of `words` go at
// once, counted; true when the line holding it is next.
bool LineReader::SkipWholeLines(const std::vector<std::string_view>& words) {
  const std::size_t word = FirstWordInBuffer(words);
  const char* data = buffer_.data();
  // A longer line the general rules refuse, or take as long as allowed without its CR.
  const LfLines lines =
      LfLinesBefore(data + pos_, data + std::min(word, buffer_.size()), MAX_LINE_LENGTH);
  if (lines.count > 0) {
    atTextStart_ = false;
    lineNumber_ += static_cast<int>(lines.count);
    pos_ = static_cast<std::size_t>(lines.next - data);
  }
  // The line holding the word is next unless a longer one stopped the count before it.
  return word != std::string::npos && Find(lines.next, data + word, '\n') == data + word;
}

// Each word is looked for once in the buffer, and again only once the reading has passed it.
std::size_t LineReader::FirstWordInBuffer(const std::vector<std::string_view>& words) {
  if (!search_ || words != searchedWords_) {
    searchedWords_ = words;
    search_.emplace(words);
    searchedGeneration_ = bufferGeneration_ - 1;
  }
  if (searchedGeneration_ != bufferGeneration_) {
    searchedGeneration_ = bufferGeneration_;
    wordAt_.assign(words.size(), 0);
    for (std::size_t k = 0; k < words.size(); ++k) wordAt_[k] = search_->Find(buffer_, pos_, k);
  }
  std::size_t first = std::string::npos;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (wordAt_[k] != std::string::npos && wordAt_[k] < pos_) {
      wordAt_[k] = search_->Find(buffer_, pos_, k);
    }
    first = std::min(first, wordAt_[k]);
  }
  return first;
}

std::string_view LineReader::ReadItemByRules() {
  StartLine();
  const std::string_view line = line_;
  const std::size_t end = line.size();
  std::size_t start = linePos_;
  while (start < end && IsBlank(line[start])) ++start;
  if (start < end && line[start] == '"') {
    const std::size_t close = std::min(line.find('"', start + 1), end);
    const std::string_view item = line.substr(start + 1, close - start - 1);
    if (close < end) {
      ContinueAfter(close + 1);
    } else {
      FinishLine();
    }
    return item;
  }
  // The line's first comma is known from its start; blanks are no commas.
  std::size_t comma = end;
  if (linePos_ == 0 && commaKnown_) {
    comma = std::min(lineComma_, end);
  } else {
    comma =
        static_cast<std::size_t>(Find(line.data() + start, line.data() + end, ',') - line.data());
  }
  std::size_t last = comma;
  while (last > start && IsBlank(line[last - 1])) --last;
  const std::string_view item = line.substr(start, last - start);
  if (comma < end) {
    linePos_ = comma + 1;
  } else {
    FinishLine();
  }
  return item;
}

// Takes the next line unless an item left the rest of one: the whole line is in the buffer
// from here until the next line is started.
void LineReader::StartLine() {
  if (midLine_) return;
  atTextStart_ = false;
  ++lineNumber_;
  midLine_ = true;
  const char* data = buffer_.data();
  const char* comma = nullptr;
  const char* found = LineEndAndComma(data + pos_, data + buffer_.size(), lineEnds_ == LineEnds::Cr,
                                      comma, commaKnown_);
  std::size_t lineEnd =
      found == data + buffer_.size() ? std::string::npos : static_cast<std::size_t>(found - data);
  lineComma_ = comma == nullptr ? std::string::npos : static_cast<std::size_t>(comma - data - pos_);
  while (lineEnd == std::string::npos && file_ != nullptr) {
    // Refused before more is read, so that memory stays within a line and a piece.
    if (buffer_.size() - pos_ > MAX_LINE_LENGTH) {
      if (!TakeCrLineEnds(lineEnd)) throw LineTooLong(name_, lineNumber_, MAX_LINE_LENGTH);
      break;
    }
    commaKnown_ = false;
    const std::size_t searched = buffer_.size() - pos_;
    ++bufferGeneration_;
    buffer_.erase(0, pos_);
    pos_ = 0;
    FillBuffer();
    lineEnd = FindLineEnd(searched, lineEnds_ == LineEnds::Cr);
  }
  if (lineEnd == std::string::npos || lineEnd - pos_ > MAX_LINE_LENGTH) TakeCrLineEnds(lineEnd);
  std::size_t end = std::min(lineEnd, buffer_.size());
  std::size_t next = lineEnd == std::string::npos ? buffer_.size() : lineEnd + 1;
  if (lineEnd != std::string::npos && buffer_[lineEnd] == '\r') {
    // The LF that may follow the CR can lie in the next piece.
    if (next == buffer_.size() && file_ != nullptr) FillBuffer();
    if (next < buffer_.size() && buffer_[next] == '\n') ++next;
  } else {
    if (lineEnd != std::string::npos && lineEnds_ == LineEnds::Unknown) lineEnds_ = LineEnds::Lf;
    if (end > pos_ && buffer_[end - 1] == '\r') --end;
  }
  if (end - pos_ > MAX_LINE_LENGTH) throw LineTooLong(name_, lineNumber_, MAX_LINE_LENGTH);
  const std::string_view raw(buffer_.data() + pos_, end - pos_);
  pos_ = next;
  linePos_ = 0;
  if (utf8_ == Utf8::Convert && !IsAscii(raw)) {
    commaKnown_ = false;
    converted_ = Utf8ToCp437(raw);
    line_ = converted_;
  } else {
    line_ = raw;
  }
}

void LineReader::FinishLine() { midLine_ = false; }

// A text without LF as far as its first line may reach has CR line ends when it holds a CR
// there: `lineEnd` becomes the first.
bool LineReader::TakeCrLineEnds(std::size_t& lineEnd) {
  if (lineEnds_ != LineEnds::Unknown) return false;
  const std::size_t reach = std::min(buffer_.size(), pos_ + MAX_LINE_LENGTH + 1);
  const std::size_t cr = std::string_view(buffer_).substr(0, reach).find('\r', pos_);
  if (cr == std::string::npos) return false;
  lineEnds_ = LineEnds::Cr;
  commaKnown_ = false;
  lineEnd = cr;
  return true;
}

std::size_t LineReader::FindLineEnd(std::size_t from, bool crEnds) const {
  if (from >= buffer_.size()) return std::string::npos;
  const char* end = buffer_.data() + buffer_.size();
  const char* found = common::FindLineEnd(buffer_.data() + from, end, crEnds);
  return found == end ? std::string::npos : static_cast<std::size_t>(found - buffer_.data());
}

// Continues after a comma on the same line, or finishes the line.
void LineReader::ContinueAfter(std::size_t from) {
  const std::size_t comma = line_.find(',', from);
  if (comma == std::string_view::npos) {
    FinishLine();
  } else {
    linePos_ = comma + 1;
  }
}

// Appends the next piece of the file to the buffer; false when the file has no more. Never
// moves what the buffer holds, so positions in it stay valid.
bool LineReader::FillBuffer() {
  if (file_ == nullptr) return false;
  ++bufferGeneration_;
  const std::size_t old = buffer_.size();
  buffer_.resize(old + CHUNK);
  const std::size_t got = file_->Read(buffer_.data() + old, CHUNK);
  buffer_.resize(old + got);
  fileOffset_ += static_cast<off_t>(got);
  if (got == 0) {
    file_.reset();
    return false;
  }
  TakeChunk(old);
  return true;
}

// A Ctrl-Z in the new piece ends the text; the first non-ASCII byte decides the conversion.
void LineReader::TakeChunk(std::size_t from) {
  const std::size_t ctrlZ = buffer_.find(CTRL_Z, from);
  if (ctrlZ != std::string::npos) {
    buffer_.resize(ctrlZ);
    file_.reset();
  }
  if (utf8_ != Utf8::Undecided) return;
  const std::string_view piece = std::string_view(buffer_).substr(from);
  if (IsAscii(piece)) return;
  const auto nonAscii = std::find_if(piece.begin(), piece.end(),
                                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  Decide(from + static_cast<std::size_t>(nonAscii - piece.begin()));
}

// All before `firstNonAscii` is ASCII, so the text is UTF-8 to convert exactly when the
// rest of it is valid UTF-8.
void LineReader::Decide(std::size_t firstNonAscii) {
  utf8_ = Utf8::Keep;  // while the rest is read, nothing more is to decide
  bool convert = false;
  if (file_ == nullptr) {
    convert = IsValidUtf8(std::string_view(buffer_).substr(firstNonAscii));
  } else {
    convert = RestOfFileIsUtf8(buffer_.substr(firstNonAscii));
  }
  utf8_ = convert ? Utf8::Convert : Utf8::Keep;
  if (convert && atTextStart_ && pos_ == 0 && buffer_.compare(0, UTF8_BOM.size(), UTF8_BOM) == 0) {
    ++bufferGeneration_;
    buffer_.erase(0, UTF8_BOM.size());
  }
}

// Checks `pending` and the part of the file not yet in the buffer, up to the end of the text,
// read ahead in pieces. A file that cannot be read ahead (a pipe) is taken into the buffer
// whole instead.
bool LineReader::RestOfFileIsUtf8(std::string pending) {
  std::string piece(CHUNK, '\0');
  off_t offset = fileOffset_;
  for (;;) {
    const std::size_t tail = IncompleteTail(pending);
    if (!IsValidUtf8(std::string_view(pending).substr(0, pending.size() - tail))) return false;
    pending.erase(0, pending.size() - tail);
    const ssize_t got = file_->ReadAt(piece.data(), CHUNK, offset);
    if (got < 0) {
      const std::size_t from = buffer_.size();
      while (FillBuffer()) {
      }
      return IsValidUtf8(pending + buffer_.substr(from));
    }
    if (got == 0) return pending.empty();
    offset += got;
    std::string_view more(piece.data(), static_cast<std::size_t>(got));
    const std::size_t ctrlZ = more.find(CTRL_Z);
    if (ctrlZ != std::string_view::npos) return IsValidUtf8(pending.append(more.substr(0, ctrlZ)));
    pending.append(more);
  }
}

}  // namespace common
