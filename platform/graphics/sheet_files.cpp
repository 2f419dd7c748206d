/*
 * Picks SVG or PDF by a path's lower-cased ending; SheetBytes treats whatever is not ".pdf" as
 * SVG, so IsSheetPath should be asked first.
 */
#include "platform/graphics/sheet_files.h"

#include "common/ascii_case.h"

namespace platform {

bool IsSheetPath(const std::string& path) {
  const std::string ending = common::LowerFileEnding(path);
  return ending == ".svg" || ending == ".pdf";
}

std::string SheetBytes(const SheetPage& page, const std::string& path) {
  return common::LowerFileEnding(path) == ".pdf" ? SheetPdf(page) : SheetSvg(page);
}

}  // namespace platform
