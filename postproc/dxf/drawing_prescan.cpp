#include "postproc/dxf/drawing_prescan.h"

#include <algorithm>
#include <iterator>

#include "common/channels.h"
#include "postproc/dxf/parameter_block.h"

namespace postproc {

std::vector<std::string_view> PrescanWords() {
  std::vector<std::string_view> words(std::begin(ParameterBlockReader::KEYWORD_NAMES),
                                      std::end(ParameterBlockReader::KEYWORD_NAMES));
  words.insert(words.end(), std::begin(DrawingHeaderReader::VARIABLE_NAMES),
               std::end(DrawingHeaderReader::VARIABLE_NAMES));
  return words;
}

DrawingPrescan PrescanDrawing(common::Channels& channels, int channel,
                              const common::FileWords& bytes) {
  const auto keywordsEnd = bytes.found.begin() + std::size(ParameterBlockReader::KEYWORD_NAMES);
  const bool keywords = std::find(bytes.found.begin(), keywordsEnd, true) != keywordsEnd;
  const bool variables = std::find(keywordsEnd, bytes.found.end(), true) != bytes.found.end();
  const bool wholeFile = keywords || bytes.nonAscii;

  ParameterBlockReader block;
  DrawingHeaderReader header;
  while ((wholeFile || (variables && !header.Done())) && !channels.AtEnd(channel)) {
    const std::string_view item = channels.ReadItemView(channel);
    block.Take(item, channels, channel);
    if (variables) header.Take(item);
  }
  DrawingPrescan prescan{block.Block(), header.Header()};
  // The whole file has been read once, or is ASCII: whether it is UTF-8 is known now.
  prescan.header.readAsCp437 = channels.ConvertsUtf8(channel);
  return prescan;
}

}  // namespace postproc
