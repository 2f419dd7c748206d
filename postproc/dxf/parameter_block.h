#pragma once
// The parameter block: machine values the drawing names by keyword anywhere in the file.
#include <string>
#include <string_view>

namespace postproc {

class DxfItems;

// The block "N7 ... R42<>0 M17" of the items of a drawing, taken one at a time. The value of
// REFPOS, STAERKE or HAERTE is the sixth item after the keyword; a keyword too close to the end
// of the file to have one adds nothing.
class ParameterBlockReader {
 public:
  // As they stand in the file: no item is one of them unless the file's bytes hold it.
  static constexpr std::string_view KEYWORD_NAMES[] = {"REFPOS", "STAERKE", "HAERTE"};

  // The item just read from `items`; a value the block cannot hold stops the run, naming
  // the item's line.
  void Take(std::string_view item, const DxfItems& items) {
    // Most items are no keyword by their length alone.
    if (keyword_ >= 0 || (item.size() >= SHORTEST_KEYWORD && item.size() <= LONGEST_KEYWORD)) {
      TakeItem(item, items);
    }
  }
  // The block of the items taken so far.
  std::string Block() const;
  // Whether the items to a keyword's value are being counted: until then only an item that
  // is a keyword changes anything.
  bool CountsItems() const { return keyword_ >= 0; }

 private:
  // Of the keyword names.
  static constexpr std::size_t SHORTEST_KEYWORD = 6;
  static constexpr std::size_t LONGEST_KEYWORD = 7;

  void TakeItem(std::string_view item, const DxfItems& items);
  void AddAssignment(int keyword, std::string_view value, const DxfItems& items);

  int keyword_ = -1;  // of the value being waited for
  int itemsAfter_ = 0;
  std::string assignments_;
};

}  // namespace postproc
