#pragma once
// Text in an SVG document: the characters XML gives a meaning escaped.
#include <string>

namespace platform {

enum class XmlText {
  ScreenCells,  // the screen's cells, in text content: they hold no control characters
  AnyText,      // messages and names, also in attribute values
};

// Appends `text` (UTF-8) to `out` with &, < and > escaped; AnyText escapes the double quote too
// and leaves out the control characters XML cannot hold.
void AppendXmlText(const std::string& text, std::string& out, XmlText kind);

}  // namespace platform
