/*
 * Copies text into XML byte by byte, which suits UTF-8 because its multi-byte characters contain
 * no ASCII bytes.
 */
#include "platform/graphics/xml_text.h"

namespace platform {

void AppendXmlText(const std::string& text, std::string& out, XmlText kind) {
  const bool any = kind == XmlText::AnyText;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += any ? "&quot;" : "\"";
        break;
      default:
        // Without the cast, UTF-8 bytes above 0x7F would be negative where char is signed, and be
        // dropped.
        if (!any || static_cast<unsigned char>(c) >= 0x20) out += c;
    }
  }
}

}  // namespace platform
