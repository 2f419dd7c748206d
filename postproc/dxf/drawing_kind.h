#pragma once
// What a file named as the drawing is, told from its first bytes: a DXF drawing in text form,
// one in binary form, or something else (an image, an archive, a DWG drawing, plain text),
// which the run refuses with a message that says what it looks like. The test for text is
// generous: a file is refused only where no DXF reader could find anything in it.
#include <cstddef>
#include <string>
#include <string_view>

namespace postproc {

enum class DrawingForm { Text, Binary, None };

struct DrawingKind {
  DrawingForm form = DrawingForm::Text;
  // For DrawingForm::None, in CP437: "PNG-Bild", "DWG-Zeichnung: in der CAD-Software als DXF
  // speichern".
  std::string looksLike;
};

// As many of the first bytes as KindOfDrawing looks at.
constexpr std::size_t DRAWING_START_BYTES = 65536;

// The kind of a file whose first bytes are `start` (at most DRAWING_START_BYTES of them;
// `wholeFile` when they are all it holds). A text whose first item (after a byte order mark and
// blanks) is a whole number is a text DXF, as is one holding a line that is a section or
// entity keyword of DXF (a drawing damaged at its start); a text without either is plain text,
// unless it is empty up to its end or its Ctrl-Z.
DrawingKind KindOfDrawing(std::string_view start, bool wholeFile);

// The kind of the drawing file `dosName` from its first bytes. A file that cannot be read out
// of order (a pipe) counts as text, as it always did, and the device NUL as an empty file.
// Throws as opening and reading the file throw.
DrawingKind KindOfDrawingFile(std::string_view dosName);

// "TEIL.DXF ist keine DXF-Zeichnung (PNG-Bild)."
std::string NotADrawingMessage(std::string_view name, const DrawingKind& kind);

}  // namespace postproc
