#pragma once
// What the HEADER section of a drawing says about reading it: its version, the code page its
// texts are written in, and the unit of its lengths.
#include <string>
#include <string_view>

namespace postproc {

struct DrawingHeader {
  std::string acadVersion;  // $ACADVER: "AC1009" (R12), "AC1015" (R2000), "AC1032" (R2018)
  std::string codePage;     // $DWGCODEPAGE as written: "ANSI_1252", "DOS850"
  int insUnits = 0;         // $INSUNITS; 0 when unitless or not given
  // The file was UTF-8 and is read in CP437 already, whatever its code page says (CAD systems
  // that write UTF-8 under an ANSI_1252 header).
  bool readAsCp437 = false;
};

// The header read an item at a time from the start of the file through the first ENDSEC (the
// end of the HEADER section, which comes first), or to the end of a file that has none.
class DrawingHeaderReader {
 public:
  // As they stand in the file: no item is one of them unless the file's bytes hold it.
  static constexpr std::string_view VARIABLE_NAMES[] = {"$ACADVER", "$DWGCODEPAGE", "$INSUNITS"};
  // The item that ends the header.
  static constexpr std::string_view END_NAME = "ENDSEC";

  // The next item; taken until the first ENDSEC.
  void Take(std::string_view item);
  bool Done() const { return done_; }
  // Whether the items to a variable's value are being counted: until then only an item that
  // is ENDSEC or a variable name changes anything.
  bool CountsItems() const { return pending_ != Variable::None; }
  const DrawingHeader& Header() const { return header_; }

 private:
  enum class Variable { None, AcadVersion, CodePage, InsUnits };

  void Assign(std::string_view value);

  DrawingHeader header_;
  Variable pending_ = Variable::None;  // whose value is two items on
  int itemsAfter_ = 0;
  bool done_ = false;
};

// R2007 (AC1021) and later write their texts in UTF-8.
bool WritesUtf8(const DrawingHeader& header);

}  // namespace postproc
