#include "postproc/dxf/drawing_kind.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/cp437_text.h"
#include "common/dos_names.h"
#include "common/text_file.h"
#include "postproc/dxf/binary_items.h"

namespace postproc {

namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
constexpr char CTRL_Z = '\x1A';
const std::string SAVE_AS_DXF = ": in der CAD-Software als DXF speichern";
constexpr std::size_t FIRST_LOOK_BYTES = 4096;

struct Signature {
  std::string_view bytes;
  const char* looksLike = "";
};

// What other files begin with.
constexpr Signature SIGNATURES[] = {
    {"\x89PNG\r\n\x1a\n", "PNG-Bild"},
    {"\xFF\xD8\xFF", "JPEG-Bild"},
    {"GIF87a", "GIF-Bild"},
    {"GIF89a", "GIF-Bild"},
    {{"II*\0", 4}, "TIFF-Bild"},
    {{"MM\0*", 4}, "TIFF-Bild"},
    {"%PDF-", "PDF-Dokument"},
    {"%!PS", "PostScript-Dokument"},
    {"PK\x03\x04", "ZIP-Archiv"},
    {"PK\x05\x06", "ZIP-Archiv"},
    {"\x1F\x8B", "gzip-Archiv"},
    {"7z\xBC\xAF\x27\x1C", "7z-Archiv"},
    {"Rar!\x1A\x07", "RAR-Archiv"},
    {"\xFF\xFE", "Text in UTF-16"},
    {"\xFE\xFF", "Text in UTF-16"},
    {"ISO-10303-21;", "STEP-Datei"},
};

// A line that is one of these is DXF, whatever stands before it.
constexpr std::string_view DXF_WORDS[] = {
    "SECTION", "ENDSEC", "EOF",    "HEADER", "CLASSES", "TABLES",   "BLOCKS",  "ENTITIES",
    "OBJECTS", "TABLE",  "ENDTAB", "BLOCK",  "ENDBLK",  "POLYLINE", "VERTEX",  "LWPOLYLINE",
    "SEQEND",  "INSERT", "ATTRIB", "LINE",   "ARC",     "CIRCLE",   "ELLIPSE", "SPLINE",
};

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// DWG drawings begin with their version, "AC1015", "AC1032", "AC1.50", "AC2.10", and go on
// in binary; in a text DXF such a version stands on a line of its own.
bool IsDwg(std::string_view start) {
  constexpr std::size_t VERSION_LENGTH = 6;
  if (!StartsWith(start, "AC") || start.size() <= VERSION_LENGTH) return false;
  const char after = start[VERSION_LENGTH];
  return after != '\r' && after != '\n' &&
         std::all_of(start.begin() + 2, start.begin() + VERSION_LENGTH,
                     [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// "BM", the file size, then four reserved bytes that are 0.
bool IsBmp(std::string_view start) {
  return StartsWith(start, "BM") && start.size() >= 10 &&
         start.substr(6, 4) == std::string_view("\0\0\0\0", 4);
}

bool IsWebP(std::string_view start) {
  return StartsWith(start, "RIFF") && start.substr(8, 4) == "WEBP";
}

std::string ForeignFile(std::string_view start) {
  for (const Signature& signature : SIGNATURES) {
    if (StartsWith(start, signature.bytes)) return signature.looksLike;
  }
  if (IsDwg(start)) return "DWG-Zeichnung" + SAVE_AS_DXF;
  if (StartsWith(start, "AutoCAD DXB")) return "DXB-Datei" + SAVE_AS_DXF;
  if (IsBmp(start)) return "BMP-Bild";
  if (IsWebP(start)) return "WebP-Bild";
  return "";
}

// The first free-format item: up to a comma or the line end, without the blanks around it.
// A CR alone ends a line too, as in a text of CR line ends.
bool FirstItemIsWholeNumber(std::string_view text) {
  std::string_view item = Trimmed(text.substr(0, text.find_first_of(",\r\n")));
  if (!item.empty() && (item[0] == '-' || item[0] == '+')) item.remove_prefix(1);
  return !item.empty() &&
         std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool HoldsDxfWordLine(std::string_view text) {
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", begin), text.size());
    const std::string_view line = Trimmed(text.substr(begin, end - begin));
    if (std::find(std::begin(DXF_WORDS), std::end(DXF_WORDS), line) != std::end(DXF_WORDS)) {
      return true;
    }
    begin = end + 1;
  }
  return false;
}

// Control bytes that no text holds.
bool HoldsBinaryBytes(std::string_view start) {
  return std::any_of(start.begin(), start.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != CTRL_Z;
  });
}

DrawingKind NoDrawing(std::string looksLike) { return {DrawingForm::None, std::move(looksLike)}; }

// Whether the first bytes of a longer file already tell what it is, as all the bytes
// KindOfDrawing looks at would: by the binary sentinel or another format's signature, or by a
// first item that ends among them, before any Ctrl-Z, and is a whole number.
bool ToldByItsStart(std::string_view start) {
  if (StartsWith(start, BINARY_DXF_SENTINEL) || !ForeignFile(start).empty()) return true;
  std::string_view text = start;
  if (StartsWith(text, UTF8_BOM)) text.remove_prefix(UTF8_BOM.size());
  text = text.substr(0, text.find(CTRL_Z));
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  text.remove_prefix(first);
  return text.find_first_of(",\r\n") != std::string_view::npos && FirstItemIsWholeNumber(text);
}

// Reads on into `bytes` until it holds `size` bytes or the file ends; false when the file cannot
// be read out of order.
bool ReadStart(common::InputFile& file, std::string& bytes, std::size_t size) {
  std::size_t held = bytes.size();
  bytes.resize(size);
  while (held < size) {
    const ssize_t got = file.ReadAt(bytes.data() + held, size - held, static_cast<off_t>(held));
    if (got < 0) return false;
    if (got == 0) break;
    held += static_cast<std::size_t>(got);
  }
  bytes.resize(held);
  return true;
}

}  // namespace

DrawingKind KindOfDrawing(std::string_view start, bool wholeFile) {
  if (StartsWith(start, BINARY_DXF_SENTINEL)) return {DrawingForm::Binary, ""};
  const std::string foreign = ForeignFile(start);
  if (!foreign.empty()) return NoDrawing(foreign);

  std::string_view text = start;
  if (StartsWith(text, UTF8_BOM)) text.remove_prefix(UTF8_BOM.size());
  const std::size_t ctrlZ = text.find(CTRL_Z);
  const bool textEnds = wholeFile || ctrlZ != std::string_view::npos;
  text = text.substr(0, ctrlZ);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    // Blanks beyond what was looked at may still be followed by a drawing.
    return textEnds ? NoDrawing("leere Datei") : DrawingKind{};
  }
  text.remove_prefix(first);
  if (FirstItemIsWholeNumber(text) || HoldsDxfWordLine(text)) return {};
  if (HoldsBinaryBytes(start)) return NoDrawing(common::Cp437("Binärdaten"));
  if (text[0] == '<' && text.find("<svg") != std::string_view::npos) {
    return NoDrawing("SVG-Zeichnung: als DXF speichern");
  }
  return NoDrawing("Textdatei ohne DXF-Gruppencodes");
}

DrawingKind KindOfDrawingFile(std::string_view dosName) {
  if (common::DeviceOf(dosName) == common::DeviceKind::Null) return KindOfDrawing("", true);
  common::InputFile file(dosName);
  // Most files tell what they are by their first line: the rest is read only where needed.
  std::string start;
  if (!ReadStart(file, start, FIRST_LOOK_BYTES)) return {};
  std::size_t asked = FIRST_LOOK_BYTES;
  if (start.size() == FIRST_LOOK_BYTES && !ToldByItsStart(start)) {
    if (!ReadStart(file, start, DRAWING_START_BYTES)) return {};
    asked = DRAWING_START_BYTES;
  }
  return KindOfDrawing(start, start.size() < asked);
}

std::string NotADrawingMessage(std::string_view name, const DrawingKind& kind) {
  return std::string(name) + " ist keine DXF-Zeichnung (" + kind.looksLike + ").";
}

}  // namespace postproc
