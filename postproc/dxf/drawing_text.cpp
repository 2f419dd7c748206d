/*
 * Converts a drawing's text to CP437 stretch by stretch. DrawingTextToCp437 gathers ordinary bytes
 * and cuts the stretch at each complete \U+XXXX escape; the escape goes through UTF-8, the stretch
 * through PlainTextToCp437. That one decides from the header and the bytes whether to keep them,
 * read them as UTF-8 or convert them from the code page IconvCodePage names.
 */
#include "postproc/dxf/drawing_text.h"

#include <algorithm>
#include <optional>

#include "common/ascii_case.h"
#include "common/cp437.h"

namespace postproc {

namespace {

const std::string UNICODE_ESCAPE = "\\U+";
constexpr std::size_t ESCAPE_DIGITS = 4;

// The code point of a "\U+XXXX" at `at`, or nothing when the four hex digits are not there.
std::optional<unsigned int> EscapeAt(const std::string& text, std::size_t at) {
  if (text.compare(at, UNICODE_ESCAPE.size(), UNICODE_ESCAPE) != 0) return std::nullopt;
  const std::size_t digits = at + UNICODE_ESCAPE.size();
  // Keeps the loop below inside the text: an escape cut off at the end stays ordinary text.
  if (digits + ESCAPE_DIGITS > text.size()) return std::nullopt;
  unsigned int codePoint = 0;
  for (std::size_t k = digits; k < digits + ESCAPE_DIGITS; ++k) {
    const char c = text[k];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
    if (digit < 0) return std::nullopt;
    codePoint = codePoint * 16 + static_cast<unsigned int>(digit);
  }
  return codePoint;
}

// Text without escapes, by the rules of the header.
std::string PlainTextToCp437(const DrawingHeader& header, const std::string& text) {
  // Tested first, since bytes already in CP437 would be garbled by a second conversion.
  if (common::IsAscii(text) || header.readAsCp437) return text;
  if (common::IsUtf8WithNonAscii(text)) return common::Utf8ToCp437(text);
  if (WritesUtf8(header) || header.codePage.empty()) return text;
  const std::optional<std::string> converted =
      common::Cp437FromCodePage(text, IconvCodePage(header.codePage).c_str());
  return converted ? *converted : text;
}

}  // namespace

std::string IconvCodePage(const std::string& dxfCodePage) {
  const std::string name = common::AsciiUpperText(dxfCodePage);
  for (const char* prefix : {"ANSI_", "DOS"}) {
    const std::string p = prefix;
    // A bare prefix such as "DOS" has no number to carry over and falls through.
    if (name.compare(0, p.size(), p) == 0 && name.size() > p.size()) {
      return "CP" + name.substr(p.size());
    }
  }
  const std::string iso = "ISO8859-";
  if (name.compare(0, iso.size(), iso) == 0) return "ISO-8859-" + name.substr(iso.size());
  return name;
}

std::string DrawingTextToCp437(const DrawingHeader& header, const std::string& text) {
  if (common::IsAscii(text) && text.find(UNICODE_ESCAPE) == std::string::npos) return text;
  std::string result;
  std::string plain;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<unsigned int> codePoint = EscapeAt(text, at);
    if (!codePoint) {
      plain += text[at++];
      continue;
    }
    // The stretch before the escape goes out first, to keep the order. In "A\U+00C4B" the "A" is
    // converted here, 00C4 gives 196, `at` moves from 1 to 8, and "B" is left for the return.
    result += PlainTextToCp437(header, plain);
    plain.clear();
    result += common::Utf8ToCp437(common::Utf8Of(*codePoint));
    at += UNICODE_ESCAPE.size() + ESCAPE_DIGITS;
  }
  return result + PlainTextToCp437(header, plain);
}

}  // namespace postproc
