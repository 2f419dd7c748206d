#include "postproc/dxf/drawing_header.h"

#include "common/leading_number.h"

namespace postproc {

namespace {

constexpr double FIRST_UTF8_VERSION = 1021;  // AC1021, R2007
// A header variable's value is the item after its group code.
constexpr int VALUE_ITEM_OFFSET = 2;

}  // namespace

// The items up to a variable's value are not examined as names.
void DrawingHeaderReader::Take(std::string_view item) {
  if (done_) return;
  if (pending_ != Variable::None) {
    if (++itemsAfter_ == VALUE_ITEM_OFFSET) Assign(item);
    return;
  }
  itemsAfter_ = 0;
  if (item == END_NAME) {
    done_ = true;
  } else if (item == VARIABLE_NAMES[0]) {
    pending_ = Variable::AcadVersion;
  } else if (item == VARIABLE_NAMES[1]) {
    pending_ = Variable::CodePage;
  } else if (item == VARIABLE_NAMES[2]) {
    pending_ = Variable::InsUnits;
  }
}

void DrawingHeaderReader::Assign(std::string_view value) {
  switch (pending_) {
    case Variable::AcadVersion:
      header_.acadVersion = value;
      break;
    case Variable::CodePage:
      header_.codePage = value;
      break;
    case Variable::InsUnits:
      header_.insUnits = static_cast<int>(common::RoundToInteger(common::LeadingNumber(value)));
      break;
    case Variable::None:
      break;
  }
  pending_ = Variable::None;
}

bool WritesUtf8(const DrawingHeader& header) {
  const std::string& v = header.acadVersion;
  return v.size() > 2 && (v[0] == 'A' || v[0] == 'a') && (v[1] == 'C' || v[1] == 'c') &&
         common::LeadingNumber(v.substr(2)) >= FIRST_UTF8_VERSION;
}

}  // namespace postproc
