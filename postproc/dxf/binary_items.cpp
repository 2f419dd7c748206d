/*
 * Turns the bytes of a binary DXF file into alternating text items, a group code and then its
 * value. Start steps over the sentinel and settles the width of the codes; after that Next calls
 * ReadCode or ReadValue depending on whether code_ holds a pending code. Bytes are fetched through
 * Available, which refills the buffer from the file and discards what was consumed, so a view into
 * the buffer lasts only until the next refill. With bytes given in memory there is no file, and
 * the buffer is all there is.
 */
#include "postproc/dxf/binary_items.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

#include "common/run_error.h"
#include "common/text_file.h"

namespace postproc {

namespace {

constexpr std::size_t CHUNK = 65536;
// An R12 group code of this byte is followed by the real code in two bytes.
constexpr unsigned char WIDE_CODE = 255;

enum class ValueForm { Text, Real, Integer16, Integer32, Integer64, Flag, Chunk };

struct CodeRange {
  int first = 0;
  int last = 0;
  ValueForm form = ValueForm::Text;
};

// The value forms of the group codes as the DXF reference gives them, the same for R12 and
// later; every code not named here is a string.
constexpr CodeRange CODE_FORMS[] = {
    {10, 59, ValueForm::Real},          {60, 79, ValueForm::Integer16},
    {90, 99, ValueForm::Integer32},     {110, 149, ValueForm::Real},
    {160, 169, ValueForm::Integer64},   {170, 179, ValueForm::Integer16},
    {210, 239, ValueForm::Real},        {270, 289, ValueForm::Integer16},
    {290, 299, ValueForm::Flag},        {310, 319, ValueForm::Chunk},
    {370, 389, ValueForm::Integer16},   {400, 409, ValueForm::Integer16},
    {420, 429, ValueForm::Integer32},   {440, 459, ValueForm::Integer32},
    {460, 469, ValueForm::Real},        {1004, 1004, ValueForm::Chunk},
    {1010, 1059, ValueForm::Real},      {1060, 1070, ValueForm::Integer16},
    {1071, 1071, ValueForm::Integer32},
};

// The early break relies on CODE_FORMS being sorted with no overlaps: code 100 passes the range 90
// to 99, stops at 110 and is Text.
ValueForm FormOf(int code) {
  for (const CodeRange& range : CODE_FORMS) {
    if (code < range.first) break;
    if (code <= range.last) return range.form;
  }
  return ValueForm::Text;
}

// Little-endian bytes as an unsigned number.
std::uint64_t LittleEndian(std::string_view bytes) {
  std::uint64_t value = 0;
  for (std::size_t k = bytes.size(); k > 0; --k) {
    value = value << 8 | static_cast<unsigned char>(bytes[k - 1]);
  }
  return value;
}

// The longest 64-bit number takes 20 characters with its sign, so the conversion cannot run out of
// room.
std::string WholeNumberText(long long value) {
  char text[24];
  return std::string(text, std::to_chars(std::begin(text), std::end(text), value).ptr);
}

// The shortest text that reads back as `value`, written with a point as DXF writes reals.
std::string RealText(double value) {
  // NaN compares false with 0 and so takes the positive form; only minus infinity gets the sign.
  if (!std::isfinite(value)) return value < 0 ? "-1e999" : "1e999";
  char text[32];
  std::string written(text, std::to_chars(std::begin(text), std::end(text), value).ptr);
  // to_chars writes 12.0 as "12", which becomes "12.0" here; "1e-05" already has its exponent and
  // stays.
  if (written.find_first_of(".e") == std::string::npos) written += ".0";
  return written;
}

std::string HexText(std::string_view bytes) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    hex += DIGITS[b >> 4];
    hex += DIGITS[b & 15];
  }
  return hex;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text without the blanks before and after it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

BinaryItems::BinaryItems(std::string_view dosName)
    : name_(dosName), file_(std::make_unique<common::InputFile>(dosName)) {
  Start();
}

BinaryItems::BinaryItems(std::string_view name, std::string bytes)
    : name_(name), buffer_(std::move(bytes)) {
  Start();
}

BinaryItems::~BinaryItems() = default;

// The first pair is 0 SECTION: in two-byte codes its code is two NUL bytes, in one-byte codes
// the NUL is followed by the S.
void BinaryItems::Start() {
  // The result is ignored on purpose: an input shorter than this is handled by the min and the
  // size check that follow.
  Available(BINARY_DXF_SENTINEL.size() + 2);
  pos_ = std::min(BINARY_DXF_SENTINEL.size(), buffer_.size());
  twoByteCodes_ = buffer_.size() >= pos_ + 2 && buffer_[pos_] == '\0' && buffer_[pos_ + 1] == '\0';
}

// Unread bytes move to the front before each read, which invalidates pointers and views into the
// buffer. The loop repeats because one read may bring fewer bytes than needed; a read of nothing
// releases the file, and later calls then judge by the buffer alone.
bool BinaryItems::Available(std::size_t count) {
  while (buffer_.size() - pos_ < count && file_ != nullptr) {
    buffer_.erase(0, pos_);
    pos_ = 0;
    const std::size_t held = buffer_.size();
    buffer_.resize(held + CHUNK);
    const std::size_t got = file_->Read(buffer_.data() + held, CHUNK);
    buffer_.resize(held + got);
    if (got == 0) file_.reset();
  }
  return buffer_.size() - pos_ >= count;
}

// The view must be used or copied before the next Take or Available, as either may move the
// buffer.
std::string_view BinaryItems::Take(std::size_t count) {
  if (!Available(count)) throw common::InputPastEnd(name_);
  const std::string_view bytes(buffer_.data() + pos_, count);
  pos_ += count;
  return bytes;
}

// Once 0 EOF has been read, bytes that follow it are ignored.
bool BinaryItems::AtEnd() { return ended_ || !Available(1); }

std::string_view BinaryItems::Next() {
  if (AtEnd()) throw common::InputPastEnd(name_);
  if (code_ < 0) {
    ReadCode();
  } else {
    ReadValue();
  }
  return item_;
}

void BinaryItems::ReadCode() {
  int code = static_cast<unsigned char>(Take(1)[0]);
  if (twoByteCodes_) {
    // The low byte comes first: 47 and then 4 give 47 + 4 * 256 = 1071. The result is never
    // negative, which leaves -1 free as the marker in code_.
    code |= static_cast<unsigned char>(Take(1)[0]) << 8;
  } else if (code == WIDE_CODE) {
    code = static_cast<int>(LittleEndian(Take(2)));
  }
  code_ = code;
  ++line_;
  item_ = WholeNumberText(code);
}

void BinaryItems::ReadValue() {
  const int code = code_;
  ++line_;
  switch (FormOf(code)) {
    case ValueForm::Text:
      ReadText();
      break;
    case ValueForm::Real: {
      double value = 0;
      const std::uint64_t bits = LittleEndian(Take(sizeof value));
      // The bits are assembled arithmetically and then copied, so the byte order of the machine
      // does not matter.
      std::memcpy(&value, &bits, sizeof value);
      item_ = RealText(value);
      break;
    }
    case ValueForm::Integer16:
      // The narrowing cast restores the sign: bytes FF FF are 65535 unsigned and -1 here.
      item_ = WholeNumberText(static_cast<std::int16_t>(LittleEndian(Take(2))));
      break;
    case ValueForm::Integer32:
      item_ = WholeNumberText(static_cast<std::int32_t>(LittleEndian(Take(4))));
      break;
    case ValueForm::Integer64:
      item_ = WholeNumberText(static_cast<std::int64_t>(LittleEndian(Take(8))));
      break;
    case ValueForm::Flag:
      item_ = WholeNumberText(static_cast<unsigned char>(Take(1)[0]));
      break;
    case ValueForm::Chunk: {
      // One length byte limits a chunk to 255 bytes, or 510 hexadecimal digits; length 0 gives an
      // empty item.
      const std::size_t length = static_cast<unsigned char>(Take(1)[0]);
      item_ = HexText(Take(length));
      break;
    }
  }
  code_ = -1;
  // Both halves are needed: the text "EOF" under another group code does not end the items.
  ended_ = code == 0 && item_ == "EOF";
}

// A string runs to its NUL, read on as far as it takes.
void BinaryItems::ReadText() {
  std::size_t searched = 0;
  for (;;) {
    // Taken afresh in each round, since Available may have moved the buffer.
    const char* start = buffer_.data() + pos_;
    const std::size_t held = buffer_.size() - pos_;
    const void* nul = std::memchr(start + searched, '\0', held - searched);
    if (nul != nullptr) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(nul) - start);
      item_ = Trimmed(std::string_view(start, length));
      pos_ += length + 1;
      return;
    }
    if (held > MAX_TEXT_LENGTH) {
      throw common::RunError("Zeile " + std::to_string(line_) + " zu lang (mehr als " +
                             std::to_string(MAX_TEXT_LENGTH) + " Zeichen): " + name_);
    }
    // Bytes already searched are not scanned again. Asking for one byte more than is held forces a
    // read, so each round either makes progress or throws.
    searched = held;
    if (!Available(held + 1)) throw common::InputPastEnd(name_);
  }
}

}  // namespace postproc
