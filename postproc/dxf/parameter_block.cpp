#include "postproc/dxf/parameter_block.h"

#include <cmath>
#include <iterator>
#include <string_view>

#include "common/leading_number.h"
#include "common/number_text.h"
#include "common/run_error.h"
#include "postproc/dxf/group_reader.h"

namespace postproc {

namespace {

constexpr int VALUE_ITEM_OFFSET = 6;
constexpr std::size_t SHOWN_VALUE_LENGTH = 20;

struct Keyword {
  std::string_view name;
  const char* assignment = "";
  double factor = 0;  // lengths given in metres are written in millimetres
};

constexpr Keyword KEYWORDS[] = {
    {ParameterBlockReader::KEYWORD_NAMES[0], " R39:=", 1000},
    {ParameterBlockReader::KEYWORD_NAMES[1], " R40:=", 1000},
    {ParameterBlockReader::KEYWORD_NAMES[2], " R41:=", 1},
};

int KeywordOf(std::string_view item) {
  // Most items begin with another letter.
  for (int k = 0; k < static_cast<int>(std::size(KEYWORDS)); ++k) {
    if (!item.empty() && item[0] == KEYWORDS[k].name[0] && item == KEYWORDS[k].name) return k;
  }
  return -1;
}

}  // namespace

// The items following a keyword are not examined as keywords.
void ParameterBlockReader::TakeItem(std::string_view item, const DxfItems& items) {
  if (keyword_ < 0) {
    keyword_ = KeywordOf(item);
    itemsAfter_ = 0;
    return;
  }
  if (++itemsAfter_ < VALUE_ITEM_OFFSET) return;
  const int keyword = keyword_;
  keyword_ = -1;
  AddAssignment(keyword, item, items);
}

void ParameterBlockReader::AddAssignment(int k, std::string_view value, const DxfItems& items) {
  const Keyword& keyword = KEYWORDS[k];
  // The product is formed in double and kept as a single before it is written; one the
  // single cannot hold stops the run, as DOS stopped with an overflow there.
  const double product = std::fabs(common::LeadingNumber(value) * keyword.factor);
  if (!common::FitsSingle(product)) {
    throw common::Overflow(std::string(keyword.name) + " " +
                           std::string(value.substr(0, SHOWN_VALUE_LENGTH)) + " in " +
                           items.Name() + ", Zeile " + std::to_string(items.Line()));
  }
  assignments_ += keyword.assignment + common::PlainNumberText(static_cast<float>(product));
}

std::string ParameterBlockReader::Block() const { return "N7" + assignments_ + " R42<>0 M17"; }

}  // namespace postproc
