#include "postproc/dxf/group_reader.h"

#include "common/channels.h"
#include "postproc/dxf/dxf_number.h"

namespace postproc {

bool ChannelItems::AtEnd() { return channels_.AtEnd(channel_); }

std::string_view ChannelItems::Next() { return channels_.ReadItemView(channel_); }

bool ChannelItems::SkipToItemsHolding(const std::vector<std::string_view>& words) {
  return channels_.SkipToLineHolding(channel_, words);
}

int ChannelItems::Line() const { return channels_.LineNumber(channel_); }

std::string ChannelItems::Name() const { return channels_.Name(channel_); }

bool ChannelItems::ConvertsUtf8() const { return channels_.ConvertsUtf8(channel_); }

bool GroupReader::NextGroup(GroupPair& pair) {
  const int code = SmallIntegerOf(items_.Next());
  if (code <= 0) return false;
  pair.code = code;
  pair.value = items_.Next();
  return true;
}

std::string GroupReader::Place(int line) const {
  return items_.Name() + ", Zeile " + std::to_string(line);
}

}  // namespace postproc
