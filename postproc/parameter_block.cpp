#include "postproc/parameter_block.h"

#include <cmath>
#include <string_view>

#include "common/channels.h"
#include "common/leading_number.h"
#include "common/number_text.h"
#include "common/run_error.h"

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
    {"REFPOS", " R39:=", 1000},
    {"STAERKE", " R40:=", 1000},
    {"HAERTE", " R41:=", 1},
};

const Keyword* KeywordOf(const std::string& item) {
  for (const Keyword& keyword : KEYWORDS) {
    if (item == keyword.name) return &keyword;
  }
  return nullptr;
}

// The items following a keyword are not examined as keywords. Returns false when the file
// ends before the value item.
bool ReadValueItem(common::Channels& channels, int channel, std::string& value) {
  for (int k = 1; k <= VALUE_ITEM_OFFSET; ++k) {
    if (channels.AtEnd(channel)) return false;
    value = channels.ReadItem(channel);
  }
  return true;
}

}  // namespace

std::string ReadParameterBlock(common::Channels& channels, int channel) {
  std::string block = "N7";
  while (!channels.AtEnd(channel)) {
    const Keyword* keyword = KeywordOf(channels.ReadItem(channel));
    if (keyword == nullptr) continue;
    std::string value;
    if (!ReadValueItem(channels, channel, value)) break;
    // The product is formed in double and kept as a single before it is written; one the
    // single cannot hold stops the run, as DOS stopped with an overflow there.
    const double product = std::fabs(common::LeadingNumber(value) * keyword->factor);
    if (!common::FitsSingle(product)) {
      throw common::Overflow(std::string(keyword->name) + " " +
                             value.substr(0, SHOWN_VALUE_LENGTH) + " in " + channels.Name(channel) +
                             ", Zeile " + std::to_string(channels.LineNumber(channel)));
    }
    block += keyword->assignment + common::PlainNumberText(static_cast<float>(product));
  }
  return block + " R42<>0 M17";
}

}  // namespace postproc
