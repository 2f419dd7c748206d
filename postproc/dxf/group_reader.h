#pragma once
// A drawing as the reader takes it: item by item where an entity may begin, and as pairs of a
// group code and its value inside an entity. The reader knows the file and the line of every
// item, so that a message names its place.
#include <string>
#include <string_view>
#include <vector>

namespace common {
class Channels;
class LineReader;
}  // namespace common

namespace postproc {

// Where the items of a drawing come from.
class DxfItems {
 public:
  virtual ~DxfItems() = default;
  virtual bool AtEnd() = 0;
  // The next item, valid until the next call; throws InputPastEnd at the end.
  virtual std::string_view Next() = 0;
  // Passes over what surely holds none of `words` (ASCII, none empty) as an item or in one, so
  // that an item holding one of them comes next; false at the end. Passing over nothing is
  // always right.
  virtual bool SkipToItemsHolding(const std::vector<std::string_view>&) { return !AtEnd(); }
  // The line (1-based) of the item read last, as the drawing's text counts it.
  virtual int Line() const = 0;
  // The drawing's name as it was opened.
  virtual std::string Name() const = 0;
  // Whether the drawing's texts come in CP437 already, converted from UTF-8 as it was read:
  // known once it has been read to its end, or found ASCII.
  virtual bool ConvertsUtf8() const = 0;
  // Whether reading it to its end may decide that: false where each text keeps its bytes.
  virtual bool MayConvertUtf8() const = 0;
};

// The free-format items of a text DXF file open on an input channel: leading blanks skipped,
// an unquoted item ends at a comma or the line end, so that what follows a comma is the next
// item. The channel stays open as it is while they are read.
class ChannelItems final : public DxfItems {
 public:
  ChannelItems(common::Channels& channels, int channel);

  bool AtEnd() override;
  std::string_view Next() override;
  // The lines without them.
  bool SkipToItemsHolding(const std::vector<std::string_view>& words) override;
  int Line() const override;
  std::string Name() const override;
  bool ConvertsUtf8() const override;
  bool MayConvertUtf8() const override { return true; }

 private:
  common::Channels& channels_;
  int channel_ = 0;
  common::LineReader& lines_;  // the channel's, read directly item after item
};

struct GroupPair {
  int code = 0;            // rounded, and held to 16 bits as the DOS program held it
  std::string_view value;  // valid until the next item is read
};

class GroupReader {
 public:
  explicit GroupReader(DxfItems& items) : items_(items) {}

  bool AtEnd() { return items_.AtEnd(); }
  // The next item where an entity may begin.
  std::string_view NextItem() { return items_.Next(); }
  // The next group of the entity being read. False at a group code of 0 or below, which is
  // also what an item that is no number reads as: its value, normally the keyword of the next
  // entity, is then the next item.
  bool NextGroup(GroupPair& pair);

  int Line() const { return items_.Line(); }
  // "TEIL.DXF, Zeile 12"
  std::string Place(int line) const;
  // The place of the item read last.
  std::string Place() const { return Place(Line()); }

 private:
  DxfItems& items_;
};

// Hands the groups of the entity being read to take(pair) until it returns false (the rest of
// the entity is then read item by item, as anything else outside an entity) or the entity ends.
template <typename Take>
void ReadGroups(GroupReader& groups, Take&& take) {
  GroupPair pair;
  while (groups.NextGroup(pair)) {
    if (!take(pair)) return;
  }
}

}  // namespace postproc
