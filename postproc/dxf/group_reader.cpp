/*
 * Takes a drawing's items from the line reader of a channel and pairs them into groups, a code
 * followed by its value. An entity reader calls NextGroup until it returns false.
 */
#include "postproc/dxf/group_reader.h"

#include "common/channels.h"
#include "common/line_reader.h"
#include "common/run_error.h"
#include "postproc/dxf/dxf_number.h"

namespace postproc {

ChannelItems::ChannelItems(common::Channels& channels, int channel)
    : channels_(channels), channel_(channel), lines_(channels.InputReader(channel)) {}

bool ChannelItems::AtEnd() { return lines_.AtEnd(); }

// As Channels::ReadItemView reads it.
std::string_view ChannelItems::Next() {
  // Checked before reading, so that the error names the channel's file.
  if (lines_.AtEnd()) throw common::InputPastEnd(Name());
  return lines_.ReadItem();
}

bool ChannelItems::SkipToItemsHolding(const std::vector<std::string_view>& words) {
  return lines_.SkipToLineHolding(words);
}

int ChannelItems::Line() const { return lines_.lineNumber(); }

std::string ChannelItems::Name() const { return channels_.Name(channel_); }

bool ChannelItems::ConvertsUtf8() const { return lines_.convertsUtf8(); }

bool GroupReader::NextGroup(GroupPair& pair) {
  const int code = SmallIntegerOf(items_.Next());
  // The code is consumed but its value is not: after a 0, the next item read is the keyword that
  // follows, and `pair` keeps the group before.
  if (code <= 0) return false;
  pair.code = code;
  pair.value = items_.Next();
  return true;
}

std::string GroupReader::Place(int line) const {
  return items_.Name() + ", Zeile " + std::to_string(line);
}

}  // namespace postproc
