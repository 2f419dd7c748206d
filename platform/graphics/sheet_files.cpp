/*
 * Chooses the sheet format by file ending and writes the SVG text itself, turning file errors into
 * exceptions that carry the path and the system's reason.
 */
#include "platform/graphics/sheet_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "common/ascii_case.h"
#include "common/cp437.h"

namespace platform {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
  throw std::runtime_error("Bild nicht geschrieben: " + common::Utf8ToCp437(path) + " (" +
                           std::strerror(error) + ")");
}

void WriteText(const std::string& text, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) Fail(path, errno);
  int error = std::fwrite(text.data(), 1, text.size(), file) == text.size() ? 0 : errno;
  // Closing writes out what is still buffered, so it can fail after a complete fwrite; the earlier
  // error is kept if there was one.
  if (std::fclose(file) != 0 && error == 0) error = errno;
  if (error != 0) Fail(path, error);
}

}  // namespace

bool IsSheetPath(const std::string& path) {
  const std::string ending = common::LowerFileEnding(path);
  return ending == ".svg" || ending == ".pdf";
}

void WriteSheet(const SheetPage& page, const std::string& path) {
  // Any ending other than .pdf gives SVG.
  if (common::LowerFileEnding(path) == ".pdf") {
    WriteSheetPdf(page, path);
  } else {
    WriteText(SheetSvg(page), path);
  }
}

}  // namespace platform
