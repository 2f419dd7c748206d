#include "postproc/dxf/drawing_prescan.h"

#include <algorithm>
#include <iterator>

#include "common/run_error.h"
#include "postproc/dxf/parameter_block.h"

namespace postproc {

std::vector<std::string_view> PrescanWords() {
  std::vector<std::string_view> words(std::begin(ParameterBlockReader::KEYWORD_NAMES),
                                      std::end(ParameterBlockReader::KEYWORD_NAMES));
  words.insert(words.end(), std::begin(DrawingHeaderReader::VARIABLE_NAMES),
               std::end(DrawingHeaderReader::VARIABLE_NAMES));
  return words;
}

namespace {

// Which of the words a drawing's bytes hold, and what that makes the prescan read.
struct WordsHeld {
  explicit WordsHeld(const common::FileWords& bytes, bool mayConvertUtf8) {
    const auto keywordsEnd = bytes.found.begin() + std::size(ParameterBlockReader::KEYWORD_NAMES);
    keywords = std::find(bytes.found.begin(), keywordsEnd, true) != keywordsEnd;
    variables = std::find(keywordsEnd, bytes.found.end(), true) != bytes.found.end();
    wholeFile = keywords || (bytes.nonAscii && mayConvertUtf8);
    for (std::size_t k = 0; k < std::size(ParameterBlockReader::KEYWORD_NAMES); ++k) {
      if (bytes.found[k]) blockWords.push_back(ParameterBlockReader::KEYWORD_NAMES[k]);
    }
    headerWords = blockWords;
    headerWords.push_back(DrawingHeaderReader::END_NAME);
    for (std::size_t k = 0; k < std::size(DrawingHeaderReader::VARIABLE_NAMES); ++k) {
      if (bytes.found[std::size(ParameterBlockReader::KEYWORD_NAMES) + k]) {
        headerWords.push_back(DrawingHeaderReader::VARIABLE_NAMES[k]);
      }
    }
  }
  // Whether the prescan still reads, with the header read as far as `header` has it.
  bool StillReads(const DrawingHeaderReader& header) const {
    return wholeFile || (variables && !header.Done());
  }

  bool keywords = false;
  bool variables = false;
  bool wholeFile = false;
  // An item that is none of the words the readers look for changes neither while it counts
  // no items: the items that hold none of them are passed over.
  std::vector<std::string_view> blockWords;
  std::vector<std::string_view> headerWords;
};

common::FileWords EveryWord() {
  return common::FileWords{std::vector<bool>(PrescanWords().size(), true), true};
}

class Prescan {
 public:
  Prescan(DxfItems& items, const WordsHeld& words) : items_(items), words_(words) {}

  void Read() {
    while (words_.StillReads(header_)) {
      const bool readsHeader = words_.variables && !header_.Done();
      if (block_.CountsItems() || (readsHeader && header_.CountsItems())) {
        if (items_.AtEnd()) break;
      } else if (!items_.SkipToItemsHolding(readsHeader ? words_.headerWords : words_.blockWords)) {
        break;
      }
      const std::string_view item = items_.Next();
      block_.Take(item, items_);
      if (words_.variables) header_.Take(item);
    }
  }

  const DrawingHeaderReader& header() const { return header_; }

  DrawingPrescan Result() const {
    DrawingPrescan prescan{block_.Block(), header_.Header()};
    // A text drawing has been read whole once, or is ASCII: whether it is UTF-8 is known now.
    prescan.header.readAsCp437 = items_.ConvertsUtf8();
    return prescan;
  }

 private:
  DxfItems& items_;
  const WordsHeld& words_;
  ParameterBlockReader block_;
  DrawingHeaderReader header_;
};

}  // namespace

DrawingPrescan PrescanDrawing(DxfItems& items, const common::FileWords& bytes) {
  const WordsHeld words(bytes, items.MayConvertUtf8());
  Prescan prescan(items, words);
  prescan.Read();
  return prescan.Result();
}

DrawingPrescan PrescanTextDrawing(DxfItems& items,
                                  const std::function<common::FileWords()>& wordsInBytes) {
  const WordsHeld every(EveryWord(), items.MayConvertUtf8());
  Prescan prescan(items, every);
  try {
    prescan.Read();
  } catch (const common::RunError&) {
    // Reading to the end met what the prescan the bytes ask for meets only while it still
    // reads there; where that one had stopped before, it never saw the error.
    if (WordsHeld(wordsInBytes(), items.MayConvertUtf8()).StillReads(prescan.header())) throw;
  }
  return prescan.Result();
}

}  // namespace postproc
