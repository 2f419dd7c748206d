/*
 * Picks the page's format from a path's ending alone; PaperBytes gives SVG for anything but .pdf,
 * even endings IsPaperPath rejects.
 */
#include "platform/graphics/paper_page.h"

#include "common/ascii_case.h"

namespace platform {

bool IsPaperPath(const std::string& path) {
  const std::string ending = common::LowerFileEnding(path);
  return ending == ".pdf" || ending == ".svg";
}

std::string PaperBytes(const PaperPage& page, const std::string& path) {
  return common::LowerFileEnding(path) == ".pdf" ? PaperPdf(page) : PaperSvg(page);
}

}  // namespace platform
