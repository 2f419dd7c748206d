#include "common/cp437.h"

#include <iconv.h>

#include <cerrno>

namespace common {
namespace {

// Owns one iconv conversion; a missing converter leaves the handle invalid.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t handle() const { return handle_; }

 private:
  iconv_t handle_;
};

// Length of the UTF-8 sequence that `lead` starts (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

// Converts `text`; a character the target lacks, or a broken sequence, becomes `substitute`
// and the input goes on after it.
std::string Convert(std::string_view text, const char* to, const char* from, bool utf8Input) {
  std::string result;
  Converter converter(to, from);
  if (!converter.valid()) {
    // No converter installed: ASCII passes, everything else is unknown.
    for (char c : text) result += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    return result;
  }
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char buffer[4096];
  while (inLeft > 0) {
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    size_t done = iconv(converter.handle(), &in, &inLeft, &out, &outLeft);
    result.append(buffer, static_cast<size_t>(out - buffer));
    if (done != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ or EINVAL: pass over the character that cannot be converted.
    size_t skip = utf8Input ? SequenceLength(static_cast<unsigned char>(*in)) : 1;
    if (skip > inLeft) skip = inLeft;
    in += skip;
    inLeft -= skip;
    result += '?';
    iconv(converter.handle(), nullptr, nullptr, nullptr, nullptr);
  }
  return result;
}

}  // namespace

std::string Cp437ToUtf8(std::string_view cp437) { return Convert(cp437, "UTF-8", "CP437", false); }

std::string Utf8ToCp437(std::string_view utf8) { return Convert(utf8, "CP437", "UTF-8", true); }

std::optional<std::string> Cp437FromCodePage(std::string_view text, const char* iconvName) {
  if (!Converter("CP437", iconvName).valid()) return std::nullopt;
  return Convert(text, "CP437", iconvName, false);
}

bool IsUtf8WithNonAscii(std::string_view text) {
  bool nonAscii = false;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    nonAscii = true;
    size_t length = SequenceLength(lead);
    if (length == 1 || i + length > text.size()) return false;
    unsigned char second = static_cast<unsigned char>(text[i + 1]);
    // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
    unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (second < low || second > high) return false;
    for (size_t k = 2; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if (next < 0x80 || next > 0xBF) return false;
    }
    i += length;
  }
  return nonAscii;
}

}  // namespace common
