#include "postproc/dxf/drawing_prescan.h"

#include <algorithm>
#include <iterator>

#include "postproc/dxf/parameter_block.h"

namespace postproc {

std::vector<std::string_view> PrescanWords() {
  std::vector<std::string_view> words(std::begin(ParameterBlockReader::KEYWORD_NAMES),
                                      std::end(ParameterBlockReader::KEYWORD_NAMES));
  words.insert(words.end(), std::begin(DrawingHeaderReader::VARIABLE_NAMES),
               std::end(DrawingHeaderReader::VARIABLE_NAMES));
  return words;
}

DrawingPrescan PrescanDrawing(DxfItems& items, const common::FileWords& bytes) {
  const auto keywordsEnd = bytes.found.begin() + std::size(ParameterBlockReader::KEYWORD_NAMES);
  const bool keywords = std::find(bytes.found.begin(), keywordsEnd, true) != keywordsEnd;
  const bool variables = std::find(keywordsEnd, bytes.found.end(), true) != bytes.found.end();
  const bool wholeFile = keywords || (bytes.nonAscii && items.MayConvertUtf8());

  // An item that is none of the words the readers look for changes neither while it counts
  // no items: the items that hold none of them are passed over.
  std::vector<std::string_view> blockWords;
  for (std::size_t k = 0; k < std::size(ParameterBlockReader::KEYWORD_NAMES); ++k) {
    if (bytes.found[k]) blockWords.push_back(ParameterBlockReader::KEYWORD_NAMES[k]);
  }
  std::vector<std::string_view> headerWords = blockWords;
  headerWords.push_back(DrawingHeaderReader::END_NAME);
  for (std::size_t k = 0; k < std::size(DrawingHeaderReader::VARIABLE_NAMES); ++k) {
    if (bytes.found[std::size(ParameterBlockReader::KEYWORD_NAMES) + k]) {
      headerWords.push_back(DrawingHeaderReader::VARIABLE_NAMES[k]);
    }
  }

  ParameterBlockReader block;
  DrawingHeaderReader header;
  while (wholeFile || (variables && !header.Done())) {
    const bool readsHeader = variables && !header.Done();
    if (block.CountsItems() || (readsHeader && header.CountsItems())) {
      if (items.AtEnd()) break;
    } else if (!items.SkipToItemsHolding(readsHeader ? headerWords : blockWords)) {
      break;
    }
    const std::string_view item = items.Next();
    block.Take(item, items);
    if (variables) header.Take(item);
  }
  DrawingPrescan prescan{block.Block(), header.Header()};
  // A text drawing has been read whole once, or is ASCII: whether it is UTF-8 is known now.
  prescan.header.readAsCp437 = items.ConvertsUtf8();
  return prescan;
}

}  // namespace postproc
